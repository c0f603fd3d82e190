// Any bytes as a stored password from KVTX.INI: reading the cost a digest names stays in
// bounds, and a value that is no digest is compared as plain text. The digest itself is not
// run here (a cost within the limits may still take 64 MiB and a tenth of a second).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kvtx/shell/password_digest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stored(reinterpret_cast<const char*>(data), size);
  (void)kvtx::digestCostWithinLimits(stored);
  if (!kvtx::isPasswordDigest(stored) && !stored.empty() && !kvtx::passwordMatches(stored, stored))
    std::abort();
  return 0;
}

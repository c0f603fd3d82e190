// Any bytes as UNSETUP.INI read for its list of applications: the listing stays in bounds, no
// name is longer than a line less its brackets or holds CR LF, and there are never more names
// than lines.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "unsetup/application_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto applications = unsetup::ApplicationsInListing(bytes);
  if (applications.size() > size) std::abort();
  for (const auto& name : applications)
    if (name.size() + 2 > unsetup::kListingLineLength || name.find("\r\n") != std::string::npos ||
        bytes.find(name) == std::string_view::npos)
      std::abort();
  return 0;
}

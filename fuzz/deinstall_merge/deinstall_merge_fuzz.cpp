// Any bytes as an existing de-install script that a later installation reopens: the merge
// stays in bounds, keeps only trimmed, non-empty lines of at most one read length in the
// sections kept on reopening, and a script written from what it kept merges to the same.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scrx16/actions/deinstall_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const scrx16::SectionEntries kept = scrx16::KeptEntries(bytes);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!kept[i].empty() && !scrx16::kDeinstallSections[i].keptOnReopen) std::abort();
    for (const std::string& line : kept[i])
      if (line.empty() || line.size() > scrx16::kDeinstallLineLength || line.front() == ' ' ||
          line.back() == ' ' || line.find("\r\n") != std::string::npos)
        std::abort();
  }
  if (scrx16::KeptEntries(scrx16::DeinstallScriptText("KVTX Win", kept)) != kept) std::abort();
  return 0;
}

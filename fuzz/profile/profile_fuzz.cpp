// Any bytes as a profile file: reading, listing and rewriting must stay in bounds, and a rewrite
// must read back as what was written.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "w16/core/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  w16::ProfileDocument document = w16::ProfileDocument::parse(bytes);
  for (const std::string& section : document.sectionNames())
    for (const std::string& key : document.keyNames(section)) (void)document.value(section, key);
  (void)document.value("s", "k");

  document.setValue("s", "k", "value");
  document.deleteKey("s", "dup");
  const w16::ProfileDocument reread = w16::ProfileDocument::parse(document.serialize());
  if (reread.lines() != document.lines()) std::abort();
  if (reread.value("s", "k") != "value") std::abort();
  document.deleteSection("s");
  return 0;
}

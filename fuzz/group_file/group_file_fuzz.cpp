// Any bytes as a group file: reading stays in bounds, and a group that is read writes back
// into a file that reads as the same group.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tools/progman/group_file.h"
#include "tools/progman/item_icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto reading = progman::readGroupFile(std::span(data, size));
  if (!reading) return 0;
  // Program Manager gives an item whose icon could not be read the standard one.
  for (progman::GroupItem& item : reading->group.items)
    if (!item.icon.consistent()) item.icon = progman::standardProgramIcon();
  const auto written = progman::writeGroupFile(reading->group);
  if (!written) return 0;  // a group whose texts no longer fit the 16-bit offsets
  const auto reread = progman::readGroupFile(*written);
  if (!reread || !reread->checksumValid) std::abort();
  const progman::GroupFile& a = reading->group;
  const progman::GroupFile& b = reread->group;
  if (a.name != b.name || a.items.size() != b.items.size()) std::abort();
  for (std::size_t i = 0; i < a.items.size(); ++i)
    if (a.items[i].name != b.items[i].name || a.items[i].command != b.items[i].command ||
        a.items[i].directory != b.items[i].directory ||
        a.items[i].icon.xorImage != b.items[i].icon.xorImage)
      std::abort();
  return 0;
}

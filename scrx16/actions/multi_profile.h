#pragma once
// The edits of WRITEMULTIPROFILESTRING( and DELMULTIPROFILESTRING( on the lines of a profile
// file, for keys that occur several times in one section (the device lines of SYSTEM.INI). The
// header line is "[" + section + "]" and the entry line key + "=" + value; a line is the header
// or the entry when it begins with it, without regard to case.

#include <string>
#include <string_view>
#include <vector>

namespace scrx16 {

struct ProfileEntry {
  std::string header;  // "[386Enh]"
  std::string entry;   // "device=VKVTX.386"
};
ProfileEntry MakeProfileEntry(std::string_view section, std::string_view key,
                              std::string_view value);

// Adds the entry line to its section unless a line of the section after the header begins with
// it: before the first empty line or "[" line after the header (the end of the section), at
// the end of the file when the section is the last, and after a new header line (preceded by an
// empty line unless the file ends with one) when there is no such section.
std::vector<std::string> AddEntryLine(const std::vector<std::string>& lines,
                                      const ProfileEntry& entry);

// Drops every line of the section that begins with the entry line; a line starting with "["
// starts the next section. Identical lines of other sections stay.
std::vector<std::string> RemoveEntryLines(const std::vector<std::string>& lines,
                                          const ProfileEntry& entry);

}  // namespace scrx16

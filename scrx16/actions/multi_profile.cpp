/*
 * Edits a profile file held as lines, returning a new list and leaving the given one untouched.
 * MakeProfileEntry builds the two texts that both edits compare lines with, so adding and removing
 * agree on what counts as a match.
 */
#include "scrx16/actions/multi_profile.h"

#include "scrx16/engine/ansi_text.h"

namespace scrx16 {

ProfileEntry MakeProfileEntry(std::string_view section, std::string_view key,
                              std::string_view value) {
  return {"[" + std::string(section) + "]", std::string(key) + "=" + std::string(value)};
}

std::vector<std::string> AddEntryLine(const std::vector<std::string>& lines,
                                      const ProfileEntry& entry) {
  std::vector<std::string> result;
  result.reserve(lines.size() + 3);
  bool found = false, present = false;
  for (const std::string& line : lines) {
    // Tested first, so a repeated header of the same section does not count as its end.
    if (startsWithNoCase(line, entry.header)) {
      found = true;
    } else if (found && !present) {
      if (startsWithNoCase(line, entry.entry)) {
        present = true;
      } else if (line.empty() || line.front() == '[') {
        // With "[a]", "x=1", "" and the entry "x=2", the new line lands between "x=1" and the
        // empty line.
        result.push_back(entry.entry);
        present = true;
      }
    }
    result.push_back(line);
  }
  if (!found) {
    if (!lines.empty() && !lines.back().empty()) result.emplace_back();
    result.push_back(entry.header);
  }
  if (!present) result.push_back(entry.entry);
  return result;
}

std::vector<std::string> RemoveEntryLines(const std::vector<std::string>& lines,
                                          const ProfileEntry& entry) {
  std::vector<std::string> result;
  result.reserve(lines.size());
  bool inside = false;
  for (const std::string& line : lines) {
    // Only a "[" line changes `inside`; unlike in AddEntryLine, an empty line does not end the
    // section.
    if (!line.empty() && line.front() == '[')
      inside = startsWithNoCase(line, entry.header);
    else if (inside && startsWithNoCase(line, entry.entry))
      continue;
    result.push_back(line);
  }
  return result;
}

}  // namespace scrx16

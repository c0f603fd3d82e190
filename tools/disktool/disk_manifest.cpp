/*
 * Turns manifest text into a list of disk files plus an optional shared date. Each line is split
 * into words, dispatched on its first word, and checked before it joins the list. The first bad
 * line ends the parse with its number, so a caller gets either a whole manifest or one fault.
 */
#include "tools/disktool/disk_manifest.h"

#include <cstdio>
#include <sstream>

#include "tools/disktool/szdd_names.h"
#include "w16/core/ansi_text.h"
#include "w16/core/dos_path.h"

namespace disktool {

namespace {

std::optional<w16::DosDateTime> parseDate(const std::string& date, const std::string& time) {
  unsigned day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  char end = 0;
  // The trailing %c catches leftover text: a clean "31/10/1994" converts 3 items, while
  // "31/10/1994x" converts 4 and is refused.
  if (std::sscanf(date.c_str(), "%u/%u/%u%c", &day, &month, &year, &end) != 3 ||
      std::sscanf(time.c_str(), "%u:%u:%u%c", &hour, &minute, &second, &end) != 3)
    return std::nullopt;
  // The year is stored as an offset from 1980 in 7 bits, which ends at 2107.
  if (year < 1980 || year > 2107 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // Seconds are kept in steps of two, so an odd one is rounded down: 10:30:45 packs as 10 << 11 |
  // 30 << 5 | 22 = 21462.
  const w16::DosDateTime stamp{static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day),
                               static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2)};
  if (!w16::fromDosDateTime(stamp)) return std::nullopt;
  return stamp;
}

// Separators, the drive colon and wildcards are ruled out separately from the 8.3 test, so an
// entry cannot name a path or a pattern.
bool isDiskName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:*?") == std::string::npos &&
         w16::isShortName(name);
}

}  // namespace

w16::Result<DiskManifest> parseDiskManifest(std::string_view text) {
  DiskManifest manifest;
  std::istringstream lines{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Blank and comment lines count too, so the number in a message matches the line in the text.
    ++number;
    std::istringstream split(line);
    std::vector<std::string> words;
    for (std::string word; split >> word;) words.push_back(word);
    // Splitting drops leading blanks, so an indented "#" also starts a comment.
    if (words.empty() || words[0].starts_with("#")) continue;
    const auto fault = [number](const std::string& why) {
      return w16::Error{"line " + std::to_string(number) + ": " + why};
    };
    const std::string& verb = words[0];
    if (verb == "date") {
      if (words.size() != 3) return fault("date takes DD/MM/YYYY HH:MM:SS");
      // A second date line replaces the first. Without one the date stays empty, which is no fault
      // here.
      manifest.date = parseDate(words[1], words[2]);
      if (!manifest.date) return fault("no DOS date and time: " + words[1] + " " + words[2]);
      continue;
    }
    DiskFile file;
    file.line = number;
    // Words are split at blanks and their count is fixed, so a source path containing a blank is
    // refused.
    if (verb == "copy" && words.size() == 3) {
      file.kind = DiskFile::Kind::Copy;
      file.diskName = file.expandedName = words[1];
    } else if ((verb == "compress" || verb == "encode") &&
               (words.size() == 3 || words.size() == 4)) {
      file.kind = verb == "compress" ? DiskFile::Kind::Compress : DiskFile::Kind::Encode;
      file.expandedName = words[1];
      // A derived disk name goes through the same name check and duplicate check below as one
      // written out.
      file.diskName = words.size() == 4 ? words[3] : compressedName(words[1]).name;
    } else {
      return fault(
          "expected copy NAME SOURCE, compress or encode NAME SOURCE [DISKNAME], or "
          "date");
    }
    file.source = words[2];
    for (const std::string* name : {&file.expandedName, &file.diskName})
      if (!isDiskName(*name)) return fault("'" + *name + "' is not an 8.3 file name");
    // Only disk names must differ, ignoring letter case; two entries may expand to the same name.
    for (const DiskFile& earlier : manifest.files)
      if (w16::equalsNoCase(earlier.diskName, file.diskName))
        return fault(file.diskName + " is on the disk already (line " +
                     std::to_string(earlier.line) + ")");
    // "@" alone announces a program but gives no name to look up.
    if (file.source.empty() || file.source == "@") return fault("no source");
    manifest.files.push_back(std::move(file));
  }
  return manifest;
}

}  // namespace disktool

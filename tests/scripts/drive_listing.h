#pragma once
// The listing of a drive after a run, one line per file or folder below its root, in sorted
// order of the paths (compared byte by byte), for the golden file "drive_c.golden":
//
//   D----      <DIR>                      APP
//   ----A         23 written by the run   APP\LOG.TXT
//   -R--A         20 24/12/1997 18:30:00  APP\README.TXT
//
// The flags are D (folder), R, H, S, A (read-only, hidden, system, archive); the size is in
// bytes; the DOS date and time are shown unless the file was written after `runStart` (host
// time), since those depend on when the test ran. Files named in `skip` (paths as listed) are
// left out. A file whose CRC-32 is in `named` shows that name instead of its size and CRC (the
// programs of the build, which change with every build); an SZDD file that expands to one shows
// the name with "_".

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>

namespace scrx16::testing {

std::string listDrive(const std::filesystem::path& drive, std::time_t runStart,
                      const std::set<std::string>& skip,
                      const std::map<std::uint32_t, std::string>& named = {});

// "==== PATH (N bytes)" and the bytes of each file named in the list (DOS paths, one a line),
// or "==== PATH missing"; a file that does not end with a line break gets one, which the byte
// count does not include. For the golden file "files.golden".
std::string fileContents(const std::string& list);

// CRC-32 (the polynomial of zip files) of bytes and of a file's bytes, as the listing shows it.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t fileCrc32(const std::filesystem::path& path);

}  // namespace scrx16::testing

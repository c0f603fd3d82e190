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
// left out.

#include <ctime>
#include <filesystem>
#include <set>
#include <string>

namespace scrx16::testing {

std::string listDrive(const std::filesystem::path& drive, std::time_t runStart,
                      const std::set<std::string>& skip);

}  // namespace scrx16::testing

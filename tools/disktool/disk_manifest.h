#pragma once
// The manifest of a distribution disk: one line per file of the disk, and the date every file
// gets. Blank lines and lines starting with "#" are left out; words are separated by blanks.
//
//   date DD/MM/YYYY HH:MM:SS            the DOS date and time of every file of the disk
//   copy NAME SOURCE                    SOURCE on the disk as NAME, byte for byte
//   compress NAME SOURCE [DISKNAME]     SOURCE compressed in the SZDD format; NAME is the name
//                                       it expands to, DISKNAME its name on the disk (default
//                                       the COMPRESS -r name: SCRX16.EXE -> SCRX16.EX_)
//   encode NAME SOURCE [DISKNAME]       a setup script, encoded, then compressed as above
//
// SOURCE is a file beside the manifest (a relative path) or @PROGRAM, a program the command
// line names. Every name is an 8.3 file name; no two files of the disk share one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/files.h"
#include "w16/core/result.h"

namespace disktool {

struct DiskFile {
  enum class Kind { Copy, Compress, Encode };
  Kind kind = Kind::Copy;
  std::string diskName;
  std::string expandedName;  // the name the file expands to (the disk name for a copy)
  std::string source;
  int line = 0;
};

struct DiskManifest {
  std::optional<w16::DosDateTime> date;
  std::vector<DiskFile> files;
};

// The manifest, or the first fault as "line N: why".
w16::Result<DiskManifest> parseDiskManifest(std::string_view text);

}  // namespace disktool

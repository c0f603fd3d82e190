#pragma once
// File and directory routines of the setup programs, by DOS path. Failures are return values;
// none of them shows a message.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "setupsupport/date_time.h"

namespace setupsupport {

// True when a directory search with the normal, read-only, hidden and system attributes finds
// the path (wildcards allowed).
bool FileExists(std::string_view path);

// Deletes every normal or hidden file matching the pattern (directory part + each found name).
// Returns 1 when nothing matched, else 0; failures to delete are ignored.
int DeleteMatching(std::string_view pattern);

// The size a directory search reports, -1 when nothing is found.
long FileSizeBySearch(std::string_view path, unsigned attributes);

// Free space of the drive of `path` (its first letter when the second character is ':', else
// the current drive): available clusters x sectors per cluster x bytes per sector, in bytes or
// (kilobytes) divided by 1024. -1 for a drive that does not exist.
std::int64_t FreeDiskSpace(std::string_view path, bool kilobytes);

// A name with "\": itself when it exists; else the current directory + name when that exists;
// else the first match along the PATH environment variable (";"-separated DOS directories).
std::optional<std::string> FindFile(std::string_view name);

// The volume label of the drive's root with every "." removed ("" = the current drive).
std::optional<std::string> VolumeLabel(std::string_view drive);

// Writability probe and directory creation with the probe file "MD024687.531": 4 already
// writable, 0 created, 1 the probe failed after creation, 2 more than six levels, 3 a component
// longer than 12 characters.
int ProbeDirectory(std::string_view path);

// The path up to and including its last backslash, or "".
std::string DirectoryPart(std::string_view path);
// Appends "\" unless the path ends with one; "" becomes "\".
std::string AppendBackslash(std::string_view path);

// Upper-cases the path, removes one trailing backslash when it is longer than three characters,
// changes directory unless it is a bare "X:", and selects the drive of an "X:..." path.
// 0 on success; -1 when the directory or the drive could not be made current.
int ChangeDirectory(std::string_view path);
// The current directory of the current drive ("C:\" or "C:\WINDOWS"), cut to size - 1.
std::string GetCurrentDir(std::size_t size = 129);

// The Windows directory + "\MSAPPS\DAO"; EnsureDaoDirectory probes (and creates) it.
std::string DaoDirectory();
int EnsureDaoDirectory();

// The first "<path up to its last '.'>.%03d" (001, 002, ...) that does not exist; nothing for a
// path without "." (or when all 999 exist).
std::optional<std::string> NextBackupName(std::string_view path);

// Result codes of PlainCopy and ExpandCopy.
enum CopyResult : int {
  kCopyOk = 0,
  kCopySourceMissing = 1,
  kCopyTargetFailed = 2,
  kCopyNoSpace = 3,
  kCopySameFile = 4,
  kCopyReadError = 6,
  kCopyWriteError = 7,
};
// Byte copy: 4 when both name the same file (names compared without regard to case, or the same
// file on disk; nothing is deleted then); 1 when the source cannot be opened (the target is
// left alone); every file matching the target is deleted; 3 unless the free space of the target
// drive exceeds the source's size; 2 when the target cannot be created; 6 / 7 on read / write
// errors, and the partly written target is removed. The target receives the source's DOS date
// and time.
int PlainCopy(std::string_view source, std::string_view target, std::size_t bufferSize = 4096);
// The same copy reading the source through the LZ expansion: a file compressed in the SZDD
// format is written expanded (its expanded size is the size checked against the free space), any
// other file unchanged. A compressed body that ends early is a read error (6).
int ExpandCopy(std::string_view source, std::string_view target, std::size_t bufferSize = 4096);

// directory + "\" + "%02d%02d%02d%02d.TMP" from the current hours, minutes, seconds and
// hundredths, taken again until the name does not exist. The file is not created.
std::string FreshTempName(std::string_view directory);
// FreshTempName in "Install"/"TempPath" of the program's profile (default: the Windows
// directory).
std::string TempFileName();

// The Windows directory as a DOS path without a final backslash ("C:\WINDOWS").
std::string WindowsDirectory();
std::string SystemDirectory();

}  // namespace setupsupport

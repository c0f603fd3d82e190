#pragma once
// DOS paths on the machine root: drive letters are the links of dosdevices/, every component is
// matched without regard to case, 8.3 aliases find their long names, and each process keeps a
// current drive and a current directory per drive, as DOS does.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/result.h"

namespace w16 {

// The longest DOS path accepted, in characters (drive, colon and backslashes included).
inline constexpr std::size_t kMaxDosPath = 128;

// An absolute DOS path taken apart: the drive letter (upper case) and the names below its root.
struct DosPath {
  char drive = 'C';
  std::vector<std::string> components;

  std::string text() const;  // "C:\" or "C:\WINDOWS\SYSTEM"
};

// Checks a DOS path and makes it absolute against the current drive and directory. Forward
// slashes count as backslashes; "." and empty components are dropped; ".." never climbs above the
// drive root; trailing dots and blanks of a name are dropped. Fails for more than kMaxDosPath
// characters (given or absolute), ':' anywhere but after the drive letter, a control character,
// one of < > | " (which no DOS name holds), or a wildcard in a directory part (the last part may
// hold wildcards; they stay as they are).
Result<DosPath> parseDosPath(std::string_view dosPath);

// The host folder a drive letter stands for (its dosdevices link, resolved).
Result<std::filesystem::path> driveRoot(char drive);

// The host path of a DOS path. Every existing component is found without regard to case (an exact
// match first, otherwise the first match in sorted order); an 8.3 alias such as UNINST~1.SCR finds
// the N-th long name, in sorted order, with the same leading characters and extension; a missing
// component keeps the name as given, so creating it uses that name.
Result<std::filesystem::path> resolveDosPath(std::string_view dosPath);

// The absolute DOS form of a DOS path, with the names found on disk where they exist.
Result<std::string> fullDosPath(std::string_view dosPath);

// A host path in DOS form through the drive that holds it most closely (C: before Z:), with the
// host names as they are; "" when no drive holds it. Links to folders are followed, a link to a
// file is not.
std::string toDosPath(const std::filesystem::path& host);

// Current drive and directories of this process. They start from the host's working directory
// (in DOS form, when it has one within kMaxDosPath characters), else C:\.
char currentDrive();                 // 'A' ... 'Z'
Status setCurrentDrive(char drive);  // fails for a drive without a link
std::string currentDirectory();      // of the current drive: "C:\" or "C:\WINDOWS"
std::string currentDirectory(char drive);
// DOS chdir: the path (which must be an existing directory) becomes the current directory of its
// drive; the current drive stays as it is.
Status setCurrentDirectory(std::string_view dosPath);

// Whether a name fits the 8.3 form (up to eight characters, a dot and up to three more, no
// blanks); names that do not are the long names that aliases stand for.
bool isShortName(std::string_view name);

}  // namespace w16

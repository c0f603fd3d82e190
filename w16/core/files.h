#pragma once
// Files and directories by DOS path, with the calls of the Windows kernel (_lopen ...) and of
// the DOS C runtime (_dos_findfirst, _dos_getftime, _mkdir ...) that the programs use. Failures
// are return values: HFILE_ERROR, -1 or a DOS error code, never an exception.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

// --- Handles ------------------------------------------------------------------------------------

using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// Access (low bits) and sharing (0x70 bits) of _lopen.
inline constexpr int OF_READ = 0x0000;
inline constexpr int OF_WRITE = 0x0001;
inline constexpr int OF_READWRITE = 0x0002;
inline constexpr int OF_SHARE_COMPAT = 0x0000;
inline constexpr int OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr int OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr int OF_SHARE_DENY_READ = 0x0030;
inline constexpr int OF_SHARE_DENY_NONE = 0x0040;

// Opens an existing file. Fails for a directory, for write access to a read-only file, and when
// the sharing of a handle already open on the file (in this process) forbids it. Compatibility
// mode counts as deny-none.
HFILE _lopen(std::string_view path, int mode);
// Creates or truncates a file and opens it read-write. attribute: 0 normal, 1 read-only (applied
// to the file; the handle still writes), 2 hidden, 3 system.
HFILE _lcreat(std::string_view path, int attribute);
// Bytes read (0 at the end), or HFILE_ERROR.
long _lread(HFILE file, void* buffer, std::size_t count);
// Bytes written, or HFILE_ERROR. A count of 0 truncates (or extends) the file at the position.
long _lwrite(HFILE file, const void* buffer, std::size_t count);
// origin 0 start, 1 current, 2 end; the new position, or HFILE_ERROR.
long _llseek(HFILE file, long offset, int origin);
// Copies `count` bytes from the position of `from` to that of `to`, both moving on, inside the
// host's kernel (no call of the Windows kernel does this; copy programs read and write). Bytes
// copied, fewer only where `from` ends, or HFILE_ERROR when the host cannot copy this way or a
// read or write failed. After anything but `count` the positions are not known: a caller seeks
// back and reads and writes to learn what happened.
long copyFileRange(HFILE from, HFILE to, std::size_t count);
// 0, or HFILE_ERROR for a handle that is not open.
HFILE _lclose(HFILE file);
// The host descriptor behind a handle, for other w16 services; -1 when not open.
int hostDescriptor(HFILE file);

// --- Attributes, dates and times --------------------------------------------------------------

inline constexpr unsigned _A_NORMAL = 0x00;
inline constexpr unsigned _A_RDONLY = 0x01;
inline constexpr unsigned _A_HIDDEN = 0x02;
inline constexpr unsigned _A_SYSTEM = 0x04;
inline constexpr unsigned _A_VOLID = 0x08;
inline constexpr unsigned _A_SUBDIR = 0x10;
inline constexpr unsigned _A_ARCH = 0x20;

// DOS error codes returned by the _dos_ calls and FindFirst / FindNext.
inline constexpr unsigned kDosFileNotFound = 2;
inline constexpr unsigned kDosPathNotFound = 3;
inline constexpr unsigned kDosAccessDenied = 5;
inline constexpr unsigned kDosInvalidHandle = 6;
inline constexpr unsigned kDosInvalidDrive = 15;
inline constexpr unsigned kDosNoMoreFiles = 18;

// Read-only is the absence of every write bit; hidden, system and archive come from the
// user.DOSATTRIB extended attribute ("0x22"); without it a name starting with '.' is hidden and
// a file (not a directory) has the archive bit.
unsigned _dos_getfileattr(std::string_view path, unsigned* attributes);
// Sets read-only through the write bits and hidden, system and archive through user.DOSATTRIB;
// kDosAccessDenied when hidden or system are asked for where extended attributes are missing.
unsigned _dos_setfileattr(std::string_view path, unsigned attributes);
// The attributes of a host file, as above.
unsigned hostFileAttributes(const std::filesystem::path& host);

// Packed DOS date ((year - 1980) << 9 | month << 5 | day) and time (hour << 11 | minute << 5 |
// second / 2) of the modification time, in local time.
struct DosDateTime {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
};
DosDateTime toDosDateTime(std::time_t time);  // before 1980 gives 1 January 1980, 00:00:00
std::optional<std::time_t> fromDosDateTime(DosDateTime dos);  // nullopt for impossible fields
unsigned _dos_getftime(HFILE file, std::uint16_t* date, std::uint16_t* time);
unsigned _dos_setftime(HFILE file, std::uint16_t date, std::uint16_t time);

// --- Directory search ---------------------------------------------------------------------------

// One found entry and the rest of the search.
struct FindData {
  std::string name;  // as on the host
  std::uint8_t attributes = 0;
  std::uint16_t time = 0;
  std::uint16_t date = 0;
  std::uint32_t size = 0;

  struct Entry {
    std::string name;
    std::uint8_t attributes;
    DosDateTime stamp;
    std::uint32_t size;
  };
  std::vector<Entry> pending;  // the matches not yet returned
};

// Searches a directory with a DOS pattern: "*" and "*.*" match every name; '?' matches one
// character, or none at the end of the name or extension part ("A?.TXT" finds A.TXT); "*." finds
// names without an extension; a pattern with a dot matches name and extension apart. Names are
// compared without regard to case; a pattern without wildcards finds one file as a path does
// (aliases included). Files that are hidden, system or directories are found only when the
// attribute mask asks for them; read-only and archive files always are. _A_VOLID in the mask finds
// the volume label in a drive root (_A_VOLID alone finds only the label). Matches come in sorted
// order; "." and ".." come first in a directory that is not a root.
// Returns 0 and the first match, kDosNoMoreFiles when nothing matches, or kDosPathNotFound.
unsigned FindFirst(std::string_view pattern, unsigned attributes, FindData& data);
unsigned FindNext(FindData& data);  // 0, or kDosNoMoreFiles

// --- Names, directories, drives -----------------------------------------------------------------

// 0, or -1: deleting a missing, read-only or directory entry fails.
int _unlink(std::string_view path);
// 0, or -1 when the old name is missing or the new name exists (a change of letter case only is
// allowed).
int rename(std::string_view oldPath, std::string_view newPath);
int _mkdir(std::string_view path);  // the parent must exist; 0 or -1
int _rmdir(std::string_view path);  // empty, not a current directory; 0 or -1
int _chdir(std::string_view path);  // the directory of the path's drive; 0 or -1
std::string _getcwd();              // "C:\" or "C:\WINDOWS"
int _getdrive();                    // 1 = A:, 3 = C:
int _chdrive(int drive);            // 0 or -1

// Free space of a drive (0 = current, 1 = A:, ...) from the host file system: clusters are its
// blocks, sectors are 512 bytes. Counts beyond 32 bits are cut to the largest 32-bit value.
struct DiskFree {
  std::uint32_t total_clusters = 0;
  std::uint32_t avail_clusters = 0;
  std::uint32_t sectors_per_cluster = 0;
  std::uint32_t bytes_per_sector = 0;
};
unsigned _dos_getdiskfree(unsigned drive, DiskFree* info);  // 0 or kDosInvalidDrive

// The volume label of a drive: the first line of .windows-label in its root.
std::optional<std::string> volumeLabel(char drive);

}  // namespace w16

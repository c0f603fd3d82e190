/*
 * Carries out DOS file calls on the host's file system. Paths are first resolved to host paths,
 * while open files live in one mutex-guarded table that maps DOS handles to descriptors and
 * enforces sharing between the handles of this process. Opening or creating a file enters it in
 * the table, the other handle calls look it up there, and _lclose removes it. DOS attributes are
 * split between the host's permission bits and an extended attribute. A directory search collects
 * and orders all its results at the start and then hands them out one at a time.
 */
#include "w16/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include "w16/core/ansi_text.h"
#include "w16/core/dos_path.h"
#include "w16/core/environment.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDosAttributeName = "user.DOSATTRIB";
// Only these bits are kept in the extended attribute. Read-only lives in the permission bits and
// the directory bit follows from the file type, so neither can contradict the host.
constexpr unsigned kStoredAttributes = _A_HIDDEN | _A_SYSTEM | _A_ARCH;

// One write bit of any class is enough. This decides the DOS read-only attribute, not whether this
// process may write the file.
bool hasWriteBits(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

// --- Open handles and their sharing ---

enum Access : unsigned { kRead = 1, kWrite = 2 };

// Device and inode identify the file itself, so handles opened through different paths or links to
// one file are still checked against each other.
struct OpenFile {
  int descriptor;
  dev_t device;
  ino_t inode;
  unsigned access;  // what this handle does
  unsigned denied;  // what it forbids other handles to do
};

std::mutex handleMutex;
std::map<HFILE, OpenFile> openFiles;

// The low two bits select the access; a value that is neither write nor read-write counts as
// reading.
unsigned accessOf(int mode) {
  switch (mode & 0x03) {
    case OF_WRITE:
      return kWrite;
    case OF_READWRITE:
      return kRead | kWrite;
    default:
      return kRead;
  }
}

// Sharing modes not listed here, such as OF_SHARE_DENY_NONE, forbid nothing to other handles.
unsigned deniedOf(int mode) {
  switch (mode & 0x70) {
    case OF_SHARE_EXCLUSIVE:
      return kRead | kWrite;
    case OF_SHARE_DENY_WRITE:
      return kWrite;
    case OF_SHARE_DENY_READ:
      return kRead;
    default:
      return 0;
  }
}

// Registers an opened descriptor as a handle unless sharing forbids it; closes it otherwise.
HFILE registerHandle(int descriptor, unsigned access, unsigned denied) {
  struct stat info {};
  // The descriptor belongs to this function from here on: on failure it is already closed and the
  // caller must not close it again. Directories are turned away here because the host lets them be
  // opened for reading.
  if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    return HFILE_ERROR;
  }
  // The check and the insertion share one lock, so two conflicting opens cannot both pass.
  std::lock_guard lock(handleMutex);
  for (const auto& [handle, open] : openFiles) {
    if (open.device != info.st_dev || open.inode != info.st_ino) continue;
    // Sharing is tested both ways: what an earlier handle denies against the new access, and what
    // the new one denies against access already granted. With a reader open under
    // OF_SHARE_DENY_WRITE, a second open for writing fails.
    if ((open.denied & access) != 0 || (denied & open.access) != 0) {
      ::close(descriptor);
      return HFILE_ERROR;
    }
  }
  // The lowest free number is taken, so a closed handle's number is soon given out again.
  HFILE handle = 5;  // DOS hands out the handles after the five standard ones
  while (openFiles.count(handle) != 0) ++handle;
  openFiles[handle] = OpenFile{descriptor, info.st_dev, info.st_ino, access, denied};
  return handle;
}

// Returns a copy, so slow reads and writes run without the table lock. The descriptor in the copy
// is valid only until the handle is closed.
std::optional<OpenFile> findHandle(HFILE file) {
  std::lock_guard lock(handleMutex);
  const auto it = openFiles.find(file);
  if (it == openFiles.end()) return std::nullopt;
  return it->second;
}

// --- Attributes ---

std::optional<unsigned> storedAttributes(const fs::path& host) {
  // A value too long for the buffer makes getxattr fail, which counts as no stored attributes, as
  // does a file system without extended attributes.
  char text[32] = {};
  const ssize_t length = ::getxattr(host.c_str(), kDosAttributeName, text, sizeof text - 1);
  if (length <= 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  unsigned value = 0;
  // Reads hexadecimal text: "0x22" becomes 34, hidden plus archive. Parsing stops at the first
  // other character and keeps the digits before it; the limit of 0xFFFF keeps the shift from
  // overflowing.
  for (ssize_t i = 2; i < length; ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      break;
    value = (value << 4) | digit;
    if (value > 0xFFFF) break;
  }
  return value;
}

// Larger values are held at the maximum instead of wrapping, so a 5 GB file reports 4294967295
// bytes and not a small size.
std::uint32_t clamp32(unsigned long long value) {
  return value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

// --- Wildcards ---

bool globMatch(std::string_view pattern, std::string_view name) {
  // star remembers the last '*' and mark the place in the name up to which it has swallowed
  // characters. On a mismatch the star takes one more and matching resumes behind it. For "*AB"
  // against "AAB", 'B' fails on the second 'A', the star swallows the first 'A', and the rest then
  // matches.
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || asciiUpper(pattern[p]) == asciiUpper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

// A pattern with a dot is matched in two halves, split at the last dot of pattern and name, so
// "*." finds names without an extension. A pattern without a dot is held against the whole name:
// "READ*" finds "README.TXT". "*.*" needs its own case because it must match names that have no
// dot.
bool dosMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*" || pattern == "*.*") return true;
  const std::size_t patternDot = pattern.rfind('.');
  if (patternDot == std::string_view::npos) return globMatch(pattern, name);
  std::size_t nameDot = name.rfind('.');
  // The dots of these two entries do not start an extension; the whole name counts as the base.
  if (name == "." || name == "..") nameDot = std::string_view::npos;
  const std::string_view base = name.substr(0, nameDot);
  const std::string_view extension =
      nameDot == std::string_view::npos ? "" : name.substr(nameDot + 1);
  return globMatch(pattern.substr(0, patternDot), base) &&
         globMatch(pattern.substr(patternDot + 1), extension);
}

std::optional<FindData::Entry> entryFor(const fs::path& host, std::string name) {
  struct stat info {};
  // stat follows links, so a link whose target is gone yields no entry and is left out of
  // listings.
  if (::stat(host.c_str(), &info) != 0) return std::nullopt;
  const auto attributes = static_cast<std::uint8_t>(hostFileAttributes(host));
  const std::uint32_t size =
      S_ISDIR(info.st_mode) ? 0 : clamp32(static_cast<unsigned long long>(info.st_size));
  return FindData::Entry{std::move(name), attributes, toDosDateTime(info.st_mtime), size};
}

// The list must not be empty; FindFirst and FindNext check that before calling.
void take(FindData& data) {
  FindData::Entry entry = std::move(data.pending.front());
  data.pending.erase(data.pending.begin());
  data.name = std::move(entry.name);
  data.attributes = entry.attributes;
  data.date = entry.stamp.date;
  data.time = entry.stamp.time;
  data.size = entry.size;
}

// A name to be made holds no wildcard: those belong to patterns, and DOS makes no such file.
bool isPattern(std::string_view path) { return path.find_first_of("*?") != std::string_view::npos; }

// The DOS form of a label: eight characters, a dot, and up to three more.
std::string labelEntryName(std::string_view label) {
  // Characters past the eleventh are dropped: "MYDISKLABEL1" becomes "MYDISKLA.BEL".
  label = label.substr(0, 11);
  if (label.size() <= 8) return std::string(label);
  return std::string(label.substr(0, 8)) + "." + std::string(label.substr(8));
}

}  // namespace

// --- Handles ------------------------------------------------------------------------------------

HFILE _lopen(std::string_view path, int mode) {
  auto host = resolveDosPath(path);
  if (!host) return HFILE_ERROR;
  const unsigned access = accessOf(mode);
  struct stat info {};
  if (::stat(host->c_str(), &info) != 0) return HFILE_ERROR;
  // Checked here because the host lets a privileged user write to a file without write bits,
  // whereas the DOS read-only attribute binds everyone.
  if ((access & kWrite) != 0 && !hasWriteBits(info.st_mode)) return HFILE_ERROR;
  const int flags = access == (kRead | kWrite) ? O_RDWR : access == kWrite ? O_WRONLY : O_RDONLY;
  // O_CLOEXEC keeps the descriptor out of programs this process starts.
  const int descriptor = ::open(host->c_str(), flags | O_CLOEXEC);
  if (descriptor < 0) return HFILE_ERROR;
  return registerHandle(descriptor, access, deniedOf(mode));
}

HFILE _lcreat(std::string_view path, int attribute) {
  if (isPattern(path)) return HFILE_ERROR;
  auto host = resolveDosPath(path);
  if (!host) return HFILE_ERROR;
  struct stat info {};
  if (::stat(host->c_str(), &info) == 0 && (S_ISDIR(info.st_mode) || !hasWriteBits(info.st_mode)))
    return HFILE_ERROR;
  // Sharing is checked before the file is truncated, so a denied create changes nothing.
  const int descriptor = ::open(host->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) return HFILE_ERROR;
  // The new handle denies nothing itself, but it asks for reading and writing, so any handle that
  // denies either one blocks the create.
  const HFILE handle = registerHandle(descriptor, kRead | kWrite, 0);
  if (handle == HFILE_ERROR) return HFILE_ERROR;
  if (::ftruncate(descriptor, 0) != 0) {
    // Closing through the handle removes the table entry along with the descriptor.
    _lclose(handle);
    return HFILE_ERROR;
  }
  const std::string dos(path);
  // The attribute is applied once the file is open, so the returned handle can still write to a
  // file created read-only. A failure to set it does not fail the create.
  switch (attribute) {
    case 1:
      (void)_dos_setfileattr(dos, _A_RDONLY | _A_ARCH);
      break;
    case 2:
      (void)_dos_setfileattr(dos, _A_HIDDEN | _A_ARCH);
      break;
    case 3:
      (void)_dos_setfileattr(dos, _A_SYSTEM | _A_ARCH);
      break;
    default:
      break;
  }
  return handle;
}

// Keeps reading until the count is reached or the file ends, so a short result means the end of
// the file and 0 means it was already there. An error gives HFILE_ERROR even after some bytes have
// arrived.
long _lread(HFILE file, void* buffer, std::size_t count) {
  const auto open = findHandle(file);
  if (!open || (open->access & kRead) == 0) return HFILE_ERROR;
  auto* bytes = static_cast<char*>(buffer);
  std::size_t total = 0;
  while (total < count) {
    const ssize_t got = ::read(open->descriptor, bytes + total, count - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return HFILE_ERROR;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<long>(total);
}

long _lwrite(HFILE file, const void* buffer, std::size_t count) {
  const auto open = findHandle(file);
  if (!open || (open->access & kWrite) == 0) return HFILE_ERROR;
  // As in DOS, writing zero bytes sets the file's length to the current position, which cuts it
  // off or extends it.
  if (count == 0) {
    const off_t position = ::lseek(open->descriptor, 0, SEEK_CUR);
    return position >= 0 && ::ftruncate(open->descriptor, position) == 0 ? 0 : HFILE_ERROR;
  }
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t total = 0;
  while (total < count) {
    const ssize_t put = ::write(open->descriptor, bytes + total, count - total);
    if (put < 0 && errno == EINTR) continue;
    // Once something has been written, a failure is reported as a short count, so callers must
    // compare the result with what they asked for.
    if (put <= 0) return total > 0 ? static_cast<long>(total) : HFILE_ERROR;
    total += static_cast<std::size_t>(put);
  }
  return static_cast<long>(total);
}

long copyFileRange(HFILE from, HFILE to, std::size_t count) {
  const auto source = findHandle(from);
  const auto target = findHandle(to);
  if (!source || !target || (source->access & kRead) == 0 || (target->access & kWrite) == 0)
    return HFILE_ERROR;
  std::size_t total = 0;
  while (total < count) {
    // Null offsets make the host use and advance both files' positions, as a read followed by a
    // write would. The loop ends early at the end of the source; an error gives HFILE_ERROR even
    // when part has been copied, with the positions already moved.
    const ssize_t copied = ::copy_file_range(source->descriptor, nullptr, target->descriptor,
                                             nullptr, count - total, 0);
    if (copied < 0 && errno == EINTR) continue;
    if (copied < 0) return HFILE_ERROR;
    if (copied == 0) break;
    total += static_cast<std::size_t>(copied);
  }
  return static_cast<long>(total);
}

long _llseek(HFILE file, long offset, int origin) {
  const auto open = findHandle(file);
  if (!open || origin < 0 || origin > 2) return HFILE_ERROR;
  const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  const off_t position = ::lseek(open->descriptor, offset, whence);
  // The second test matters where long is narrower than off_t and could not carry the position.
  if (position < 0 || position > LONG_MAX) return HFILE_ERROR;
  return static_cast<long>(position);
}

HFILE _lclose(HFILE file) {
  std::lock_guard lock(handleMutex);
  const auto it = openFiles.find(file);
  if (it == openFiles.end()) return HFILE_ERROR;
  const int result = ::close(it->second.descriptor);
  // The entry goes even when close reports an error, so the handle is invalid after this call
  // either way.
  openFiles.erase(it);
  return result == 0 ? 0 : HFILE_ERROR;
}

// The table still owns the descriptor: callers may use it while the handle is open but must not
// close it.
int hostDescriptor(HFILE file) {
  const auto open = findHandle(file);
  return open ? open->descriptor : -1;
}

// --- Attributes, dates and times --------------------------------------------------------------

unsigned hostFileAttributes(const fs::path& host) {
  struct stat info {};
  // 0 is also a valid result for a plain file, so callers that need to tell a missing file apart
  // must test for it themselves.
  if (::stat(host.c_str(), &info) != 0) return 0;
  const bool directory = S_ISDIR(info.st_mode);
  unsigned attributes = directory ? _A_SUBDIR : 0;
  if (!hasWriteBits(info.st_mode)) attributes |= _A_RDONLY;
  // Stored bits replace the guesses below entirely. A dot file whose hidden attribute was cleared
  // therefore stays visible, while one without stored bits counts as hidden.
  if (const auto stored = storedAttributes(host)) {
    attributes |= *stored & kStoredAttributes;
  } else {
    const std::string name = host.filename().string();
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") attributes |= _A_HIDDEN;
    if (!directory) attributes |= _A_ARCH;
  }
  return attributes;
}

unsigned _dos_getfileattr(std::string_view path, unsigned* attributes) {
  auto host = resolveDosPath(path);
  if (!host) return kDosPathNotFound;
  std::error_code error;
  if (!fs::exists(*host, error)) return kDosFileNotFound;
  // A null pointer is allowed and turns the call into a test for existence.
  if (attributes != nullptr) *attributes = hostFileAttributes(*host);
  return 0;
}

unsigned _dos_setfileattr(std::string_view path, unsigned attributes) {
  auto host = resolveDosPath(path);
  if (!host) return kDosPathNotFound;
  struct stat info {};
  if (::stat(host->c_str(), &info) != 0) return kDosFileNotFound;

  mode_t mode = info.st_mode & 07777;
  // Setting read-only clears the write bits of all classes, while clearing it gives back only the
  // owner's. Mode 0664 thus becomes 0444 and then 0644.
  if ((attributes & _A_RDONLY) != 0) {
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  } else if (!hasWriteBits(mode)) {
    mode |= S_IWUSR;
  }
  // chmod is skipped when the mode stays the same, since the host would refuse it to anyone but
  // the owner even then.
  if (mode != (info.st_mode & 07777) && ::chmod(host->c_str(), mode) != 0) return kDosAccessDenied;

  char text[16];
  const int length = std::snprintf(text, sizeof text, "0x%x", attributes & kStoredAttributes);
  // Failing to store the archive bit is tolerated, because a file without stored bits reports it
  // anyway. Hidden and system cannot be recovered that way, so losing them is an error.
  if (::setxattr(host->c_str(), kDosAttributeName, text, static_cast<std::size_t>(length), 0) !=
          0 &&
      (attributes & (_A_HIDDEN | _A_SYSTEM)) != 0)
    return kDosAccessDenied;
  return 0;
}

// Packs local time into DOS fields: years since 1980, month and day in the date; hours, minutes
// and two-second steps in the time. 14 July 1995, 13:45:30 gives 0x1EEE and 0x6DAF. Times before
// 1980 become midnight on 1 January 1980, and years after 2107 are held at 2107, the last that
// seven bits can express.
DosDateTime toDosDateTime(std::time_t time) {
  std::tm local{};
  if (::localtime_r(&time, &local) == nullptr || local.tm_year < 80)
    return DosDateTime{(1 << 5) | 1, 0};
  const int year = std::min(local.tm_year - 80, 127);
  return DosDateTime{
      static_cast<std::uint16_t>((year << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday),
      static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2))};
}

std::optional<std::time_t> fromDosDateTime(DosDateTime dos) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int year = 1980 + (dos.date >> 9), month = (dos.date >> 5) & 0x0F, day = dos.date & 0x1F;
  const int hour = dos.time >> 11, minute = (dos.time >> 5) & 0x3F, second = (dos.time & 0x1F) * 2;
  // The fields can hold values no calendar has: a zero date has month 0, and a seconds field of 31
  // would mean 62 seconds. Both are rejected.
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || hour > 23 || minute > 59 ||
      second > 59)
    return std::nullopt;
  // The table allows 29 days in February; this removes them for common years, including 2100,
  // which DOS dates can reach.
  if (month == 2 && day == 29 && !(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)))
    return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime work out whether daylight saving time applied on that date.
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local);
  // -1 can only mean failure here, since real dates start in 1980.
  if (time == static_cast<std::time_t>(-1)) return std::nullopt;
  return time;
}

unsigned _dos_getftime(HFILE file, std::uint16_t* date, std::uint16_t* time) {
  const auto open = findHandle(file);
  struct stat info {};
  if (!open || ::fstat(open->descriptor, &info) != 0) return kDosInvalidHandle;
  const DosDateTime stamp = toDosDateTime(info.st_mtime);
  if (date != nullptr) *date = stamp.date;
  if (time != nullptr) *time = stamp.time;
  return 0;
}

unsigned _dos_setftime(HFILE file, std::uint16_t date, std::uint16_t time) {
  const auto open = findHandle(file);
  if (!open) return kDosInvalidHandle;
  const auto when = fromDosDateTime(DosDateTime{date, time});
  if (!when) return kDosAccessDenied;
  // The access time is set along with the modification time.
  const struct timespec times[2] = {{*when, 0}, {*when, 0}};
  return ::futimens(open->descriptor, times) == 0 ? 0 : kDosAccessDenied;
}

// --- Directory search ---------------------------------------------------------------------------

unsigned FindFirst(std::string_view pattern, unsigned attributes, FindData& data) {
  // Cleared first, so nothing from an earlier search remains if this one fails.
  data = FindData{};
  std::string text(pattern);
  std::replace(text.begin(), text.end(), '/', '\\');
  std::size_t split = text.rfind('\\');
  // "C:*.TXT" has no backslash, so it is split after the colon and searches the current directory
  // of that drive.
  if (split == std::string::npos && text.size() >= 2 && text[1] == ':') split = 1;
  // The separator stays with the directory: "C:\*.*" must search "C:\", whereas "C:" alone would
  // mean that drive's current directory.
  const std::string directory = split == std::string::npos ? "." : text.substr(0, split + 1);
  const std::string namePattern = split == std::string::npos ? text : text.substr(split + 1);
  if (namePattern.empty() || text.size() > kMaxDosPath) return kDosPathNotFound;

  auto dos = parseDosPath(directory);
  if (!dos) return kDosPathNotFound;
  auto host = resolveDosPath(dos->text());
  std::error_code error;
  if (!host || !fs::is_directory(*host, error)) return kDosPathNotFound;
  const bool root = dos->components.empty();

  // The label appears only in a search of the drive's root. Asking for _A_VOLID alone returns
  // nothing else.
  if ((attributes & _A_VOLID) != 0 && root) {
    if (const auto label = volumeLabel(dos->drive))
      data.pending.push_back(FindData::Entry{labelEntryName(*label), _A_VOLID, DosDateTime{}, 0});
  }
  if (attributes != _A_VOLID) {
    const unsigned hiddenKinds = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;
    auto wanted = [&](const FindData::Entry& entry) {
      // Drops an entry with a hidden, system or directory bit the caller did not ask for. With
      // attributes 0 only ordinary files remain; read-only and archive never exclude a file.
      return (entry.attributes & hiddenKinds & ~attributes) == 0;
    };
    if (namePattern.find_first_of("*?") == std::string::npos) {
      // One name, found the way a path is found (case, aliases).
      auto file = resolveDosPath(dos->text() + (root ? "" : "\\") + namePattern);
      // A missing name still resolves, to the name as given; entryFor then finds no file and
      // nothing is listed.
      if (file) {
        const std::string name = file->filename().string();
        if (const auto entry = entryFor(*file, name); entry && wanted(*entry))
          data.pending.push_back(*entry);
      }
    } else {
      std::vector<FindData::Entry> found;
      // The error code form avoids exceptions: if reading the directory fails midway, the entries
      // found so far are still returned.
      for (fs::directory_iterator it(*host, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (!dosMatch(namePattern, name)) continue;
        if (auto entry = entryFor(it->path(), std::move(name)); entry && wanted(*entry))
          found.push_back(std::move(*entry));
      }
      // The host lists files in no fixed order. The exact comparison settles names that differ
      // only in case, so results are repeatable.
      std::sort(found.begin(), found.end(), [](const FindData::Entry& a, const FindData::Entry& b) {
        const int order = compareNoCase(a.name, b.name);
        return order != 0 ? order < 0 : a.name < b.name;
      });
      // The directory iterator leaves out "." and "..", so they are added by hand ahead of the
      // sorted names.
      if (!root && (attributes & _A_SUBDIR) != 0) {
        for (const char* dots : {".", ".."})
          if (dosMatch(namePattern, dots))
            if (auto entry = entryFor(*host / dots, dots))
              data.pending.push_back(std::move(*entry));
      }
      for (auto& entry : found) data.pending.push_back(std::move(entry));
    }
  }
  if (data.pending.empty()) return kDosNoMoreFiles;
  take(data);
  return 0;
}

// After the last entry the fields of data keep that entry's values, so only the return code tells
// that the search is over.
unsigned FindNext(FindData& data) {
  if (data.pending.empty()) return kDosNoMoreFiles;
  take(data);
  return 0;
}

// --- Names, directories, drives -----------------------------------------------------------------

int _unlink(std::string_view path) {
  auto host = resolveDosPath(path);
  struct stat info {};
  // lstat looks at the link itself, so unlinking a link removes it and leaves its target alone.
  if (!host || ::lstat(host->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
  // The host asks only for write permission on the folder, so the read-only attribute has to be
  // enforced here. A link's own mode bits say nothing and are skipped.
  if (!S_ISLNK(info.st_mode) && !hasWriteBits(info.st_mode)) return -1;
  return ::unlink(host->c_str()) == 0 ? 0 : -1;
}

int rename(std::string_view oldPath, std::string_view newPath) {
  if (isPattern(newPath)) return -1;
  auto from = resolveDosPath(oldPath);
  auto to = resolveDosPath(newPath);
  std::error_code error;
  // symlink_status does not follow links, so a link with a missing target can still be renamed.
  if (!from || !to || !fs::exists(fs::symlink_status(*from, error))) return -1;
  fs::path target = *to;
  // Paths resolve without regard to case, so renaming "readme.txt" to "README.TXT" finds the old
  // file under both names.
  if (target == *from) {
    // Only the letter case changes: the new name as given, in the same folder.
    auto parsed = parseDosPath(newPath);
    if (!parsed || parsed->components.empty()) return -1;
    target = from->parent_path() / parsed->components.back();
    if (target == *from) return 0;
  } else if (fs::exists(fs::symlink_status(target, error))) {
    // An existing target is refused, because the host's rename would silently replace it.
    return -1;
  }
  return ::rename(from->c_str(), target.c_str()) == 0 ? 0 : -1;
}

int _mkdir(std::string_view path) {
  if (isPattern(path)) return -1;
  auto host = resolveDosPath(path);
  if (!host) return -1;
  return ::mkdir(host->c_str(), 0777) == 0 ? 0 : -1;
}

int _rmdir(std::string_view path) {
  auto full = fullDosPath(path);
  if (!full) return -1;
  // Compares with the current directory of the path's own drive, even when another drive is
  // current. The host itself would allow the removal and leave that drive pointing at nothing.
  if (equalsNoCase(*full, currentDirectory((*full)[0]))) return -1;
  auto host = resolveDosPath(*full);
  if (!host) return -1;
  return ::rmdir(host->c_str()) == 0 ? 0 : -1;
}

int _chdir(std::string_view path) { return setCurrentDirectory(path) ? 0 : -1; }

std::string _getcwd() { return currentDirectory(); }

// Drives count from 1, so A: is 1 and C: is 3; _chdrive uses the same numbering.
int _getdrive() { return currentDrive() - 'A' + 1; }

int _chdrive(int drive) {
  if (drive < 1 || drive > 26) return -1;
  return setCurrentDrive(static_cast<char>('A' + drive - 1)) ? 0 : -1;
}

unsigned _dos_getdiskfree(unsigned drive, DiskFree* info) {
  if (drive > 26) return kDosInvalidDrive;
  // Drive 0 stands for the current drive.
  const char letter = drive == 0 ? currentDrive() : static_cast<char>('A' + drive - 1);
  auto root = driveRoot(letter);
  if (!root) return kDosInvalidDrive;
  if (const auto stated = statedFreeSpace(letter)) {
    // Sectors as large as 512 bytes while they divide the stated bytes, so the product of the
    // counts is exactly what was stated.
    std::uint32_t sector = 512;
    while (sector > 1 && *stated % sector != 0) sector /= 2;
    // 1048576 stated bytes give 2048 sectors of 512, and 1000 bytes give 125 sectors of 8. With
    // one sector per cluster, the total equals the available count, so the drive looks empty.
    if (info != nullptr) {
      info->bytes_per_sector = sector;
      info->sectors_per_cluster = 1;
      info->avail_clusters = clamp32(*stated / sector);
      info->total_clusters = info->avail_clusters;
    }
    return 0;
  }
  struct statvfs file_system {};
  if (::statvfs(root->c_str(), &file_system) != 0) return kDosInvalidDrive;
  // The block counts are in units of f_frsize; f_bsize stands in when the file system leaves that
  // at zero.
  const unsigned long block =
      file_system.f_frsize != 0 ? file_system.f_frsize : file_system.f_bsize;
  if (info != nullptr) {
    info->bytes_per_sector = 512;
    // Host blocks are expressed in 512-byte sectors, so a 4096-byte block is a cluster of 8, and a
    // smaller block still counts as one.
    info->sectors_per_cluster = clamp32(std::max(1ul, block / 512));
    info->total_clusters = clamp32(file_system.f_blocks);
    // f_bavail leaves out the blocks reserved for privileged users, so a program is not promised
    // space it cannot fill.
    info->avail_clusters = clamp32(file_system.f_bavail);
  }
  return 0;
}

std::optional<std::string> volumeLabel(char drive) {
  auto root = driveRoot(drive);
  if (!root) return std::nullopt;
  std::ifstream in(*root / ".windows-label", std::ios::binary);
  if (!in) return std::nullopt;
  std::string label;
  // Only the first line counts. The file is read in binary, so a '\r' before the line end is still
  // there and is trimmed next; a label that is then empty counts as none.
  std::getline(in, label);
  while (!label.empty() && (label.back() == '\r' || label.back() == '\n')) label.pop_back();
  if (label.empty()) return std::nullopt;
  return label;
}

}  // namespace w16

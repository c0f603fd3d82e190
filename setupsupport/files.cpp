/*
 * Searches, probes, names and copies files by DOS path on top of the w16 calls. Existence is
 * decided by a directory search in FileExists, which FindFile, NextBackupName and FreshTempName
 * use to settle on a name. PlainCopy and ExpandCopy share copyFile, which opens the source before
 * it deletes the target and removes an incomplete result. Backup and temporary names are returned
 * without creating the file, so a caller must create it before asking for the next one.
 */
#include "setupsupport/files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "setupsupport/file_object.h"
#include "setupsupport/local_time.h"
#include "setupsupport/profile_access.h"
#include "setupsupport/text.h"
#include "w16/core/ansi_text.h"
#include "w16/core/clock.h"
#include "w16/core/dos_path.h"
#include "w16/core/environment.h"
#include "w16/core/files.h"

namespace setupsupport {

namespace {

// _lcreat empties a file of this name and the probe then deletes it, so the name must not be used
// for anything else.
constexpr const char* kProbeName = "MD024687.531";
// _A_SUBDIR is left out, so a directory alone does not count as an existing file.
constexpr unsigned kExistenceAttributes =
    w16::_A_NORMAL | w16::_A_RDONLY | w16::_A_HIDDEN | w16::_A_SYSTEM;

bool sameFileOnDisk(std::string_view a, std::string_view b) {
  auto first = w16::resolveDosPath(a);
  auto second = w16::resolveDosPath(b);
  if (!first || !second) return false;
  std::error_code error;
  // An error, such as a target that does not exist yet, gives false.
  return std::filesystem::equivalent(*first, *second, error);
}

bool probeWritable(const std::string& directory) {
  const std::string probe = AppendBackslash(directory) + kProbeName;
  const w16::HFILE handle = w16::_lcreat(probe, 0);
  if (handle == w16::HFILE_ERROR) return false;
  w16::_lclose(handle);
  w16::_unlink(probe);
  return true;
}

}  // namespace

bool FileExists(std::string_view path) {
  w16::FindData data;
  return w16::FindFirst(path, kExistenceAttributes, data) == 0;
}

int DeleteMatching(std::string_view pattern) {
  w16::FindData data;
  if (w16::FindFirst(pattern, w16::_A_NORMAL | w16::_A_HIDDEN, data) != 0) return 1;
  const std::string directory = DirectoryPart(pattern);
  do {
    w16::_unlink(directory + data.name);
  } while (w16::FindNext(data) == 0);
  return 0;
}

long FileSizeBySearch(std::string_view path, unsigned attributes) {
  w16::FindData data;
  if (w16::FindFirst(path, attributes, data) != 0) return -1;
  return static_cast<long>(data.size);
}

std::int64_t FreeDiskSpace(std::string_view path, bool kilobytes) {
  // 0 is the current drive, 1 is A, 3 is C.
  unsigned drive = 0;
  if (path.size() >= 2 && path[1] == ':')
    drive = static_cast<unsigned>(w16::asciiUpper(path[0]) - 'A' + 1);
  w16::DiskFree info;
  if (w16::_dos_getdiskfree(drive, &info) != 0) return -1;
  // Widened before multiplying: 40000 clusters x 128 sectors x 512 bytes = 2,621,440,000, too much
  // for a signed 32-bit value.
  const std::int64_t bytes = static_cast<std::int64_t>(info.avail_clusters) *
                             info.sectors_per_cluster * info.bytes_per_sector;
  return kilobytes ? bytes / 1024 : bytes;
}

std::optional<std::string> FindFile(std::string_view name) {
  if (name.find('\\') != std::string_view::npos)
    return FileExists(name) ? std::optional<std::string>(name) : std::nullopt;
  const std::string inCurrent = AppendBackslash(GetCurrentDir()) + std::string(name);
  if (FileExists(inCurrent)) return inCurrent;
  const std::string path = w16::getEnvironmentVariable("PATH").value_or("");
  for (const std::string& folder : w16::splitText(path, ';', true)) {
    const std::string candidate = AppendBackslash(folder) + std::string(name);
    if (FileExists(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> VolumeLabel(std::string_view drive) {
  const std::string pattern = drive.empty() ? std::string("\\*.*") : std::string(drive) + ":\\*.*";
  w16::FindData data;
  if (w16::FindFirst(pattern, w16::_A_VOLID, data) != 0) return std::nullopt;
  // A directory search shows a label as an 8.3 name, so BACKUPDI.SK1 becomes BACKUPDISK1.
  return TrimText(data.name, 'A', ".");
}

int ProbeDirectory(std::string_view pathText) {
  const std::string path(pathText);
  if (probeWritable(path)) return 4;
  std::vector<std::string> components = w16::splitText(path, '\\');
  // A trailing backslash yields an empty last component, which would count as a level.
  if (components.size() > 1 && components.back().empty()) components.pop_back();
  // Seven components are the drive and six levels below it.
  if (components.size() > 7) return 2;
  // 12 characters are a full 8.3 name with its dot.
  for (const auto& component : components)
    if (component.size() > 12) return 3;
  std::string prefix;
  // Builds C:, C:\A, C:\A\B in turn and skips the bare drive. Errors of _mkdir are ignored because
  // the upper levels may exist already; the second probe decides.
  for (std::size_t i = 0; i < components.size(); ++i) {
    prefix += (i == 0 ? "" : "\\") + components[i];
    const bool bareDrive = i == 0 && prefix.size() == 2 && prefix[1] == ':';
    if (!prefix.empty() && !bareDrive) w16::_mkdir(prefix);
  }
  return probeWritable(path) ? 0 : 1;
}

std::string DirectoryPart(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string AppendBackslash(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != '\\') result.push_back('\\');
  return result;
}

int ChangeDirectory(std::string_view pathText) {
  std::string path = UpperCase(pathText);
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  const bool hasDrive = path.size() >= 2 && path[1] == ':';
  const bool bareDrive = hasDrive && path.size() == 2;
  int result = 0;
  // On DOS a change to D:\X sets the directory of D without selecting D, so the drive is selected
  // separately below.
  if (!bareDrive) result = w16::_chdir(path);
  if (hasDrive) {
    const int drive = path[0] - 'A' + 1;
    w16::_chdrive(drive);
    if (w16::_getdrive() != drive) return -1;
  }
  return result;
}

std::string GetCurrentDir(std::size_t size) {
  std::string directory = w16::_getcwd();
  // size counts a terminating zero, so 129 keeps 128 characters; 0 means no limit.
  if (size > 0 && directory.size() > size - 1) directory.resize(size - 1);
  return directory;
}

std::string WindowsDirectory() { return w16::GetWindowsDirectory(); }
std::string SystemDirectory() { return w16::GetSystemDirectory(); }

std::string DaoDirectory() { return AppendBackslash(WindowsDirectory()) + "MSAPPS\\DAO"; }
int EnsureDaoDirectory() { return ProbeDirectory(DaoDirectory()); }

std::optional<std::string> NextBackupName(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string base(path.substr(0, dot));
  char suffix[8];
  // With AUTOEXEC.BAT as the path and AUTOEXEC.001 present, the result is AUTOEXEC.002.
  for (int number = 1; number <= 999; ++number) {
    std::snprintf(suffix, sizeof suffix, ".%03d", number);
    std::string candidate = base + suffix;
    if (!FileExists(candidate)) return candidate;
  }
  return std::nullopt;
}

namespace {

// PlainCopy and ExpandCopy: one copy, reading plainly or through the LZ expansion.
int copyFile(std::string_view source, std::string_view target, bool expand,
             std::size_t bufferSize) {
  // Must come before DeleteMatching, which would otherwise delete the source.
  if (w16::equalsNoCase(source, target) || sameFileOnDisk(source, target)) return kCopySameFile;
  TimeValue stamp = 0;
  {
    FileObject plain;
    if (!plain.Open(source, w16::OF_READ | w16::OF_SHARE_DENY_NONE)) return kCopySourceMissing;
    // Taken from a plain open because an expanding reader has no kernel handle to ask. An
    // unreadable date becomes 0, which SetDateTime stores as 1980-01-01.
    stamp = plain.GetDateTime().value_or(0);
  }
  LzFileObject in;
  const int mode = w16::OF_READ | w16::OF_SHARE_DENY_NONE;
  // The qualified call bypasses the override, so expanding_ stays empty and the reads below return
  // the file's raw bytes.
  if (!(expand ? in.Open(source, mode) : in.FileObject::Open(source, mode)))
    return kCopySourceMissing;
  // The old target goes only once the source is known to be readable: a missing source must
  // not cost the user the file already installed.
  DeleteMatching(target);
  const long size = in.Size();
  if (size < 0) return kCopyReadError;
  // Measured after the old target is deleted, so its space counts as free. A missing drive gives
  // -1 and also ends here.
  if (FreeDiskSpace(target, false) <= size) return kCopyNoSpace;
  FileObject out;
  if (!out.Create(target, w16::OF_READWRITE)) return kCopyTargetFailed;
  std::vector<unsigned char> buffer(bufferSize == 0 ? 4096 : bufferSize);
  int result = kCopyOk;
  // 10000 bytes with a 4096-byte buffer go in pieces of 4096, 4096 and 1808; an empty source skips
  // the loop and gives an empty target.
  for (long remaining = size; remaining > 0 && result == kCopyOk;) {
    const std::size_t piece =
        std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(remaining));
    // piece is at most what is left, so a short read means that the source ended early or failed.
    if (in.Read(buffer.data(), piece) != static_cast<long>(piece))
      result = kCopyReadError;
    else if (out.Write(buffer.data(), piece) != static_cast<long>(piece))
      result = kCopyWriteError;
    remaining -= static_cast<long>(piece);
  }
  // Done after the last write and before Close, because SetDateTime needs the open handle.
  if (result == kCopyOk) out.SetDateTime(stamp);
  out.Close();
  // A file cut short under the right name would pass for the whole one, also by its date.
  if (result != kCopyOk) w16::_unlink(target);
  return result;
}

}  // namespace

int PlainCopy(std::string_view source, std::string_view target, std::size_t bufferSize) {
  return copyFile(source, target, false, bufferSize);
}

int ExpandCopy(std::string_view source, std::string_view target, std::size_t bufferSize) {
  return copyFile(source, target, true, bufferSize);
}

std::string FreshTempName(std::string_view directory) {
  while (true) {
    // Read once so that the time and its hundredths belong together: 14:05:09.874 gives
    // 14050987.TMP.
    const std::int64_t local = w16::localMilliseconds();
    const CalendarTime now = BreakTime(local / 1000);
    char name[32];
    std::snprintf(name, sizeof name, "%02d%02d%02d%02d.TMP", now.hour, now.minute, now.second,
                  static_cast<int>((local % 1000) / 10));
    std::string path = AppendBackslash(directory) + name;
    if (!FileExists(path)) return path;
    // The name is taken: let a hundredth of a second pass (the virtual clock jumps).
    w16::clock().advanceTo(w16::clock().now() + 10 - local % 10);
  }
}

std::string TempFileName() {
  return FreshTempName(ReadProgramProfileString("Install", "TempPath", WindowsDirectory()));
}

}  // namespace setupsupport

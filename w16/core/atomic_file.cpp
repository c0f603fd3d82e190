#include "w16/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace w16 {

namespace fs = std::filesystem;

namespace {

Error systemError(const std::string& what, const fs::path& path) {
  return Error{what + " " + path.string() + ": " + std::strerror(errno)};
}

// The new file keeps the DOS attributes (hidden, system, archive) the old one had.
void keepDosAttributes(const fs::path& from, int toDescriptor) {
  static constexpr const char* kName = "user.DOSATTRIB";
  char value[64];
  const ssize_t length = ::getxattr(from.c_str(), kName, value, sizeof value);
  if (length > 0) (void)::fsetxattr(toDescriptor, kName, value, static_cast<std::size_t>(length), 0);
}

}  // namespace

Status replaceFileContents(const fs::path& file, std::string_view bytes) {
  std::error_code error;
  fs::path target = file;
  if (fs::is_symlink(fs::symlink_status(file, error))) {
    target = fs::weakly_canonical(file, error);
    if (error) return Error{"cannot follow " + file.string() + ": " + error.message()};
  }
  mode_t mode = 0666;
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      return Error{target.string() + " is read-only"};
    mode = existing.st_mode & 07777;
  }

  static std::atomic<unsigned> counter{0};
  const fs::path temporary =
      target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) +
                              "." + std::to_string(counter++) + ".new");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return systemError("cannot create", temporary);
  bool written = true;
  for (std::string_view rest = bytes; !rest.empty();) {
    const ssize_t count = ::write(fd, rest.data(), rest.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      written = false;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(count));
  }
  // The permission bits of a new file follow the umask, as for any file created here.
  if (existing.st_mode == 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  written = written && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (written && existing.st_mode != 0) keepDosAttributes(target, fd);
  written = ::close(fd) == 0 && written;
  if (!written) {
    const Error failure = systemError("cannot write", temporary);
    ::unlink(temporary.c_str());
    return failure;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const Error failure = systemError("cannot replace", target);
    ::unlink(temporary.c_str());
    return failure;
  }
  return success();
}

Result<std::string> readWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{"cannot open " + file.string()};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Error{"cannot read " + file.string()};
  return bytes;
}

}  // namespace w16

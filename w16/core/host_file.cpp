/*
 * Wraps a read-only POSIX descriptor that is closed with its object. The size is taken once, while
 * opening, and each read passes its own offset to pread, so reads share no file position and can
 * come in any order.
 */
#include "w16/core/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace w16 {

Result<HostFile> HostFile::open(const std::filesystem::path& path) {
  // Without blocking, so that a FIFO is refused below instead of waiting for a writer.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return Error{path.string() + ": " + std::strerror(errno)};
  // Owns the descriptor from here on, so the error returns below close it.
  HostFile file(descriptor, 0);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return Error{path.string() + ": " + std::strerror(errno)};
  if (!S_ISREG(status.st_mode)) return Error{path.string() + ": not a regular file"};
  file.size_ = static_cast<std::uint64_t>(status.st_size);
  return file;
}

// The source is left with -1, which the destructor skips, so the descriptor is closed only once.
HostFile::HostFile(HostFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    size_ = other.size_;
  }
  return *this;
}

HostFile::~HostFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

Result<std::size_t> HostFile::readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = ::pread(descriptor_, buffer.data() + done, buffer.size() - done,
                                static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Error{std::strerror(errno)};
    // End of file: 10 bytes asked at offset 95 of a 100-byte file return 5.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace w16

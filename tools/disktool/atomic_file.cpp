/*
 * Writes to a hidden temporary file in the target's folder and gives it the target's name at the
 * end. The order is create, any number of writes, then one commit, which closes the descriptor.
 * descriptor_ and temporary_ record what is left to clean up: -1 and an empty path leave the
 * destructor nothing to do.
 */
#include "tools/disktool/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace disktool {

namespace fs = std::filesystem;

w16::Result<AtomicFile> AtomicFile::create(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // For the target out/a.bin the pattern is out/.a.bin.XXXXXX, in the same folder because rename
  // cannot cross file systems.
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0)
    return w16::Error{"cannot create a file in " + folder.string() + ": " + std::strerror(errno)};
  // mkstemp makes the file private; an output gets the permissions of any new file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor, 0666 & ~mask);
  return AtomicFile(target, pattern, descriptor);
}

AtomicFile::AtomicFile(fs::path target, fs::path temporary, int descriptor)
    : target_(std::move(target)), temporary_(std::move(temporary)), descriptor_(descriptor) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      descriptor_(std::exchange(other.descriptor_, -1)) {
  // A moved-from path has no guaranteed value; unless it is emptied, the source's destructor could
  // unlink the new owner's file.
  other.temporary_.clear();
}

AtomicFile::~AtomicFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

w16::Status AtomicFile::write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0)
      return w16::Error{"cannot write " + target_.string() + ": " + std::strerror(errno)};
    done += static_cast<std::size_t>(written);
  }
  return w16::success();
}

w16::Status AtomicFile::commit() {
  // The exchange stores -1 before close runs, so the destructor cannot close the number again even
  // if close fails. After a failed fsync, close is left to the destructor.
  if (::fsync(descriptor_) != 0 || ::close(std::exchange(descriptor_, -1)) != 0)
    return w16::Error{"cannot write " + target_.string() + ": " + std::strerror(errno)};
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    return w16::Error{"cannot write " + target_.string() + ": " + std::strerror(errno)};
  temporary_.clear();
  return w16::success();
}

bool sameFile(const fs::path& first, const fs::path& second) {
  std::error_code error;
  return fs::equivalent(first, second, error) && !error;
}

}  // namespace disktool

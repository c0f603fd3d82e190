/*
 * Replaces a file in one step, so that a reader finds either the old contents or the complete new
 * ones. AtomicFileWriter::create opens a temporary file beside the target, write appends to it,
 * and commit flushes it and renames it over the target. A writer destroyed without a successful
 * commit deletes its temporary file and leaves the target alone. Files left by processes that have
 * ended are cleared away at the next create for the same target.
 */
#include "w16/core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

namespace w16 {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it must be called before anything else can change it.
Error systemError(const std::string& what, const fs::path& path) {
  return Error{what + " " + path.string() + ": " + std::strerror(errno)};
}

// The new file keeps the DOS attributes (hidden, system, archive) the old one had.
void keepDosAttributes(const fs::path& from, int toDescriptor) {
  // A missing attribute, or one longer than the buffer, is passed over, and a failed copy does not
  // fail the commit.
  static constexpr const char* kName = "user.DOSATTRIB";
  char value[64];
  const ssize_t length = ::getxattr(from.c_str(), kName, value, sizeof value);
  if (length > 0)
    (void)::fsetxattr(toDescriptor, kName, value, static_cast<std::size_t>(length), 0);
}

// The temporary name of a writer: ".NAME.<pid>.<n>.new" beside the target.
std::string temporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + ".";
}

}  // namespace

// The process id keeps processes apart, the counter the writers within one process.
std::string temporaryFileName(std::string_view targetName) {
  static std::atomic<unsigned> counter{0};
  return "." + std::string(targetName) + "." + std::to_string(::getpid()) + "." +
         std::to_string(counter++) + ".new";
}

void removeLeftovers(const fs::path& folder, const fs::path& target) {
  const std::string prefix = temporaryPrefix(target);
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(".new")) continue;
    // For the target A.INI, ".A.INI.4711.3.new" leaves "4711.3"; the 4 is the length of ".new".
    const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    const auto dot = rest.find('.');
    // Only two numbers with one dot between them pass, so other files with a similar name are
    // kept.
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size() ||
        rest.find_first_not_of("0123456789.") != std::string::npos ||
        rest.find('.', dot + 1) != std::string::npos)
      continue;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    // A file of this process may belong to another writer still at work.
    if (pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 only asks whether the process exists. Other errors, such as a lack of permission,
    // do not prove it gone, so the file stays.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlink(entry->path().c_str());
  }
}

Result<AtomicFileWriter> AtomicFileWriter::create(const fs::path& file) {
  std::error_code error;
  fs::path target = file;
  // Renaming over a link would replace the link itself, so the file it points to becomes the
  // target.
  if (fs::is_symlink(fs::symlink_status(file, error))) {
    target = fs::weakly_canonical(file, error);
    if (error) return Error{"cannot follow " + file.string() + ": " + error.message()};
  }
  mode_t mode = 0666;
  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0;
  if (replacing) {
    // A device, a pipe or a folder is never swapped for a regular file.
    if (!S_ISREG(existing.st_mode))
      return Error{target.string() + " is not a regular file; it is not replaced"};
    // A rename needs write access to the folder, not to the file, so the system would not stop it
    // here.
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      return Error{target.string() + " is read-only"};
    mode = existing.st_mode & 07777;
  } else {
    // The permission bits of a new file follow the umask, as for any file created here.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022, 0666 becomes 0644.
    mode &= ~mask;
  }

  // The temporary file shares the target's folder because rename cannot cross file systems.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  removeLeftovers(folder, target);
  const fs::path temporary = folder / temporaryFileName(target.filename().string());
  // O_EXCL refuses a name already in use. Until commit sets the final mode, only the owner can
  // open the file.
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) return systemError("cannot create", temporary);
  return AtomicFileWriter(target, temporary, descriptor, mode, replacing);
}

AtomicFileWriter::AtomicFileWriter(fs::path target, fs::path temporary, int descriptor, mode_t mode,
                                   bool replacing)
    : target_(std::move(target)),
      temporary_(std::move(temporary)),
      descriptor_(descriptor),
      mode_(mode),
      replacing_(replacing) {}

// The source is left with no descriptor and no temporary name, so its destructor does not close or
// delete what the new writer owns.
AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      descriptor_(std::exchange(other.descriptor_, -1)),
      mode_(other.mode_),
      replacing_(other.replacing_) {}

AtomicFileWriter::~AtomicFileWriter() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

Status AtomicFileWriter::write(std::span<const std::uint8_t> bytes) {
  if (descriptor_ < 0) return Error{"cannot write " + target_.string() + ": already committed"};
  // The system may take fewer bytes than offered; the loop goes on with the rest and repeats an
  // interrupted call.
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return systemError("cannot write", temporary_);
    if (count == 0) return Error{"cannot write " + temporary_.string() + ": nothing written"};
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return success();
}

Status AtomicFileWriter::commit() {
  if (descriptor_ < 0) return Error{"cannot write " + target_.string() + ": already committed"};
  std::optional<Error> failure;
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fchmod(descriptor_, mode_) != 0 || ::fsync(descriptor_) != 0)
    failure = systemError("cannot write", temporary_);
  // Done before the rename, while the old file can still be read under the target's name.
  if (!failure && replacing_) keepDosAttributes(target_, descriptor_);
  // The descriptor is given up even when close fails, so the destructor does not close it again
  // and later calls are refused.
  if (::close(std::exchange(descriptor_, -1)) != 0 && !failure)
    failure = systemError("cannot write", temporary_);
  if (failure) return *failure;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    return systemError("cannot replace", target_);
  // The file now bears the target's name, and the destructor has nothing to delete. After a failed
  // rename the name stays set, and the destructor removes the file.
  temporary_.clear();
  return success();
}

Status replaceFileContents(const fs::path& file, std::span<const std::uint8_t> bytes) {
  auto writer = AtomicFileWriter::create(file);
  if (!writer) return Error{writer.error()};
  // On a failure here the writer goes out of scope and takes its temporary file with it.
  if (auto written = writer->write(bytes); !written) return written;
  return writer->commit();
}

Status replaceFileContents(const fs::path& file, std::string_view bytes) {
  return replaceFileContents(
      file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Result<std::string> readWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{"cannot open " + file.string()};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Error{"cannot read " + file.string()};
  return bytes;
}

}  // namespace w16

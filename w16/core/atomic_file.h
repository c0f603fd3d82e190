#pragma once
// File writes that never leave a half-written file: the new contents go to a fresh file beside
// the target, which then replaces it in one rename.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "w16/core/result.h"

namespace w16 {

// A file written piece by piece under a temporary name and put in the place of its target by
// commit(). Without a commit (a failed write, an early return) the temporary file is removed
// and the target stays as it was. A symbolic link is followed, so the file it points to is
// replaced; an existing file keeps its permission bits and DOS attributes, and a read-only one
// (no write bit) is refused, as Windows refuses to write it. Only a regular file is ever
// replaced: a device, a pipe or a folder (also behind a link) is refused. Temporary files that
// a killed writer left beside the target are removed by the next writer of that target.
class AtomicFileWriter {
 public:
  static Result<AtomicFileWriter> create(const std::filesystem::path& file);
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&&) = delete;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  Status write(std::span<const std::uint8_t> bytes);
  // Flushes the data to the disk and renames the file to its target. Once only.
  Status commit();

 private:
  AtomicFileWriter(std::filesystem::path target, std::filesystem::path temporary, int descriptor,
                   mode_t mode, bool replacing);

  std::filesystem::path target_;
  std::filesystem::path temporary_;  // empty once committed
  int descriptor_ = -1;
  mode_t mode_ = 0;
  bool replacing_ = false;  // the target existed
};

// A fresh name of this process for a temporary file beside a target of this name, as the writer
// uses: ".NAME.<pid>.<n>.new".
std::string temporaryFileName(std::string_view targetName);
// A writer that was killed leaves its temporary file behind. Those that processes which no
// longer run left in `folder` for `target` are removed; a live writer's file is left alone.
void removeLeftovers(const std::filesystem::path& folder, const std::filesystem::path& target);

// Replaces (or creates) the file with the bytes, through an AtomicFileWriter.
Status replaceFileContents(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
Status replaceFileContents(const std::filesystem::path& file, std::string_view bytes);

// The whole file, or an error when it cannot be read (a missing file is an error too).
Result<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace w16

#pragma once
// An output file written under a temporary name beside its target and renamed over it only when
// complete, so a failure or a crash never leaves half a file under the target's name.

#include <cstdint>
#include <filesystem>
#include <span>

#include "w16/core/result.h"

namespace disktool {

class AtomicFile {
 public:
  static w16::Result<AtomicFile> create(const std::filesystem::path& target);
  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&&) = delete;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless it was committed.
  ~AtomicFile();

  w16::Status write(std::span<const std::uint8_t> bytes);
  // Flushes the data and renames the file to its target.
  w16::Status commit();

 private:
  AtomicFile(std::filesystem::path target, std::filesystem::path temporary, int descriptor);
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int descriptor_ = -1;
};

// True when both paths name the same existing file (links and letter case of the host
// included).
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace disktool

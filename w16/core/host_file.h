#pragma once
// A regular host file opened for reading at given offsets, for the services that parse files
// from outside (LZ expansion, version resources). Opening never blocks: a FIFO, a device or a
// directory is refused instead of waited on.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "w16/core/result.h"

namespace w16 {

class HostFile {
 public:
  static Result<HostFile> open(const std::filesystem::path& path);
  HostFile(HostFile&& other) noexcept;
  HostFile& operator=(HostFile&& other) noexcept;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  ~HostFile();

  // The size when the file was opened.
  std::uint64_t size() const { return size_; }
  // Reads `buffer.size()` bytes at `offset`, fewer only where the file ends; fails on an I/O
  // error.
  Result<std::size_t> readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;

 private:
  HostFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}

  int descriptor_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace w16

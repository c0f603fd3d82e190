// The Windows-named version calls over w16::version.

#include <cstring>
#include <new>

#include "w16/core/dos_path.h"
#include "w16/core/version.h"

namespace w16 {

std::uint32_t GetFileVersionInfoSize(std::string_view fileName, std::uint32_t* handle) {
  if (handle != nullptr) *handle = 0;
  const auto host = resolveDosPath(fileName);
  if (!host) return 0;
  const auto resource = version::read(*host);
  return resource ? static_cast<std::uint32_t>(resource->block.size()) : 0;
}

bool GetFileVersionInfo(std::string_view fileName, std::uint32_t, std::uint32_t length,
                        void* data) {
  // The block's first word is its length: a buffer too short for it is refused.
  if (data == nullptr || length < 4) return false;
  const auto host = resolveDosPath(fileName);
  if (!host) return false;
  auto resource = version::read(*host);
  if (!resource) return false;
  std::vector<std::uint8_t>& block = resource->block;
  if (length < block.size()) {
    block.resize(length);
    if (length >= 2) {
      block[0] = static_cast<std::uint8_t>(length & 0xFF);
      block[1] = static_cast<std::uint8_t>(length >> 8);
    }
  }
  auto* bytes = static_cast<std::uint8_t*>(data);
  std::memcpy(bytes, block.data(), block.size());
  // The fixed part becomes an object of its own inside the caller's block, so VerQueryValue can
  // hand out a pointer to it.
  if (const auto offset = version::fixedFileInfoOffset(block)) {
    const auto fixed = version::fixedFileInfo(block);
    new (bytes + *offset) FixedFileInfo(*fixed);
  }
  return true;
}

bool VerQueryValue(const void* block, std::string_view subBlock, const void** buffer,
                   std::uint32_t* length) {
  if (block == nullptr || buffer == nullptr || subBlock != "\\") return false;
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  const std::size_t declared = static_cast<std::size_t>(bytes[0] | bytes[1] << 8);
  if (declared < 4) return false;
  const auto offset = version::fixedFileInfoOffset({bytes, declared});
  if (!offset) return false;
  *buffer = std::launder(reinterpret_cast<const FixedFileInfo*>(bytes + *offset));
  if (length != nullptr) *length = sizeof(FixedFileInfo);
  return true;
}

}  // namespace w16

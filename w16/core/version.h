#pragma once
// Version resources of executables and libraries: the VERSIONINFO block of a 16-bit NE file
// (resource type 0x8010) or a 32/64-bit PE file (type 16), found by walking the resource table
// with every offset checked against the file's size. The work is done on host paths or bytes
// (`w16::version`); the Windows-named calls below are thin wrappers.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

// The fixed part of a version block, thirteen little-endian 32-bit words. Packed, so that it
// can live at any offset of a caller's block.
#pragma pack(push, 1)
struct FixedFileInfo {
  std::uint32_t signature;  // kFixedFileInfoSignature
  std::uint32_t structureVersion;
  std::uint32_t fileVersionMS;
  std::uint32_t fileVersionLS;
  std::uint32_t productVersionMS;
  std::uint32_t productVersionLS;
  std::uint32_t fileFlagsMask;
  std::uint32_t fileFlags;
  std::uint32_t fileOS;
  std::uint32_t fileType;
  std::uint32_t fileSubtype;
  std::uint32_t fileDateMS;
  std::uint32_t fileDateLS;
};
#pragma pack(pop)
static_assert(sizeof(FixedFileInfo) == 52);
using VS_FIXEDFILEINFO = FixedFileInfo;

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

}  // namespace w16

namespace w16::version {

enum class ImageFormat { Ne, Pe32, Pe32Plus };

// The raw version resource as it is stored in the file, cut to the block's own length.
struct Resource {
  ImageFormat format = ImageFormat::Ne;
  std::vector<std::uint8_t> block;
};

// The version resource of the executable at `path` or in `image`; nothing for files that are
// not NE or PE executables, have no version resource, or whose headers or tables are damaged.
std::optional<Resource> read(const std::filesystem::path& path);
std::optional<Resource> read(std::span<const std::uint8_t> image);

// The fixed part of a version block (NE blocks carry an ANSI key and no type word, PE blocks a
// UTF-16 key); nothing when the block has none or its signature is wrong.
std::optional<FixedFileInfo> fixedFileInfo(std::span<const std::uint8_t> block);
// Where that fixed part starts inside the block.
std::optional<std::size_t> fixedFileInfoOffset(std::span<const std::uint8_t> block);

// "1.2.3.4" from the 32-bit MS and LS words.
std::string formatVersion(std::uint32_t mostSignificant, std::uint32_t leastSignificant);

}  // namespace w16::version

namespace w16 {

// The calls take DOS paths, resolved by the DOS path service.
//
// Size of the file's version block, 0 when it has none. `handle` (may be null) is set to 0.
std::uint32_t GetFileVersionInfoSize(std::string_view fileName, std::uint32_t* handle);
// Copies up to `length` bytes of the version block into `data`; false when there is none or
// `length` is below 4. A shorter copy gets its own length in the block's first word, so nothing
// reads past it.
bool GetFileVersionInfo(std::string_view fileName, std::uint32_t handle, std::uint32_t length,
                        void* data);
// Sub-block "\" (the root) of a block filled by GetFileVersionInfo: `buffer` points to its
// FixedFileInfo (inside the block) and `length` is 52. Other sub-blocks are not provided.
bool VerQueryValue(const void* block, std::string_view subBlock, const void** buffer,
                   std::uint32_t* length);

}  // namespace w16

#pragma once
// LZ expansion: files compressed in the SZDD format of the SDK's COMPRESS tool read expanded,
// any other file reads unchanged. The work is done on host paths (`w16::lz`); the Windows-named
// calls below are thin wrappers that keep open files in a handle table.
//
// An SZDD file opened as a File is expanded as it is read (SzddDecoder), with memory that does
// not grow with the file, at most up to the length its header declares. That length is the
// file's size: seeking to the end gives it, and a body that ends early reads the bytes it holds
// and then fails, so a truncated file is never mistaken for a complete one. Whole images in
// memory are expanded through libmspack (expandSzdd), which so also checks our decoder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "w16/core/files.h"
#include "w16/core/host_file.h"
#include "w16/core/result.h"
#include "w16/core/szdd_decoder.h"

namespace w16::lz {

inline constexpr std::size_t kSzddHeaderSize = 14;
inline constexpr std::uint8_t kSzddSignature[8] = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33};
inline constexpr std::uint8_t kSzddMethodA = 0x41;

struct SzddHeader {
  std::uint8_t method = kSzddMethodA;
  std::uint8_t missingCharacter = 0;  // last character of the original name; 0 when not stored
  std::uint32_t expandedLength = 0;
};

enum class HeaderKind {
  Plain,          // no SZDD signature: the file reads unchanged
  Szdd,           // a complete header with method 'A'
  UnknownMethod,  // the signature with another method byte
  Truncated,      // the signature, but fewer than 14 bytes
};

struct HeaderProbe {
  HeaderKind kind = HeaderKind::Plain;
  SzddHeader header;  // filled for Szdd and UnknownMethod
};

// Looks at the first bytes of a file (fewer than 14 are fine).
HeaderProbe probeHeader(std::span<const std::uint8_t> start);

// The 14 header bytes for `header`.
std::vector<std::uint8_t> encodeHeader(const SzddHeader& header);

// Expands a whole SZDD image held in memory (header included). The output stops at the
// header's length or where the body ends, whichever comes first. Fails for a damaged header.
Result<std::vector<std::uint8_t>> expandSzdd(std::span<const std::uint8_t> image);

// Why `open` failed; the Windows-named calls turn it into their error results.
enum class OpenFailure { CannotOpen, ReadError, UnknownMethod, Truncated };

enum class Origin { Start = 0, Current = 1, End = 2 };

// One file opened for reading, expanded when it is compressed.
class File {
 public:
  File(File&&) noexcept = default;
  File& operator=(File&&) noexcept = default;

  bool compressed() const { return header_.has_value(); }
  const std::optional<SzddHeader>& header() const { return header_; }
  // The expanded length from the header, or the plain file's size.
  std::uint64_t size() const { return size_; }
  std::uint64_t position() const { return position_; }

  // Reads at the position and advances it. Returns the number of bytes read, fewer than asked
  // at the end of the file; fails on an I/O error and when a compressed body ended before the
  // declared length (after the bytes it held have been read).
  Result<std::size_t> read(std::span<std::uint8_t> buffer);
  // Moves the position and returns it. A compressed file cannot be positioned outside
  // [0, size]; a plain file can be positioned past its end, as with ordinary files.
  Result<std::uint64_t> seek(std::int64_t offset, Origin origin);

  // Opens `path` (host path); `failure`, when given, receives the reason of a failure.
  static Result<File> open(const std::filesystem::path& path, OpenFailure* failure = nullptr);

 private:
  File() = default;

  std::optional<SzddHeader> header_;
  std::unique_ptr<SzddDecoder> decoder_;  // compressed files
  std::optional<HostFile> plain_;         // plain files
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
};

inline Result<File> open(const std::filesystem::path& path, OpenFailure* failure = nullptr) {
  return File::open(path, failure);
}

}  // namespace w16::lz

namespace w16 {

// The negative results of the LZ calls (the values of the Windows expansion library).
inline constexpr int LZERROR_BADINHANDLE = -1;
inline constexpr int LZERROR_BADOUTHANDLE = -2;
inline constexpr int LZERROR_READ = -3;
inline constexpr int LZERROR_WRITE = -4;
inline constexpr int LZERROR_GLOBALLOC = -5;
inline constexpr int LZERROR_GLOBLOCK = -6;
inline constexpr int LZERROR_BADVALUE = -7;
inline constexpr int LZERROR_UNKNOWNALG = -8;

// The calls take DOS paths, resolved by the DOS path service.
//
// Opens a file for reading. `style` carries the OpenFile flags: the access bits must be OF_READ
// (write access is refused with LZERROR_BADINHANDLE); the share modes are accepted and not
// enforced. Returns a handle (0x400 and up) or LZERROR_BADINHANDLE (a path that does not
// resolve, a missing file, a directory), LZERROR_READ (read error or truncated header),
// LZERROR_UNKNOWNALG (SZDD with another method).
HFILE LZOpenFile(std::string_view fileName, int style);
// Bytes read (fewer at the end), LZERROR_BADINHANDLE, LZERROR_BADVALUE for a negative count,
// or LZERROR_READ for an I/O error or a compressed body that ends before its declared length.
int LZRead(HFILE handle, void* buffer, int count);
// Origin 0 start, 1 current, 2 end; returns the new position or LZERROR_BADINHANDLE /
// LZERROR_BADVALUE (bad origin, a position outside the file, or one above 2^31 - 1).
long LZSeek(HFILE handle, long offset, int origin);
void LZClose(HFILE handle);

}  // namespace w16

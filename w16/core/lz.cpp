/*
 * Reads SZDD files in two ways that share one header probe. A whole image in memory goes through
 * libmspack, whose file callbacks here work on memory: one Stream supplies the compressed bytes,
 * another collects the output up to the declared length. A File on the host reads either straight
 * from the host file or through the streaming decoder, chosen once when it is opened. Its seeks
 * only record a position, which the next read acts on.
 */
#include "w16/core/lz.h"

#include <mspack.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace w16::lz {

namespace fs = std::filesystem;

namespace {

// One end of a libmspack transfer: the compressed image in memory or the expanded output (a
// vector that stops growing at a limit). libmspack names its files by strings; we hand it the
// address of one of these instead and get it back in open().
struct Stream : mspack_file {
  // Not owned: the image must outlive the transfer.
  std::span<const std::uint8_t> memory;
  std::uint64_t position = 0;

  // The output is written through a cursor into a vector sized ahead: libmspack's SZDD decoder
  // writes one byte per call, so the common case must be a compare and a store.
  std::vector<std::uint8_t>* output = nullptr;
  // Bytes of `output` that are real; the rest of the vector is space prepared ahead until
  // expandStream cuts it off.
  std::size_t written = 0;
  std::size_t outputLimit = 0;
};

Stream* asStream(mspack_file* file) { return static_cast<Stream*>(file); }

mspack_file* streamOpen(mspack_system*, const char* name, int) {
  // The name is never read as text; it is the Stream's address, cast back. libmspack must
  // therefore be given no other kind of name.
  return reinterpret_cast<Stream*>(const_cast<char*>(name));
}

// Nothing to release: the streams are local variables of the expanding functions.
void streamClose(mspack_file*) {}

int streamRead(mspack_file* file, void* buffer, int bytes) {
  Stream& stream = *asStream(file);
  // A position at or past the end, which streamSeek permits, reads as the end of the file.
  if (bytes <= 0 || stream.position >= stream.memory.size()) return 0;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(bytes),
                                                  stream.memory.size() - stream.position);
  std::memcpy(buffer, stream.memory.data() + stream.position, count);
  stream.position += count;
  return static_cast<int>(count);
}

// The slow path of streamWrite: blocks, growth and the stop at the limit. Kept out of line so that
// the one-byte path stays small.
[[gnu::noinline]] int streamWriteBlock(Stream& stream, const std::uint8_t* source, int bytes) {
  if (stream.output == nullptr || bytes < 0) return -1;
  std::vector<std::uint8_t>& output = *stream.output;
  // Cannot wrap, because `written` never passes the limit.
  const std::size_t room = stream.outputLimit - stream.written;
  const std::size_t count = std::min<std::size_t>(room, static_cast<std::size_t>(bytes));
  // Growth at least doubles, clipped to the limit: with 10000 bytes full and a limit of 20000, one
  // more byte asks for 24096 and gets 20000.
  if (stream.written + count > output.size())
    output.resize(
        std::min(stream.outputLimit, std::max(stream.written + count, output.size() * 2 + 4096)));
  if (count > 0) std::memcpy(output.data() + stream.written, source, count);
  stream.written += count;
  // At the declared length the write falls short, which makes libmspack stop decoding.
  return static_cast<int>(count);
}

int streamWrite(mspack_file* file, void* buffer, int bytes) {
  Stream& stream = *asStream(file);
  const auto* source = static_cast<const std::uint8_t*>(buffer);
  // Room in the vector also means room below the limit, since the vector is never sized beyond it.
  if (bytes == 1 && stream.output != nullptr && stream.written < stream.output->size()) {
    (*stream.output)[stream.written++] = *source;
    return 1;
  }
  return streamWriteBlock(stream, source, bytes);
}

// A start-relative seek keeps base 0. A target before the start is refused and leaves the position
// alone.
int streamSeek(mspack_file* file, off_t offset, int mode) {
  Stream& stream = *asStream(file);
  std::int64_t base = 0;
  if (mode == MSPACK_SYS_SEEK_CUR) {
    base = static_cast<std::int64_t>(stream.position);
  } else if (mode == MSPACK_SYS_SEEK_END) {
    base = static_cast<std::int64_t>(stream.memory.size());
  }
  const std::int64_t target = base + offset;
  if (target < 0) return -1;
  stream.position = static_cast<std::uint64_t>(target);
  return 0;
}

off_t streamTell(mspack_file* file) { return static_cast<off_t>(asStream(file)->position); }

void streamMessage(mspack_file*, const char*, ...) {}
void* systemAlloc(mspack_system*, std::size_t bytes) { return std::malloc(bytes); }
void systemFree(void* pointer) { std::free(pointer); }
// libmspack passes the source first, the reverse of memmove.
void systemCopy(void* source, void* destination, std::size_t bytes) {
  std::memmove(destination, source, bytes);
}

// Filled by position, so the order must follow the members of mspack_system.
mspack_system streamSystem = {streamOpen, streamClose, streamRead,    streamWrite,
                              streamSeek, streamTell,  streamMessage, systemAlloc,
                              systemFree, systemCopy,  nullptr};

// Frees the handle on every way out of expandStream, including the early error returns.
struct Decompressor {
  msszdd_decompressor* handle = mspack_create_szdd_decompressor(&streamSystem);
  ~Decompressor() {
    if (handle != nullptr) mspack_destroy_szdd_decompressor(handle);
  }
};

// Assembled byte by byte, so neither the host's byte order nor alignment matters: 00 10 00 00
// gives 4096.
std::uint32_t readLittle32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Expands the body behind a complete 'A' header read through `input`. `compressedSize` only
// sizes the first allocation: a body expands at most about nine times.
Result<std::vector<std::uint8_t>> expandStream(Stream& input, const SzddHeader& header,
                                               std::uint64_t compressedSize) {
  // The declared length alone must not decide the allocation: a 100-byte image that claims 4 GB
  // starts with 100 * 9 + 4096 = 4996 bytes.
  std::vector<std::uint8_t> output(static_cast<std::size_t>(
      std::min<std::uint64_t>(header.expandedLength, compressedSize * 9 + 4096)));
  Stream sink;
  sink.output = &output;
  sink.outputLimit = header.expandedLength;

  Decompressor decompressor;
  if (decompressor.handle == nullptr) return Error{"cannot create the SZDD decompressor"};
  // libmspack parses the header again itself, so `input` must still stand at the first byte of the
  // image.
  msszddd_header* opened =
      decompressor.handle->open(decompressor.handle, reinterpret_cast<const char*>(&input));
  if (opened == nullptr) return Error{"damaged SZDD header"};
  const int result = decompressor.handle->extract(decompressor.handle, opened,
                                                  reinterpret_cast<const char*>(&sink));
  // The opened header goes back before the decompressor that made it is destroyed at return.
  decompressor.handle->close(decompressor.handle, opened);
  // Any other complaint of the decoder means the body is damaged: what it produced stands, and
  // reading past it fails because it is shorter than the declared length.
  (void)result;
  output.resize(sink.written);
  return output;
}

}  // namespace

HeaderProbe probeHeader(std::span<const std::uint8_t> start) {
  HeaderProbe probe;
  const std::size_t signatureSize = sizeof kSzddSignature;
  const std::size_t compared = std::min(start.size(), signatureSize);
  // Fewer than eight bytes cannot hold the signature, so such a file counts as plain even if they
  // match its beginning; 8 to 13 matching bytes are a truncated header.
  if (compared < signatureSize ||
      !std::equal(start.begin(), start.begin() + compared, kSzddSignature))
    return probe;
  if (start.size() < kSzddHeaderSize) {
    probe.kind = HeaderKind::Truncated;
    return probe;
  }
  probe.header.method = start[8];
  probe.header.missingCharacter = start[9];
  probe.header.expandedLength = readLittle32(start.data() + 10);
  probe.kind = probe.header.method == kSzddMethodA ? HeaderKind::Szdd : HeaderKind::UnknownMethod;
  return probe;
}

std::vector<std::uint8_t> encodeHeader(const SzddHeader& header) {
  std::vector<std::uint8_t> bytes(std::begin(kSzddSignature), std::end(kSzddSignature));
  bytes.push_back(header.method);
  bytes.push_back(header.missingCharacter);
  // Lowest byte first, the inverse of readLittle32.
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>(header.expandedLength >> shift));
  return bytes;
}

Result<std::vector<std::uint8_t>> expandSzdd(std::span<const std::uint8_t> image) {
  const HeaderProbe probe = probeHeader(image);
  switch (probe.kind) {
    case HeaderKind::Plain:
      return Error{"not an SZDD file"};
    case HeaderKind::Truncated:
      return Error{"truncated SZDD header"};
    case HeaderKind::UnknownMethod:
      return Error{"unknown SZDD compression method"};
    case HeaderKind::Szdd:
      break;
  }
  Stream input;
  input.memory = image;
  return expandStream(input, probe.header, image.size());
}

// `failure` is written only when opening fails; on success the caller's value stays as it was.
Result<File> File::open(const fs::path& path, OpenFailure* failure) {
  auto fail = [failure, &path](OpenFailure reason, const std::string& text) -> Result<File> {
    if (failure != nullptr) *failure = reason;
    return Error{path.string() + ": " + text};
  };
  auto host = HostFile::open(path);
  if (!host) {
    if (failure != nullptr) *failure = OpenFailure::CannotOpen;
    return Error{host.error()};
  }
  std::uint8_t start[kSzddHeaderSize];
  const auto got = host->readAt(0, start);
  if (!got) return fail(OpenFailure::ReadError, got.error());
  // Only the bytes actually read are probed, so a file shorter than a header is judged by what it
  // holds.
  const HeaderProbe probe = probeHeader({start, *got});

  File file;
  switch (probe.kind) {
    case HeaderKind::Truncated:
      return fail(OpenFailure::Truncated, "truncated SZDD header");
    case HeaderKind::UnknownMethod:
      return fail(OpenFailure::UnknownMethod, "unknown SZDD compression method");
    case HeaderKind::Plain:
      // The size is taken before the next line moves the host file away.
      file.size_ = host->size();
      file.plain_ = std::move(host.value());
      return file;
    case HeaderKind::Szdd:
      break;
  }
  file.header_ = probe.header;
  file.size_ = probe.header.expandedLength;
  file.decoder_ = std::make_unique<SzddDecoder>(std::move(host.value()), kSzddHeaderSize,
                                                probe.header.expandedLength);
  return file;
}

Result<std::size_t> File::read(std::span<std::uint8_t> buffer) {
  if (plain_) {
    const auto got = plain_->readAt(position_, buffer);
    if (got) position_ += *got;
    return got;
  }
  // The end is answered here, without asking the decoder to move or expand.
  if (position_ >= size_ || buffer.empty()) return std::size_t{0};
  // Seeks only move the position; the decoder follows when bytes are wanted there.
  if (decoder_->position() != position_) {
    const auto moved = decoder_->seek(position_);
    if (!moved) return Error{moved.error()};
  }
  // A failed read leaves position_ alone; the next call compares it with the decoder's position
  // again.
  const auto got = decoder_->read(buffer);
  if (got) position_ += *got;
  return got;
}

Result<std::uint64_t> File::seek(std::int64_t offset, Origin origin) {
  std::int64_t base = 0;
  switch (origin) {
    case Origin::Start:
      base = 0;
      break;
    case Origin::Current:
      base = static_cast<std::int64_t>(position_);
      break;
    case Origin::End:
      base = static_cast<std::int64_t>(size_);
      break;
  }
  std::int64_t target = 0;
  // Every check comes before position_ is set, so a refused seek changes nothing. The addition is
  // tested for overflow because `offset` may be any 64-bit value.
  if (__builtin_add_overflow(base, offset, &target) || target < 0)
    return Error{"position before the start of the file"};
  if (compressed() && static_cast<std::uint64_t>(target) > size_)
    return Error{"position past the end of the file"};
  position_ = static_cast<std::uint64_t>(target);
  return position_;
}

}  // namespace w16::lz

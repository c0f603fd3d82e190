/*
 * Converts a configuration record and its characteristic table to and from the bytes of a document
 * file. A small writer appends little-endian values to a buffer, and a small reader takes them
 * back with bounds checks and a failure state that sticks. The file has no field tags, so writing
 * and reading must go through the fields in the same order and widths.
 */
#include "kvtx/shell/document_format.h"

#include <bit>
#include <optional>

namespace kvtx {
namespace {

constexpr int kSavedTableValues = CharacteristicTable::kValueCount - 1;

// Values are split by shifts, so the byte order does not depend on the host: 0x12345678 becomes 78
// 56 34 12.
class ArchiveWriter {
 public:
  void byte(std::uint8_t value) { bytes_.push_back(value); }
  void word(std::uint16_t value) {
    byte(static_cast<std::uint8_t>(value));
    byte(static_cast<std::uint8_t>(value >> 8));
  }
  void dword(std::uint32_t value) {
    word(static_cast<std::uint16_t>(value));
    word(static_cast<std::uint16_t>(value >> 16));
  }
  void int32(std::int32_t value) { dword(static_cast<std::uint32_t>(value)); }
  void real(float value) { dword(std::bit_cast<std::uint32_t>(value)); }
  void text(const std::string& value) {
    const std::size_t length = value.size();
    // 0xFF marks a longer length form, so a length of 255 cannot use the single byte. 254 is
    // written as FE, 255 as FF FF 00, and 65535 as FF FF FF FF FF 00 00.
    if (length < 0xFF) {
      byte(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFF) {
      byte(0xFF);
      word(static_cast<std::uint16_t>(length));
    } else {
      byte(0xFF);
      word(0xFFFF);
      dword(static_cast<std::uint32_t>(length));
    }
    bytes_.insert(bytes_.end(), value.begin(), value.end());
  }
  // Moves the buffer out, so the writer is finished after this call.
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Every read is checked against the end; once a read fails the reader stays failed.
class ArchiveReader {
 public:
  explicit ArchiveReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }

  // A failed read returns 0, which callers can tell from a real zero only through ok().
  std::uint8_t byte() {
    if (!has(1)) return 0;
    return bytes_[position_++];
  }
  std::uint16_t word() {
    if (!has(2)) return 0;
    const std::uint16_t low = bytes_[position_];
    const std::uint16_t high = bytes_[position_ + 1];
    position_ += 2;
    return static_cast<std::uint16_t>(low | (high << 8));
  }
  std::uint32_t dword() {
    // Two statements fix the order, low word first; within one expression the order of the two
    // calls would be unspecified.
    const std::uint32_t low = word();
    const std::uint32_t high = word();
    return low | (high << 16);
  }
  std::int32_t int32() { return static_cast<std::int32_t>(dword()); }
  // Consumes all four bytes but keeps the low 16 bits with their sign: 0x0001FFFF gives -1.
  std::int16_t lowHalf() { return static_cast<std::int16_t>(dword() & 0xFFFF); }
  float real() { return std::bit_cast<float>(dword()); }
  std::string text() {
    std::size_t length = byte();
    if (length == 0xFF) {
      length = word();
      if (length == 0xFFFF) length = dword();
    }
    // The length is checked before the string is built, so a damaged length cannot cause a huge
    // allocation.
    if (!has(length)) return {};
    std::string value(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    return value;
  }

 private:
  bool has(std::size_t count) {
    // The position never passes the end, so the subtraction cannot wrap, and comparing the
    // remainder avoids an overflow of position plus count.
    if (ok_ && bytes_.size() - position_ >= count) return true;
    ok_ = false;
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace

// A field added or moved here needs the same change in readDocument, and shifts everything after
// it in existing files.
std::vector<std::uint8_t> writeDocument(const TransmitterConfig& config,
                                        const CharacteristicTable& table) {
  ArchiveWriter out;
  out.text(config.modelName);
  out.int32(config.sensorType);
  out.real(config.rangeMin);
  out.real(config.rangeMax);
  out.real(config.threshold);
  out.real(config.hysteresis);
  out.int32(config.thresholdDirection);
  out.int32(config.filterTime);
  out.int32(config.filterOrder);
  out.int32(config.breakSignalling);
  out.int32(config.thresholdActive);
  out.dword(config.serialNumber);
  out.int32(table.pointCount);
  for (int i = 0; i < kSavedTableValues; ++i) out.real(table.values[i]);
  return out.take();
}

w16::Status readDocument(std::span<const std::uint8_t> bytes, TransmitterConfig& config,
                         CharacteristicTable& table) {
  TransmitterConfig newConfig = config;
  CharacteristicTable newTable = table;
  ArchiveReader in(bytes);
  newConfig.modelName = in.text();
  newConfig.sensorType = in.int32();
  newConfig.rangeMin = in.real();
  newConfig.rangeMax = in.real();
  newConfig.threshold = in.real();
  newConfig.hysteresis = in.real();
  newConfig.thresholdDirection = in.int32();
  newConfig.filterTime = in.int32();
  newConfig.filterOrder = in.lowHalf();
  newConfig.breakSignalling = in.lowHalf();
  newConfig.thresholdActive = in.lowHalf();
  newConfig.serialNumber = in.dword();
  newTable.pointCount = in.lowHalf();
  for (int i = 0; i < kSavedTableValues; ++i) newTable.values[i] = in.real();
  // One check after the last read is enough, because a failure anywhere sticks and the zeros read
  // after it stay in the copies.
  if (!in.ok()) return w16::Error{kDocumentFormatError};
  config = std::move(newConfig);
  table = newTable;
  return w16::success();
}

}  // namespace kvtx

/*
 * Finds HART and MODBUS RTU frames in raw bytes, checks their checksums and reads out the numbers
 * they carry. splitFrames walks a stream and calls decodeFrame at the current position; a hit is
 * skipped as a whole, a miss is either one byte of noise or, if mayBecomeFrame says so, the
 * undecided end of the stream. HART lengths come from the delimiter and byte count, MODBUS lengths
 * from candidate layouts that the CRC chooses between. frameValues works afterwards from the
 * offsets in the DecodedFrame. No state is kept between calls.
 */
#include "kvtx/link/frame_decoder.h"

#include <bit>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/modbus_frame.h"

namespace kvtx {

namespace {

constexpr std::size_t kLongestModbusFrame = 256;
// A HART frame heard among other bytes starts with at least this much preamble.
constexpr std::size_t kHeardPreamble = 2;
constexpr std::size_t kUnknown = 0;  // a layout whose length needs bytes not there yet

// ---------------------------------------------------------------------------------------------
// HART

bool hartDelimiter(std::uint8_t delimiter) {
  // Bits 0 to 2 give the kind of frame: 1 burst, 2 request, 6 reply. Bit 7 marks a long address
  // and is left out of both tests, while bits 3 to 6 must be zero, so 0x86 passes and 0x0E does
  // not.
  const std::uint8_t kind = delimiter & 0x07;
  return (delimiter & 0x78) == 0 && (kind == 0x01 || kind == 0x02 || kind == 0x06);
}

struct HartLayout {
  std::size_t preamble = 0;
  std::size_t addressLength = 1;
  std::optional<std::size_t> length;  // nothing: not known yet
};

// The layout of a HART frame at the start of `bytes`, or nothing when none can start there.
std::optional<HartLayout> hartLayout(std::span<const std::uint8_t> bytes) {
  HartLayout layout;
  while (layout.preamble < bytes.size() && bytes[layout.preamble] == 0xFF) ++layout.preamble;
  // All 0xFF up to here: length stays empty, which means more bytes are needed, whereas nullopt
  // rules a frame out.
  if (layout.preamble == bytes.size()) return layout;  // a preamble so far
  const std::uint8_t delimiter = bytes[layout.preamble];
  if (!hartDelimiter(delimiter)) return std::nullopt;
  layout.addressLength = (delimiter & 0x80) != 0 ? 5 : 1;
  // Position of the byte count, behind delimiter, address and command. With 10 preamble bytes, a
  // short address and no data it is 13, and the length is 13 + 1 + 0 + 1 = 15.
  const std::size_t countAt = layout.preamble + 1 + layout.addressLength + 1;
  if (countAt < bytes.size()) layout.length = countAt + 1 + bytes[countAt] + 1;
  return layout;
}

std::optional<DecodedFrame> decodeHart(std::span<const std::uint8_t> bytes, FrameRole role) {
  const auto layout = hartLayout(bytes);
  if (!layout || !layout->length || *layout->length > bytes.size()) return std::nullopt;
  // On a line others talk on, a delimiter value may be ordinary data, so a preamble is demanded;
  // with a known role a frame may start right at its delimiter.
  if (role == FrameRole::Either && layout->preamble < kHeardPreamble) return std::nullopt;
  DecodedFrame frame;
  frame.protocol = FrameProtocol::Hart;
  frame.preamble = layout->preamble;
  frame.length = *layout->length;
  const std::uint8_t delimiter = bytes[frame.preamble];
  // Burst frames count as replies, so they are refused for FrameRole::Request and accepted for
  // FrameRole::Reply.
  frame.reply = (delimiter & 0x07) != 0x02;
  frame.burst = (delimiter & 0x07) == 0x01;
  if ((role == FrameRole::Request && frame.reply) || (role == FrameRole::Reply && !frame.reply))
    return std::nullopt;
  frame.longAddress = layout->addressLength == 5;
  const std::size_t addressAt = frame.preamble + 1;
  frame.address = bytes[addressAt + layout->addressLength - 1];
  frame.command = bytes[addressAt + layout->addressLength];
  frame.byteCount = bytes[addressAt + layout->addressLength + 1];
  frame.dataOffset = addressAt + layout->addressLength + 2;
  frame.dataLength = frame.byteCount;
  // The byte count includes the two status bytes: a reply with count 7 has 5 bytes of data. A
  // reply with a count below 2 gets no status, and what it has stays data.
  if (frame.reply && frame.byteCount >= 2) {
    frame.status1 = bytes[frame.dataOffset];
    frame.status2 = bytes[frame.dataOffset + 1];
    frame.dataOffset += 2;
    frame.dataLength -= 2;
  }
  frame.checksum = bytes[frame.length - 1];
  frame.expected = hartChecksum(bytes, frame.length - 1);
  frame.checksumOk = frame.checksum == frame.expected;
  return frame;
}

// ---------------------------------------------------------------------------------------------
// MODBUS RTU

bool writesBlock(std::uint8_t function) {
  return function == 15 || function == 16 || function == 0x74;
}

// The lengths the layouts of the frame's function give (kUnknown: its header is not all there).
std::vector<std::pair<std::size_t, bool>> modbusLayouts(std::span<const std::uint8_t> bytes,
                                                        FrameRole role) {
  std::vector<std::pair<std::size_t, bool>> layouts;  // length, reply
  if (bytes.size() < 2) return {{kUnknown, false}};
  const std::uint8_t function = bytes[1];
  const bool requests = role != FrameRole::Reply;
  const bool replies = role != FrameRole::Request;
  if ((function & 0x80) != 0) {
    if (replies) layouts.push_back({5, true});
    return layouts;
  }
  if (requests) {
    if (function >= 1 && function <= 6) layouts.push_back({8, false});
    // Address, function, start, count, byte count and CRC take 9 bytes besides the data. Writing
    // two registers with function 16 has 4 in bytes[6] and gives 13.
    if (writesBlock(function))
      layouts.push_back({bytes.size() > 6 ? 9u + bytes[6] : kUnknown, false});
    if (function == 0x88 || function == 0x89) layouts.push_back({4, false});
    if (function == 0x91 || function == 0x92) layouts.push_back({8, false});
  }
  if (replies) {
    // Address, function, byte count and CRC surround the data, so a count of 4 gives 9.
    if (function >= 1 && function <= 4)
      layouts.push_back({bytes.size() > 2 ? 5u + bytes[2] : kUnknown, true});
    if (function == 5 || function == 6 || writesBlock(function) || function == 0x88 ||
        function == 0x89 || function == 0x91 || function == 0x92)
      layouts.push_back({8, true});
  }
  return layouts;
}

// Needs a length of at least 4 and at most bytes.size(), which decodeModbus checks first; a
// smaller one would make length - 4 wrap around.
DecodedFrame modbusFrame(std::span<const std::uint8_t> bytes, std::size_t length, bool reply) {
  DecodedFrame frame;
  frame.protocol = FrameProtocol::Modbus;
  frame.length = length;
  frame.reply = reply;
  frame.address = bytes[0];
  frame.command = bytes[1];
  frame.byteCount = length - 4;
  frame.dataOffset = 2;
  frame.dataLength = length - 4;
  if ((frame.command & 0x80) != 0) frame.exception = bytes[2];
  const std::uint16_t crc = modbusCrc16(bytes, length - 2);
  frame.expected = crc;
  frame.checksum = static_cast<std::uint16_t>((bytes[length - 2] << 8) | bytes[length - 1]);
  frame.checksumOk = frame.checksum == frame.expected;
  return frame;
}

std::optional<DecodedFrame> decodeModbus(std::span<const std::uint8_t> bytes, FrameRole role) {
  if (bytes.size() < 4) return std::nullopt;
  std::optional<DecodedFrame> fitting;
  // Requests are listed before replies, so when both layouts have the same length, as for function
  // 6, a match with FrameRole::Either is reported as a request.
  for (const auto& [length, reply] : modbusLayouts(bytes, role)) {
    if (length == kUnknown || length < 4 || length > bytes.size()) continue;
    DecodedFrame frame = modbusFrame(bytes, length, reply);
    if (frame.checksumOk) return frame;
    if (!fitting) fitting = frame;
  }
  if (role == FrameRole::Either) return std::nullopt;
  return fitting;
}

// Whether bytes that are no frame yet may still become one as more arrive.
bool mayBecomeFrame(std::span<const std::uint8_t> bytes, FrameProtocol protocol) {
  if (protocol == FrameProtocol::Hart) {
    const auto layout = hartLayout(bytes);
    if (!layout) return false;
    // Even a single trailing 0xFF is kept as a possible preamble; once a delimiter has come, two
    // preamble bytes are needed, as in decodeHart for FrameRole::Either.
    if (layout->preamble == bytes.size()) return true;
    return layout->preamble >= kHeardPreamble &&
           (!layout->length || *layout->length > bytes.size());
  }
  // Lengths above 256 are not waited for: a read reply with count 251 gives 256 and is awaited,
  // count 252 gives 257 and is not.
  for (const auto& [length, reply] : modbusLayouts(bytes, FrameRole::Either))
    if (length == kUnknown || (length > bytes.size() && length <= kLongestModbusFrame)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Values

double ieeeAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Most significant byte first: 41 20 00 00 becomes 10.0. The caller checks that four bytes are
  // there.
  const std::uint32_t bits = (static_cast<std::uint32_t>(bytes[at]) << 24) |
                             (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
                             (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
  return std::bit_cast<float>(bits);
}

struct ValueAt {
  FrameField field;
  std::size_t offset;  // in the data
  enum Kind { Byte, Float, Id24 } kind;
};

// The fields of the HART commands the configurator uses, by command and direction.
std::vector<ValueAt> hartFields(std::uint8_t command, bool reply) {
  using F = FrameField;
  // Offsets count from the first byte after a reply's status bytes, or after a request's byte
  // count. The device id of command 0 at 9 is thus byte 21 of a reply after readFrame, where data
  // starts at 12. Commands listed without a test of reply have the same layout in both directions.
  switch (command) {
    case 0:
      if (reply)
        return {{F::SoftwareRevision, 6, ValueAt::Byte},
                {F::HardwareRevision, 7, ValueAt::Byte},
                {F::DeviceId, 9, ValueAt::Id24}};
      return {};
    case 1:
      if (reply) return {{F::UnitCode, 0, ValueAt::Byte}, {F::PrimaryValue, 1, ValueAt::Float}};
      return {};
    case 2:
      if (reply)
        return {{F::LoopCurrent, 0, ValueAt::Float}, {F::PercentOfRange, 4, ValueAt::Float}};
      return {};
    case 6:
      return {{F::PollingAddress, 0, ValueAt::Byte}};
    case 15:
      if (reply)
        return {{F::UnitCode, 2, ValueAt::Byte},
                {F::UpperRange, 3, ValueAt::Float},
                {F::LowerRange, 7, ValueAt::Float}};
      return {};
    case 35:
      return {{F::UnitCode, 0, ValueAt::Byte},
              {F::UpperRange, 1, ValueAt::Float},
              {F::LowerRange, 5, ValueAt::Float}};
    case 147:
      return {{F::SensorByte, 0, ValueAt::Byte}};
    case 200:
      return {{F::ThresholdMode, 0, ValueAt::Byte},
              {F::Threshold, 1, ValueAt::Float},
              {F::SwitchBackPoint, 5, ValueAt::Float}};
    case 201:
      return {{F::FilterOrder, 0, ValueAt::Byte},
              {F::FilterTimeCode, 1, ValueAt::Byte},
              {F::Delta, 2, ValueAt::Byte}};
    case 202:
      if (reply)
        return {{F::UnitCode, 0, ValueAt::Byte}, {F::InternalTemperature, 1, ValueAt::Float}};
      return {};
    default:
      return {};
  }
}

std::vector<FrameValue> hartValues(const DecodedFrame& frame, std::span<const std::uint8_t> bytes) {
  std::vector<FrameValue> values;
  const auto data = bytes.subspan(frame.dataOffset, frame.dataLength);
  for (const ValueAt& at : hartFields(frame.command, frame.reply)) {
    const std::size_t size = at.kind == ValueAt::Byte ? 1 : at.kind == ValueAt::Float ? 4 : 3;
    // Skips just the field that does not fit. A read request for command 200 has no data and gives
    // no values; five data bytes of command 35 give the unit code and the upper range, as 1 + 4 =
    // 5, but not the lower one.
    if (at.offset + size > data.size()) continue;
    if (at.kind == ValueAt::Float)
      values.push_back({at.field, ieeeAt(data, at.offset), true});
    else if (at.kind == ValueAt::Id24)
      values.push_back(
          {at.field, static_cast<double>((data[at.offset] << 16) | (data[at.offset + 1] << 8) |
                                         data[at.offset + 2])});
    else
      values.push_back({at.field, static_cast<double>(data[at.offset])});
  }
  return values;
}

std::vector<FrameValue> modbusValues(const DecodedFrame& frame,
                                     std::span<const std::uint8_t> bytes) {
  using F = FrameField;
  std::vector<FrameValue> values;
  // Tests for presence, not value, so an exception code of 0 ends here too.
  if (frame.exception) return values;
  const auto word = [&](std::size_t at) {
    return static_cast<double>((bytes[at] << 8) | bytes[at + 1]);
  };
  const std::uint8_t function = frame.command;
  if (!frame.reply && function >= 1 && function <= 6) {
    values.push_back({F::StartRegister, word(2)});
    values.push_back({function <= 4 ? F::RegisterCount : F::RegisterValue, word(4)});
  } else if (!frame.reply && writesBlock(function)) {
    values.push_back({F::StartRegister, word(2)});
    values.push_back({F::RegisterCount, word(4)});
  } else if (frame.reply && function >= 1 && function <= 4) {
    // This counts data bytes: with 4, the loop below reads the words at 3 and 5 and stops before
    // the CRC at 7.
    values.push_back({F::ByteCount, static_cast<double>(bytes[2])});
    // Registers (3, 4) come as words after the count; coils and inputs (1, 2) as bits.
    if (function >= 3)
      for (std::size_t at = 3; at + 1 < 3u + bytes[2]; at += 2)
        values.push_back({F::RegisterWord, word(at)});
  } else if (frame.reply && (function == 5 || function == 6 || writesBlock(function))) {
    values.push_back({F::StartRegister, word(2)});
    values.push_back({writesBlock(function) ? F::RegisterCount : F::RegisterValue, word(4)});
  }
  return values;
}

}  // namespace

std::optional<DecodedFrame> decodeFrame(std::span<const std::uint8_t> bytes, FrameProtocol protocol,
                                        FrameRole role) {
  return protocol == FrameProtocol::Hart ? decodeHart(bytes, role) : decodeModbus(bytes, role);
}

std::vector<FrameValue> frameValues(const DecodedFrame& frame,
                                    std::span<const std::uint8_t> bytes) {
  // The offsets are relative to the frame's start, so a frame from splitFrames needs the stream
  // from that frame's offset on.
  if (frame.length > bytes.size()) return {};
  return frame.protocol == FrameProtocol::Hart ? hartValues(frame, bytes)
                                               : modbusValues(frame, bytes);
}

SplitStream splitFrames(std::span<const std::uint8_t> bytes, FrameProtocol protocol,
                        FrameRole role) {
  SplitStream split;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto rest = bytes.subspan(at);
    if (auto frame = decodeFrame(rest, protocol, role)) {
      split.frames.emplace_back(at, *frame);
      at += frame->length;
      continue;
    }
    // A later read may complete these bytes, so they are neither frame nor noise; a caller can
    // pass them again with the new bytes appended.
    if (mayBecomeFrame(rest, protocol)) break;
    ++split.noise;
    // One byte at a time, so a frame right behind stray bytes is still found: 00 before a complete
    // HART frame gives noise 1 and a frame at offset 1.
    ++at;
  }
  split.rest = at;
  return split;
}

}  // namespace kvtx

#pragma once
// Frames as they were on the line, taken apart for the people who read the log: a HART frame
// (preamble, delimiter, short or long address, command, byte count, status bytes of a reply,
// data, checksum) or a MODBUS RTU frame (address, function, the fields of its request or reply
// layout, CRC), with the checksum's verdict and the values of the commands the configurator uses.
// Pure functions over byte spans; the names and texts are the program's (kvtx/shell/frame_text.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kvtx {

enum class FrameProtocol { Hart, Modbus };
// What the frame is known to be: a request (sent by the configurator), a reply (received), or
// either (heard on a line others talk on).
enum class FrameRole { Request, Reply, Either };

struct DecodedFrame {
  FrameProtocol protocol = FrameProtocol::Hart;
  std::size_t length = 0;     // from the start of the bytes given, preamble included
  std::size_t preamble = 0;   // leading 0xFF (HART)
  bool reply = false;         // HART: a field device's delimiter; MODBUS: a reply layout
  bool burst = false;         // HART burst frame
  bool longAddress = false;   // HART: five address bytes
  std::uint8_t address = 0;   // HART: the (last) address byte, master bit included; MODBUS: slave
  std::uint8_t command = 0;   // HART command, MODBUS function (bit 7: an exception)
  std::size_t byteCount = 0;  // HART byte count; MODBUS bytes between function and CRC
  std::optional<std::uint8_t> status1;  // HART replies
  std::optional<std::uint8_t> status2;
  std::optional<std::uint8_t> exception;  // MODBUS exception code
  std::size_t dataOffset = 0;  // HART: after the status bytes; MODBUS: after the function
  std::size_t dataLength = 0;
  bool checksumOk = false;
  std::uint16_t checksum = 0;  // as received (MODBUS: the two CRC bytes in frame order)
  std::uint16_t expected = 0;
};

// The frame at the start of `bytes`, or nothing when no complete frame of `protocol` starts
// there. A HART frame is found by its delimiter and byte count, whatever its checksum. A MODBUS
// frame is found by the layouts of its function: the one whose CRC matches; for a known role a
// frame of the first layout that fits is taken when none matches (its CRC then is wrong), for
// FrameRole::Either only a matching CRC counts.
std::optional<DecodedFrame> decodeFrame(std::span<const std::uint8_t> bytes, FrameProtocol protocol,
                                        FrameRole role);

// The values a frame carries, for the commands and functions the configurator uses.
enum class FrameField {
  UnitCode,
  PrimaryValue,
  LoopCurrent,
  PercentOfRange,
  InternalTemperature,
  UpperRange,
  LowerRange,
  PollingAddress,
  SensorByte,
  ThresholdMode,
  Threshold,
  SwitchBackPoint,
  FilterOrder,
  FilterTimeCode,
  Delta,
  DeviceId,
  SoftwareRevision,
  HardwareRevision,
  StartRegister,
  RegisterCount,
  RegisterValue,
  ByteCount,
  RegisterWord,  // one word of a read reply, in the order of the registers
};

struct FrameValue {
  FrameField field;
  double value;
  bool isFloat = false;
};

std::vector<FrameValue> frameValues(const DecodedFrame& frame, std::span<const std::uint8_t> bytes);

// The frames in a stream of bytes heard on the line, in order, with the bytes between them that
// belong to no frame. `complete` is false when the stream ends inside what may become a frame;
// its bytes from `rest` on are then not counted as noise yet.
struct SplitStream {
  std::vector<std::pair<std::size_t, DecodedFrame>> frames;  // offset, frame
  std::size_t noise = 0;
  std::size_t rest = 0;  // where what is still undecided begins
};
// With a known role the frames are those of that role, a MODBUS frame with a wrong CRC included.
SplitStream splitFrames(std::span<const std::uint8_t> bytes, FrameProtocol protocol,
                        FrameRole role = FrameRole::Either);

}  // namespace kvtx

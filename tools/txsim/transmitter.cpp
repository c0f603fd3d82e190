/*
 * Simulates a field transmitter that answers HART short frames, MODBUS RTU frames and memory
 * read-out letters. Settings are decoded from the EEPROM bytes on each use, so a stored change
 * acts on the next calculation without a refresh step. A HART frame goes from answerHart through
 * runHartCommand to hartReply; a MODBUS frame goes through answerModbus, which reads and writes
 * registers and borrows two HART commands. RAM pages are not stored: ram0 and ram1 build them on
 * demand, and plain MODBUS register writes lie over them in ramOverlay_. fixedOutput_ and
 * pollingAddress_ are shared by both protocols.
 */
#include "tools/txsim/transmitter.h"

#include <algorithm>
#include <cmath>

#include "tools/txsim/wire.h"

namespace txsim {

namespace {

// EEPROM low page (newer layout, as the memory view decodes it).
constexpr std::size_t kRangeMax = 0;
constexpr std::size_t kRangeMin = 4;
constexpr std::size_t kSensor = 8;
constexpr std::size_t kFlags = 9;
// The filter order, the filter time and delta must stay adjacent at 12, 13 and 14, because command
// 201 copies them as one block of three bytes; kConstant has no such tie.
constexpr std::size_t kConstant = 10;
// The sensor-count field of a KVTX (bits 5-4 of its HART sensor byte), kept apart from the
// sensor code so that a MODBUS write of register 8, which carries the code alone, leaves it.
constexpr std::size_t kSensorCount = 11;
constexpr std::size_t kFilterOrder = 12;
constexpr std::size_t kFilterTime = 13;
constexpr std::size_t kDelta = 14;
constexpr std::size_t kThreshold = 16;
constexpr std::size_t kSwitchBack = 20;
constexpr std::size_t kCy0Current = 24;
constexpr std::size_t kCysCurrent = 28;
constexpr std::size_t kCal0Resistance = 32;
constexpr std::size_t kCalsResistance = 36;
constexpr std::size_t kTrimmer = 40;
constexpr std::size_t kCompensation = 56;
constexpr std::size_t kAddress = 60;
constexpr std::size_t kCy0Voltage = 64;
constexpr std::size_t kCysVoltage = 68;
constexpr std::size_t kCal0Voltage = 88;
constexpr std::size_t kCalsVoltage = 92;
constexpr std::size_t kOutputKind = 124;
constexpr std::size_t kLineSettings = 126;
// The half-open range 24 to 95 is copied as one block, to the high page by the constructor and
// back by command 139. Besides the calibration points it spans the trim, the compensation and the
// address byte.
constexpr std::size_t kCalibrationFirst = 24;
constexpr std::size_t kCalibrationEnd = 96;
// EEPROM high page.
constexpr std::size_t kSensorSerial = 0;

constexpr std::uint16_t kModeFixedOutput = 0x08;
constexpr float kCalibrationStartOutput = 12.0f;

constexpr std::uint8_t kFlagBreak = 0x10;
constexpr std::uint8_t kFlagThreshold = 0x04;
// Only has meaning together with kFlagThreshold: command 200 reports 0 while the threshold bit is
// clear, whatever this bit holds.
constexpr std::uint8_t kFlagMax = 0x01;

constexpr std::uint8_t kResponseOk = 0;
constexpr std::uint8_t kResponseInvalidSelection = 2;
constexpr std::uint8_t kResponseTooFewBytes = 5;
constexpr std::uint8_t kResponseNotImplemented = 64;
// Bit 7 marks this as a communication error rather than a command's response code; hartReply tests
// that bit and then sends 0 as the second status byte.
constexpr std::uint8_t kChecksumError = 0x88;

struct SensorLimits {
  float lowest;
  float highest;
  float span;
};

// Codes 10 to 15 have no row of their own and share the default of 0 to 100. The limits are only
// reported by command 14; range writes are not checked against them.
SensorLimits limitsOf(std::int32_t code) {
  switch (code) {
    case 0:
      return {10, 400, 10};
    case 1:
      return {-200, 850, 10};
    case 2:
      return {-60, 200, 10};
    case 3:
      return {-20, 90, 0};
    case 4:
      return {-250, 1350, 50};
    case 5:
      return {-200, 1200, 50};
    case 6:
      return {-50, 1750, 200};
    case 7:
      return {220, 1820, 200};
    case 8:
      return {-200, 1300, 100};
    case 9:
      return {-260, 400, 50};
    default:
      return {0, 100, 0};
  }
}

// Reads two bytes, high byte first: 0x01, 0x2C gives 300. There is no bounds check, so the caller
// must have checked the frame's length.
std::uint16_t word(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

// A device id or serial number: three bytes, most significant first.
std::array<std::uint8_t, 3> idBytes(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value)};
}

void appendId(std::vector<std::uint8_t>& out, std::uint32_t value) {
  const auto bytes = idBytes(value);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void appendFloat(std::vector<std::uint8_t>& out, float value) {
  const Float4 bytes = ieeeBytes(value);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// A length of 3 keeps the first three of the four bytes and drops the last, which is how the older
// RAM layout packs its numbers three addresses apart.
void putExponentFirst(Page& page, std::size_t offset, float value, std::size_t length = 4) {
  const Float4 bytes = exponentFirstBytes(value);
  std::copy_n(bytes.begin(), length, page.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Bit 3 of the hardware revision selects the layout of RAM 0 alone; the EEPROM pages and RAM 1 are
// laid out alike for both.
bool olderLayout(const ModelIdentity& model) { return (model.hardwareRevision & 0x08) != 0; }

}  // namespace

// The bits come back already in their place in the sensor byte, ready for
// TransmitterSetup::outputKind: "4-20mA" gives 0x10, while Transmitter::outputKind() later returns
// the same setting shifted down, as 1. The text must match exactly, case included.
std::optional<std::uint8_t> outputKindBits(std::string_view kind) {
  constexpr std::pair<std::string_view, std::uint8_t> kKinds[] = {
      {"0-20mA", 0x00}, {"4-20mA", 0x10}, {"0-5mA", 0x20}, {"0-10V", 0x40}};
  for (const auto& [name, bits] : kKinds)
    if (name == kind) return bits;
  return std::nullopt;
}

// Out-of-range setup values are cut to fit and not refused: the address to 7 bits, both serial
// numbers to the 24 bits that idBytes can send, the preamble to 2 to 20 bytes and the text to 32
// characters.
Transmitter::Transmitter(const TransmitterSetup& setup)
    : model_(setup.model),
      pollingAddress_(setup.pollingAddress & 0x7F),
      serialNumber_(setup.serialNumber & 0xFFFFFF),
      sensorSerial_(setup.sensorSerialNumber & 0xFFFFFF),
      preambleLength_(std::clamp(setup.preambleLength, 2, 20)),
      internalTemperature_(setup.internalTemperature),
      sensorBreak_(setup.sensorBreak),
      text_(setup.text.substr(0, 32)) {
  // The mask applies to a given code and to the default alike, so 0x11 is taken as code 1 and the
  // tests below see only 0 to 15.
  const std::int32_t code = setup.sensorCode.value_or(model_.voltageInput ? 4 : 1) & 0x0F;
  // Bytes that get no setting below stay 0xFF, as in erased EEPROM, so this fill must come before
  // the other writes.
  eeprom_.fill(0xFF);
  eeprom_[kSensor] = static_cast<std::uint8_t>(code);
  eeprom_[kFlags] = 0;
  eeprom_[kConstant] = 247;
  eeprom_[kSensorCount] = 0;
  eeprom_[kFilterOrder] = 1;
  eeprom_[kFilterTime] = 0x70;
  eeprom_[kDelta] = 5;
  eeprom_[15] = 0;
  setEepromFloat(kRangeMin, code == 3 ? 0.0f : 0.0f);
  setEepromFloat(kRangeMax, code == 0 ? 200.0f : code == 3 ? 80.0f : code >= 4 ? 600.0f : 100.0f);
  setEepromFloat(kThreshold, 80.0f);
  setEepromFloat(kSwitchBack, 75.0f);
  setEepromFloat(kCy0Current, 0.0125f);
  setEepromFloat(kCysCurrent, 1.0021f);
  setEepromFloat(kCal0Resistance, 100.0f);
  setEepromFloat(kCalsResistance, 300.0f);
  setEepromFloat(kTrimmer, 0.0f);
  setEepromFloat(44, 0.0f);
  setEepromFloat(kCompensation, 0.0f);
  eeprom_[kAddress] = pollingAddress_;
  setEepromFloat(kCy0Voltage, 0.0031f);
  setEepromFloat(kCysVoltage, 0.9987f);
  setEepromFloat(kCal0Voltage, 0.0f);
  setEepromFloat(kCalsVoltage, 80.0f);
  eeprom_[kOutputKind] = setup.outputKind & 0x70;
  eeprom_[kLineSettings] = 128;
  eepromHigh_.fill(0xFF);
  // This has to follow both the calibration writes above and the fill of the high page. Copied
  // earlier, the block would hold 0xFF bytes, and command 139 would later restore those.
  std::copy(eeprom_.begin() + kCalibrationFirst, eeprom_.begin() + kCalibrationEnd,
            eepromHigh_.begin() + kCalibrationFirst);
  // The defaults follow the same grouping of sensor codes as unitCode, so the value suits the unit
  // it is reported in.
  primaryValue_ = setup.primaryValue.value_or(code == 0 || code == 14   ? 100.0f
                                              : code == 3 || code == 15 ? 12.5f
                                                                        : 25.0f);
}

// Decodes four bytes starting at offset, which therefore must not exceed 252. Nothing is cached,
// so a single EEPROM byte written over MODBUS changes the result at once.
float Transmitter::eepromFloat(std::size_t offset) const {
  return exponentFirstValue(std::span<const std::uint8_t>(eeprom_).subspan(offset, 4));
}

void Transmitter::setEepromFloat(std::size_t offset, float value) {
  putExponentFirst(eeprom_, offset, value);
}

float Transmitter::rangeMin() const { return eepromFloat(kRangeMin); }
float Transmitter::rangeMax() const { return eepromFloat(kRangeMax); }
// primaryValue_ keeps its value from the constructor; drift and trim are applied on each read.
// With a setting of 25, a drift of 1.5 and a trim of 25 the result is 1.5.
float Transmitter::primaryValue() const { return primaryValue_ + drift_ - eepromFloat(kTrimmer); }
float Transmitter::internalTemperature() const {
  return internalTemperature_ + eepromFloat(kCompensation);
}

// A fixed output wins and is returned unlimited. Otherwise the input's share of the range is
// limited and scaled: 25 in a range of 0 to 100 gives 0.25, so 4 + 16 * 0.25 = 8 mA. Despite the
// name, the result is in volts for the 0-10V kind.
float Transmitter::loopCurrent() const {
  if (fixedOutput_) return *fixedOutput_;
  const float span = rangeMax() - rangeMin();
  // An empty range, with both ends equal, gives ratio 0 and so the start of the output scale,
  // instead of a division by zero.
  float ratio = span != 0.0f ? (primaryValue() - rangeMin()) / span : 0.0f;
  // The limits let the output run a little past its scale: on 4-20 mA, -0.0125 gives 3.8 mA and
  // 1.03 gives 20.48 mA.
  ratio = std::clamp(ratio, -0.0125f, 1.03f);
  // Models outside the RQNS family have a 4-20 mA output whatever the output kind byte holds,
  // since the constructor stores that byte for them too.
  if (!model_.rqnsFamily) return 4.0f + 16.0f * ratio;
  switch (eeprom_[kOutputKind] & 0x70) {
    case 0x00:
      return 20.0f * ratio;
    case 0x20:
      return 5.0f * ratio;
    case 0x40:
      return 10.0f * ratio;
    default:
      return 4.0f + 16.0f * ratio;
  }
}

std::uint8_t Transmitter::unitCode() const {
  const std::int32_t code = sensorCode();
  if (code == 0 || code == 14) return 0x25;
  if (code == 3 || code == 15) return 0x24;
  return 0x20;
}

// Output calibration point A (CY0) or B (CYS), of the voltage output on an RQNS with one.
std::size_t Transmitter::outputCalibrationOffset(bool pointB) const {
  // The family test is needed because the output kind byte is filled in on other models as well,
  // where loopCurrent and sensorByte ignore it.
  const bool voltageOutput = model_.rqnsFamily && (eeprom_[kOutputKind] & 0x70) == 0x40;
  if (voltageOutput) return pointB ? kCysVoltage : kCy0Voltage;
  return pointB ? kCysCurrent : kCy0Current;
}

// Packs separate EEPROM fields into one byte: the code in bits 3-0, the output kind (RQNS) or the
// sensor count above it, and the break flag in bit 7. An RQNS with code 1, 4-20 mA and the break
// flag set gives 0x91.
std::uint8_t Transmitter::sensorByte() const {
  std::uint8_t byte = static_cast<std::uint8_t>(eeprom_[kSensor] & 0x0F);
  byte |= model_.rqnsFamily ? (eeprom_[kOutputKind] & 0x70) : ((eeprom_[kSensorCount] & 0x03) << 4);
  if ((eeprom_[kFlags] & kFlagBreak) != 0) byte |= 0x80;
  return byte;
}

// The reverse of sensorByte. Outside the RQNS family bit 6 has no place to go and is dropped, so
// 0x71 reads back as 0x31. The range and the threshold are left alone when the sensor code
// changes.
void Transmitter::setSensorByte(std::uint8_t byte) {
  if (model_.rqnsFamily) {
    eeprom_[kSensor] = byte & 0x0F;
    eeprom_[kOutputKind] =
        static_cast<std::uint8_t>((eeprom_[kOutputKind] & ~0x70) | (byte & 0x70));
  } else {
    eeprom_[kSensor] = byte & 0x0F;
    eeprom_[kSensorCount] = (byte >> 4) & 0x03;
  }
  eeprom_[kFlags] = static_cast<std::uint8_t>((byte & 0x80) != 0 ? eeprom_[kFlags] | kFlagBreak
                                                                 : eeprom_[kFlags] & ~kFlagBreak);
}

// On an RQNS bits 5-4 belong to the output kind, so the count is reported as 0 there.
std::uint8_t Transmitter::sensorCountField() const {
  return model_.rqnsFamily ? 0 : static_cast<std::uint8_t>(eeprom_[kSensorCount] & 0x03);
}

std::uint8_t Transmitter::outputKind() const {
  return static_cast<std::uint8_t>((eeprom_[kOutputKind] & 0x70) >> 4);
}

std::uint8_t Transmitter::flags() const { return eeprom_[kFlags]; }
float Transmitter::threshold() const { return eepromFloat(kThreshold); }
float Transmitter::switchBackPoint() const { return eepromFloat(kSwitchBack); }
std::uint8_t Transmitter::filterOrder() const { return eeprom_[kFilterOrder]; }
std::uint8_t Transmitter::filterTimeCode() const { return eeprom_[kFilterTime]; }
std::uint8_t Transmitter::delta() const { return eeprom_[kDelta]; }
std::uint8_t Transmitter::lineSettings() const { return eeprom_[kLineSettings]; }

// Collects independent bits, so several can stand together. No code clears configurationChanged_:
// once set, 0x40 stays for the life of the object. An input exactly on a range end does not count
// as outside.
std::uint8_t Transmitter::deviceStatus() const {
  std::uint8_t status = 0;
  if (configurationChanged_) status |= 0x40;
  if (coldStart_) status |= 0x20;
  if (fixedOutput_) status |= 0x08;
  if (sensorBreak_) status |= 0x04;
  const float pv = primaryValue();
  if (pv < rangeMin() || pv > rangeMax()) status |= 0x01;
  return status;
}

std::vector<std::uint8_t> Transmitter::hartReply(std::span<const std::uint8_t> frame,
                                                 std::uint8_t status1,
                                                 std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> reply(static_cast<std::size_t>(preambleLength_), 0xFF);
  // The checksum starts at the delimiter, so the position after the preamble is kept; including
  // the 0xFF bytes would spoil it whenever their number is odd.
  const std::size_t start = reply.size();
  reply.push_back(0x06);
  reply.push_back(frame[1]);
  reply.push_back(frame[2]);
  // The byte count includes the two status bytes: command 1 returns 5 data bytes, so the count is
  // 7.
  reply.push_back(static_cast<std::uint8_t>(2 + data.size()));
  reply.push_back(status1);
  reply.push_back(status1 & 0x80 ? 0 : deviceStatus());
  reply.insert(reply.end(), data.begin(), data.end());
  reply.push_back(xorOf(std::span<const std::uint8_t>(reply).subspan(start)));
  // Cleared only after deviceStatus() has been read above, so the cold start bit shows in one HART
  // reply at most. MODBUS traffic does not touch it.
  coldStart_ = false;
  return reply;
}

std::optional<std::vector<std::uint8_t>> Transmitter::answerHart(
    std::span<const std::uint8_t> frame) {
  // The five bytes around the data are delimiter, address, command, byte count and checksum, so a
  // command with 4 data bytes makes 9. The size is tested first because frame[3] is read next.
  if (frame.size() < 5 || frame.size() != 5u + frame[3]) return std::nullopt;
  // Bit 7 of the address byte tells which master is asking and is not part of the address;
  // hartReply sends the byte back whole. This test precedes the checksum test, so a damaged frame
  // addressed elsewhere gets silence and not an error reply.
  if ((frame[1] & 0x7F) != pollingAddress_) return std::nullopt;
  if (xorOf(frame.first(frame.size() - 1)) != frame.back())
    return hartReply(frame, kChecksumError, {});
  std::uint8_t responseCode = kResponseOk;
  // The command runs before the reply is built, so the status byte already shows its effect. After
  // command 6 the reply still carries the old address in its header, copied from the frame, and
  // the new one in its data.
  const auto data = runHartCommand(frame[2], frame.subspan(4, frame[3]), responseCode);
  return hartReply(frame, responseCode, data);
}

// Returns the reply's data without the status bytes. responseCode is written only on failure, so
// the caller must set it to 0 first. A command that fails returns no data and has changed nothing.
// answerModbus also calls this for commands 136 and 137.
std::vector<std::uint8_t> Transmitter::runHartCommand(std::uint8_t command,
                                                      std::span<const std::uint8_t> data,
                                                      std::uint8_t& responseCode) {
  std::vector<std::uint8_t> out;
  // Checks a minimum only; surplus bytes are accepted. On false it has already set the response
  // code, and the caller just leaves the switch.
  auto needs = [&](std::size_t count) {
    if (data.size() >= count) return true;
    responseCode = kResponseTooFewBytes;
    return false;
  };
  // Copies without a check, so it must come after needs() with at least the same count.
  auto echo = [&](std::size_t count) {
    out.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count));
  };
  switch (command) {
    case 0:
      out = {254,
             0x5A,
             0x0B,
             static_cast<std::uint8_t>(preambleLength_),
             5,
             1,
             model_.softwareRevision,
             model_.hardwareRevision,
             0};
      appendId(out, serialNumber_);
      break;
    case 1:
      out.push_back(unitCode());
      appendFloat(out, primaryValue());
      break;
    // The percentage is neither limited nor affected by a fixed output, unlike the current beside
    // it: an input of 110 in a range of 0 to 100 reads as 20.48 mA and 110 %.
    case 2: {
      const float span = rangeMax() - rangeMin();
      appendFloat(out, loopCurrent());
      appendFloat(out, span != 0.0f ? 100.0f * (primaryValue() - rangeMin()) / span : 0.0f);
      break;
    }
    case 6:
      if (!needs(1)) break;
      // The new address counts from the next frame on, without the waiting step that a MODBUS
      // write of the same byte goes through. Data 0x85 gives address 5.
      pollingAddress_ = data[0] & 0x7F;
      eeprom_[kAddress] = pollingAddress_;
      configurationChanged_ = true;
      out.push_back(pollingAddress_);
      break;
    case 14: {
      const SensorLimits limits = limitsOf(sensorCode());
      appendId(out, sensorSerial_);
      out.push_back(unitCode());
      appendFloat(out, limits.highest);
      appendFloat(out, limits.lowest);
      appendFloat(out, limits.span);
      break;
    }
    case 15: {
      static constexpr float kSeconds[] = {0, 1, 2, 5, 10};
      const std::uint8_t code = eeprom_[kFilterTime];
      // The stored filter time code is turned into seconds. The default 0x70 has no test of its
      // own: it falls to the last branch with any other unlisted code and reads as 1 second.
      const float damping = code == 0x68   ? kSeconds[0]
                            : code == 0x78 ? kSeconds[2]
                            : code == 0x7C ? kSeconds[3]
                            : code == 0x7E ? kSeconds[4]
                                           : kSeconds[1];
      out = {0, 0, unitCode()};
      appendFloat(out, rangeMax());
      appendFloat(out, rangeMin());
      appendFloat(out, damping);
      out.push_back(0);
      out.push_back(0);
      break;
    }
    case 35:
      // The upper value comes first, then the lower. data[0] is only echoed, so no unit conversion
      // takes place, and the reply's values are read back from the EEPROM.
      if (!needs(9)) break;
      setEepromFloat(kRangeMax, ieeeValue(data.subspan(1, 4)));
      setEepromFloat(kRangeMin, ieeeValue(data.subspan(5, 4)));
      configurationChanged_ = true;
      out.push_back(data[0]);
      appendFloat(out, rangeMax());
      appendFloat(out, rangeMin());
      break;
    case 40: {
      if (!needs(4)) break;
      const float value = ieeeValue(data);
      // Zero means leaving fixed-output mode, so an output of 0 cannot be held through this
      // command. Other values are held as sent, without limits.
      if (value == 0.0f)
        fixedOutput_.reset();
      else
        fixedOutput_ = value;
      echo(4);
      break;
    }
    case 43:
      // Trim: the present input is taken as the lower range value.
      setEepromFloat(kTrimmer, primaryValue_ - rangeMin());
      configurationChanged_ = true;
      break;
    case 49:
      if (!needs(3)) break;
      // The most significant byte comes first: 0, 1, 0 gives 256. The number is kept both here,
      // for command 14, and in the high page, for the memory read-out.
      sensorSerial_ = (std::uint32_t{data[0]} << 16) | (std::uint32_t{data[1]} << 8) | data[2];
      std::copy_n(data.begin(), 3, eepromHigh_.begin() + kSensorSerial);
      configurationChanged_ = true;
      echo(3);
      break;
    case 136:
    case 137: {
      // Nothing is measured: the chosen point is set to its nominal value, the same as at start.
      // Codes 0 to 2 use the resistance points 100 and 300, the others the voltage points 0 and
      // 80; command 136 sets the upper one.
      const bool high = command == 136;
      const bool resistance = sensorCode() < 3;
      const std::size_t offset = resistance ? (high ? kCalsResistance : kCal0Resistance)
                                            : (high ? kCalsVoltage : kCal0Voltage);
      setEepromFloat(offset, resistance ? (high ? 300.0f : 100.0f) : (high ? 80.0f : 0.0f));
      configurationChanged_ = true;
      break;
    }
    case 139:
      if (!needs(1)) break;
      // Undoes commands 43, 145, 146 and 203 in one step, because the trim and the compensation
      // lie inside the copied block. Bytes of that block changed in the high page over MODBUS are
      // what gets restored.
      std::copy(eepromHigh_.begin() + kCalibrationFirst, eepromHigh_.begin() + kCalibrationEnd,
                eeprom_.begin() + kCalibrationFirst);
      configurationChanged_ = true;
      echo(1);
      break;
    case 145:
    case 146:
      if (!needs(4)) break;
      // Command 146 writes point B, 145 point A. MODBUS functions 0x91 and 0x92 reach the same
      // fields with the value's bytes in exponent-first order.
      setEepromFloat(outputCalibrationOffset(command == 146), ieeeValue(data));
      configurationChanged_ = true;
      echo(4);
      break;
    case 147:
      // Without data the command only reads. After a write the reply shows the byte as stored,
      // which can differ from the one sent.
      if (!data.empty()) {
        setSensorByte(data[0]);
        setEepromFloat(kTrimmer, 0.0f);  // writing the sensor byte cancels a trim
        configurationChanged_ = true;
      }
      out.push_back(sensorByte());
      break;
    case 200:
      if (data.empty()) {
        const std::uint8_t flags = eeprom_[kFlags];
        out.push_back((flags & kFlagThreshold) == 0 ? 0 : (flags & kFlagMax) != 0 ? 2 : 1);
      } else {
        // This break leaves the whole switch, so a request that is too short gets no threshold
        // values appended.
        if (!needs(9)) break;
        // Only the two threshold bits are cleared, which keeps the break flag. Mode 2 then sets
        // both, 0x05, and mode 1 sets 0x04; 0 leaves them off.
        std::uint8_t flags = eeprom_[kFlags] & ~(kFlagThreshold | kFlagMax);
        if (data[0] == 1) flags |= kFlagThreshold;
        if (data[0] == 2) flags |= kFlagThreshold | kFlagMax;
        eeprom_[kFlags] = flags;
        setEepromFloat(kThreshold, ieeeValue(data.subspan(1, 4)));
        setEepromFloat(kSwitchBack, ieeeValue(data.subspan(5, 4)));
        configurationChanged_ = true;
        out.push_back(data[0]);
      }
      appendFloat(out, eepromFloat(kThreshold));
      appendFloat(out, eepromFloat(kSwitchBack));
      break;
    case 201:
      if (!data.empty()) {
        if (!needs(3)) break;
        std::copy_n(data.begin(), 3, eeprom_.begin() + kFilterOrder);
        configurationChanged_ = true;
      }
      out = {eeprom_[kFilterOrder], eeprom_[kFilterTime], eeprom_[kDelta]};
      break;
    case 202:
      out.push_back(0x20);
      appendFloat(out, internalTemperature());
      break;
    case 203:
      if (!needs(4)) break;
      // The sent value is added to the compensation already stored: 0.5 sent twice raises the
      // reported temperature by 1.0.
      setEepromFloat(kCompensation, eepromFloat(kCompensation) + ieeeValue(data));
      configurationChanged_ = true;
      echo(4);
      break;
    case 212:
      // The new text replaces the old one entirely, so a command without data empties it.
      text_.assign(data.begin(), data.end());
      configurationChanged_ = true;
      out.assign(text_.begin(), text_.end());
      break;
    case 217:
      out.assign(text_.begin(), text_.end());
      break;
    case 220: {
      if (!needs(1)) break;
      // The byte counts in steps of four per point: 0 is the first point, 4 the second and 124 the
      // last. 128 gives index 32, beyond the table, and is refused.
      const std::size_t index = data[0] / 4u;
      if (index >= table_.size()) {
        responseCode = kResponseInvalidSelection;
        break;
      }
      // With 1 to 8 data bytes the command only reads the point; the index byte and two floats
      // make 9 and write it first.
      if (data.size() >= 9) {
        table_[index] = {ieeeValue(data.subspan(1, 4)), ieeeValue(data.subspan(5, 4))};
        configurationChanged_ = true;
      }
      out.push_back(data[0]);
      appendFloat(out, table_[index][0]);
      appendFloat(out, table_[index][1]);
      break;
    }
    case 221:
      if (!data.empty()) {
        // The cap matches the 32 points that table_ holds, so 40 is stored and answered as 32.
        tableCount_ = std::min<std::uint8_t>(data[0], 32);
        configurationChanged_ = true;
      }
      out.push_back(tableCount_);
      break;
    default:
      responseCode = kResponseNotImplemented;
      break;
  }
  return out;
}

// Takes the reply from the address byte on and appends the CRC, low byte first as MODBUS RTU
// requires, the reverse of the order used for register values.
std::vector<std::uint8_t> Transmitter::modbusReply(std::vector<std::uint8_t> body) const {
  const std::uint16_t crc = crc16(body);
  body.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  body.push_back(static_cast<std::uint8_t>(crc >> 8));
  return body;
}

// Bit 7 of the function marks a refusal, so a refused function 3 comes back as 0x83 followed by
// the exception code.
std::vector<std::uint8_t> Transmitter::modbusException(std::uint8_t function,
                                                       std::uint8_t code) const {
  return modbusReply({pollingAddress_, static_cast<std::uint8_t>(function | 0x80), code});
}

// Builds the page afresh from the EEPROM and the running values; bytes not set here read 0. Values
// written into ramOverlay_ are not included: registerValue puts those on top, while the memory
// read-out shows the page without them.
Page Transmitter::ram0() const {
  Page page{};
  const float pv = primaryValue();
  if (olderLayout(model_)) {
    page[84] = eeprom_[kFilterOrder];
    page[85] = eeprom_[kFilterTime];
    page[86] = eeprom_[kDelta];
    putExponentFirst(page, 98, eepromFloat(kCysCurrent), 3);
    putExponentFirst(page, 101, eepromFloat(kCy0Current), 3);
    putExponentFirst(page, 104, rangeMin(), 3);
    putExponentFirst(page, 107, rangeMax(), 3);
    putExponentFirst(page, 110, eepromFloat(kCal0Resistance), 3);
    putExponentFirst(page, 113, eepromFloat(kCalsResistance), 3);
    page[116] = eeprom_[kSensor];
    page[121] = eeprom_[kFlags];
    putExponentFirst(page, 160, eepromFloat(kThreshold), 3);
    putExponentFirst(page, 163, eepromFloat(kSwitchBack), 3);
    putExponentFirst(page, 199, eepromFloat(kTrimmer), 3);
    putOlderWorkingValues(page);
    page[219] = pollingAddress_;
    page[220] = pollingAddress_;
    putExponentFirst(page, 221, pv, 3);
    putExponentFirst(page, 224, loopCurrent(), 3);
    return page;
  }
  page[61] = eeprom_[kFlags];
  page[62] = static_cast<std::uint8_t>(modeRegister_);
  putExponentFirst(page, 63, rangeMin());
  putExponentFirst(page, 67, rangeMax());
  // Of the output kind only bit 0x40 is shown, which among the known kinds marks 0-10 V. Outside
  // the RQNS family sensorByte leaves this bit clear, so the sensor code stands alone.
  page[71] = static_cast<std::uint8_t>(sensorCode() | (sensorByte() & 0x40));
  page[86] = eeprom_[kFilterOrder];
  page[87] = eeprom_[kFilterTime];
  page[88] = eeprom_[kDelta];
  page[219] = pollingAddress_;
  putExponentFirst(page, 220, pv);
  putExponentFirst(page, 224, loopCurrent());
  return page;
}

// The working values of the older layout's RAM 0: the output current and the input before the
// trim (IY, IX), and the share of the range and the trimmed input (Y, X).
void Transmitter::putOlderWorkingValues(Page& page) const {
  const float span = rangeMax() - rangeMin();
  putExponentFirst(page, 203, loopCurrent(), 3);
  putExponentFirst(page, 206, primaryValue_, 3);
  putExponentFirst(page, 209, span != 0.0f ? (primaryValue() - rangeMin()) / span : 0.0f, 3);
  putExponentFirst(page, 212, primaryValue(), 3);
}

// MODBUS registers 256 to 511 map onto this page, so the internal temperature at byte 16 is read
// as register 272.
Page Transmitter::ram1() const {
  Page page{};
  putExponentFirst(page, 16, internalTemperature());
  const auto id = idBytes(serialNumber_);
  std::copy(id.begin(), id.end(), page.begin() + 56);
  page[59] = model_.softwareRevision;
  page[60] = model_.hardwareRevision;
  page[61] = unitCode();
  putExponentFirst(page, 84, eepromFloat(kCompensation));
  putExponentFirst(page, 88, eepromFloat(kCysCurrent));
  putExponentFirst(page, 92, eepromFloat(kCy0Current));
  putExponentFirst(page, 96, eepromFloat(kCal0Resistance));
  putExponentFirst(page, 100, eepromFloat(kCalsResistance));
  putExponentFirst(page, 104, eepromFloat(kThreshold));
  putExponentFirst(page, 108, eepromFloat(kSwitchBack));
  return page;
}

Page Transmitter::page(char letter) const {
  switch (letter) {
    case 'R':
      return ram0();
    case 'S':
      return ram1();
    case 'E':
      return eeprom_;
    default:
      return eepromHigh_;
  }
}

std::optional<std::vector<std::uint8_t>> Transmitter::answerMemory(char letter) {
  // The letter has to be checked here, because page() returns the EEPROM high page for any letter
  // it does not know.
  if (letter != 'R' && letter != 'S' && letter != 'E' && letter != 'F') return std::nullopt;
  const Page memory = page(letter);
  return std::vector<std::uint8_t>(memory.rbegin(), memory.rend());
}

// A written register keeps returning the written byte, even when the setting behind it changes
// later. The caller must keep reg below 512, since the page index is not checked.
std::uint8_t Transmitter::registerValue(std::uint16_t reg) const {
  if (reg < ramWritten_.size() && ramWritten_[reg]) return ramOverlay_[reg];
  return reg < 256 ? ram0()[reg] : ram1()[reg - 256u];
}

void Transmitter::writeRegister(std::uint16_t reg, std::uint8_t value) {
  if (reg == 62) return;  // the mode register is kept whole by the caller
  if (reg == 237) {
    // The end of programming: a new address written over MODBUS takes effect now.
    if (value == 170 && pendingAddress_) pollingAddress_ = *pendingAddress_;
    pendingAddress_.reset();
    return;
  }
  // These four registers form one exponent-first float, the held output. One byte is replaced at a
  // time within the running output's bytes, and fixedOutput_ follows each write, whatever
  // modeRegister_ holds. ramWritten_ stays false for them, so reads come from ram0().
  if (reg >= 224 && reg <= 227) {
    Page running = ram0();
    Float4 bytes{};
    for (std::size_t i = 0; i < 4; ++i)
      bytes[i] = ramWritten_[224 + i] ? ramOverlay_[224 + i] : running[224 + i];
    bytes[reg - 224u] = value;
    for (std::size_t i = 0; i < 4; ++i) {
      ramOverlay_[224 + i] = bytes[i];
      ramWritten_[224 + i] = false;
    }
    ramOverlay_[reg] = value;
    fixedOutput_ = exponentFirstValue(bytes);
    return;
  }
  // Other registers are only remembered for reading back. Writing register 63, for example, does
  // not move the lower range value; function 116 does that through the EEPROM.
  ramOverlay_[reg] = value;
  ramWritten_[reg] = true;
}

// The mode register, by function 6 or 16 alike. Bit 0x08 holds the output fixed: at the value
// of registers 224-227 once one is written, at 12 mA (where a calibration starts) until then.
// Bit 0x40 is the configurator's measured-value flag: point A's measured value is in and the
// output stands at point B; it is kept and read back. 0 leaves fixed-output mode.
void Transmitter::writeModeRegister(std::uint16_t value) {
  modeRegister_ = value;
  // A nonzero value without bit 0x08 leaves fixedOutput_ as it was, and with the bit set an output
  // already held is kept and not replaced by 12 mA.
  if (value == 0)
    fixedOutput_.reset();
  else if ((value & kModeFixedOutput) != 0 && !fixedOutput_)
    fixedOutput_ = kCalibrationStartOutput;
}

void Transmitter::writeEepromRegister(std::uint16_t reg, std::uint8_t value) {
  configurationChanged_ = true;
  if (reg >= 256) {
    eepromHigh_[reg - 256u] = value;
    return;
  }
  eeprom_[reg] = value;
  // Only noted here: the device keeps answering at the old address, so the master can finish its
  // writes before register 237 receives 170.
  if (reg == kAddress) pendingAddress_ = value & 0x7F;
}

std::optional<std::vector<std::uint8_t>> Transmitter::answerModbus(
    std::span<const std::uint8_t> frame) {
  // Damaged or wrongly sized frames get no answer at all; exceptions are kept for intact frames
  // that ask for something outside the rules.
  if (frame.size() < 4 || !crcMatches(frame)) return std::nullopt;
  const std::uint8_t address = frame[0];
  // Address 0 is an ordinary slave address here: the configurator polls it by default.
  if (address != pollingAddress_) return std::nullopt;
  const std::uint8_t function = frame[1];
  std::optional<std::vector<std::uint8_t>> reply;
  switch (function) {
    case 3: {
      if (frame.size() != 8) return std::nullopt;
      const std::uint16_t start = word(frame, 2);
      const std::uint16_t count = word(frame, 4);
      // The standard's order: a count outside 1 to 125 is an illegal value (3), registers
      // beyond the map an illegal address (2).
      if (count == 0 || count > 125) {
        reply = modbusException(function, 3);
        break;
      }
      // The sum is formed in int and cannot wrap at 16 bits. Twelve registers from 500 end exactly
      // at 512 and pass, thirteen do not.
      if (start + count > 512) {
        reply = modbusException(function, 2);
        break;
      }
      std::vector<std::uint8_t> body{pollingAddress_, 3, static_cast<std::uint8_t>(2 * count)};
      for (unsigned reg = start; reg < start + count; ++reg) {
        // Each register stands for one memory byte, sent in its low half with a zero high half.
        // That is why the byte count is twice the register count.
        body.push_back(0);
        body.push_back(registerValue(static_cast<std::uint16_t>(reg)));
      }
      reply = modbusReply(std::move(body));
      break;
    }
    case 6: {
      if (frame.size() != 8) return std::nullopt;
      const std::uint16_t reg = word(frame, 2);
      const std::uint16_t value = word(frame, 4);
      if (reg >= 512) {
        reply = modbusException(function, 2);
        break;
      }
      // The mode register is the one register that keeps all 16 bits; the others take the low byte
      // only.
      if (reg == 62) {
        writeModeRegister(value);
      } else {
        writeRegister(reg, static_cast<std::uint8_t>(value & 0xFF));
      }
      // The first six bytes of the request are echoed and get a new CRC. The reply thus keeps the
      // old address even when register 237 has just put a new one in force.
      reply = modbusReply({frame.begin(), frame.begin() + 6});
      break;
    }
    case 16:
    case 116: {
      if (frame.size() < 9) return std::nullopt;
      const std::uint16_t start = word(frame, 2);
      const std::uint16_t count = word(frame, 4);
      // Nine bytes surround the values: address, function, start, count, byte count and CRC.
      // Counts of 0 and 124 to 127 can pass here and get exception 3; from 128 on, twice the count
      // does not fit the single byte, so there is no answer.
      if (frame[6] != 2 * count || frame.size() != 9u + 2u * count) return std::nullopt;
      if (count == 0 || count > 123) {
        reply = modbusException(function, 3);
        break;
      }
      if (start + count > 512) {
        reply = modbusException(function, 2);
        break;
      }
      for (unsigned i = 0; i < count; ++i) {
        const auto reg = static_cast<std::uint16_t>(start + i);
        // The values start at byte 7, high half first, so the low byte of value i is at 8 + 2 * i.
        const auto value = static_cast<std::uint8_t>(frame[8 + 2 * i]);
        if (function == 116)
          writeEepromRegister(reg, value);
        else if (reg == 62)
          writeModeRegister(word(frame, 7 + 2 * i));
        else
          writeRegister(reg, value);
      }
      reply = modbusReply({frame.begin(), frame.begin() + 6});
      break;
    }
    case 0x88:
    case 0x89: {
      if (frame.size() != 4) return std::nullopt;
      std::uint8_t responseCode = 0;
      // The function codes equal the HART command numbers, 0x88 being 136 and 0x89 being 137.
      // These two commands need no data and cannot fail, so responseCode is not looked at.
      const std::uint8_t command = function == 0x88 ? 136 : 137;
      runHartCommand(command, {}, responseCode);
      reply = modbusReply({pollingAddress_, function, 0, 0, 0, 0});
      break;
    }
    case 0x91:
    case 0x92: {
      if (frame.size() != 8) return std::nullopt;
      setEepromFloat(outputCalibrationOffset(function == 0x92),
                     exponentFirstValue(frame.subspan(2, 4)));
      configurationChanged_ = true;
      reply = modbusReply({frame.begin(), frame.begin() + 6});
      break;
    }
    default:
      reply = modbusException(function, 1);
      break;
  }
  return reply;
}

}  // namespace txsim

#pragma once
// The transmitter model: its configuration kept as the bytes of its EEPROM pages (so that the
// memory read-out, the MODBUS registers and the HART commands all see one state), its running
// values, and the answers to HART short frames, MODBUS RTU frames and memory read-out letters.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/txsim/identity.h"

namespace txsim {

using Page = std::array<std::uint8_t, 256>;

struct TransmitterSetup {
  ModelIdentity model = {"KVTX-22", 5, 0x00, false, false};
  std::uint8_t pollingAddress = 0;
  std::uint32_t serialNumber = 2800;
  std::uint32_t sensorSerialNumber = 256;
  int preambleLength = 5;                  // 5 to 8 bytes 0xFF before each HART reply
  std::optional<std::int32_t> sensorCode;  // default: Pt 100, or TC K on "-U" models
  std::uint8_t outputKind = 0x10;          // RQNS: bits 6-4 of the sensor byte (4...20 mA)
  std::optional<float> primaryValue;       // default by the sensor's unit
  float internalTemperature = 23.5f;
  bool sensorBreak = false;
  std::string text = "KVTX";
};

// The output kind's bits of "0-20mA", "4-20mA", "0-5mA" or "0-10V"; nothing for another text.
std::optional<std::uint8_t> outputKindBits(std::string_view kind);

class Transmitter {
 public:
  explicit Transmitter(const TransmitterSetup& setup);

  // A HART short frame from its delimiter to its checksum (preamble removed). No answer when
  // the frame is addressed to another device.
  std::optional<std::vector<std::uint8_t>> answerHart(std::span<const std::uint8_t> frame);
  // A MODBUS RTU frame with its CRC. No answer for other addresses, broadcasts or a bad CRC.
  std::optional<std::vector<std::uint8_t>> answerModbus(std::span<const std::uint8_t> frame);
  // "R" RAM 0, "S" RAM 1, "E" EEPROM low page, "F" EEPROM high page: 256 bytes, highest
  // address first.
  std::optional<std::vector<std::uint8_t>> answerMemory(char letter);

  Page page(char letter) const;

  // State for tests and the log.
  std::uint8_t pollingAddress() const { return pollingAddress_; }
  const ModelIdentity& model() const { return model_; }
  std::int32_t sensorCode() const { return eeprom_[8] & 0x0F; }
  float rangeMin() const;
  float rangeMax() const;
  float primaryValue() const;
  float loopCurrent() const;
  // Moves the process value by `offset` from its setting (the simulator's drift).
  void setDrift(float offset) { drift_ = offset; }
  std::optional<float> fixedOutput() const { return fixedOutput_; }
  const std::string& text() const { return text_; }
  // The sensor byte as command 147 reads it, and its parts.
  std::uint8_t sensorByte() const;
  std::uint8_t sensorCountField() const;  // KVTX: bits 5-4 of the sensor byte
  std::uint8_t outputKind() const;        // RQNS: bits 6-4 of the sensor byte
  std::uint8_t flags() const;             // 0x10 break on minimum, 0x04 threshold, 0x01 "max"
  float threshold() const;
  float switchBackPoint() const;
  std::uint8_t filterOrder() const;
  std::uint8_t filterTimeCode() const;
  std::uint8_t delta() const;
  std::uint8_t lineSettings() const;  // EEPROM 126: baud index, + 128 odd parity
  std::uint8_t tableCount() const { return tableCount_; }
  // Point 1 ... 32 of the y=f(x) table: x, y.
  std::array<float, 2> tablePoint(int point) const {
    return point >= 1 && point <= 32 ? table_[static_cast<std::size_t>(point - 1)]
                                     : std::array<float, 2>{};
  }
  // A new address written over MODBUS, until the end of programming (register 237) takes it.
  std::optional<std::uint8_t> pendingAddress() const { return pendingAddress_; }
  std::uint32_t sensorSerialNumber() const { return sensorSerial_; }
  std::uint16_t modeRegister() const { return modeRegister_; }
  const Page& eeprom() const { return eeprom_; }
  const Page& eepromHigh() const { return eepromHigh_; }

 private:
  std::vector<std::uint8_t> hartReply(std::span<const std::uint8_t> frame, std::uint8_t status1,
                                      std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> runHartCommand(std::uint8_t command, std::span<const std::uint8_t> data,
                                           std::uint8_t& responseCode);
  std::vector<std::uint8_t> modbusReply(std::vector<std::uint8_t> body) const;
  std::vector<std::uint8_t> modbusException(std::uint8_t function, std::uint8_t code) const;
  std::uint8_t registerValue(std::uint16_t reg) const;
  void writeRegister(std::uint16_t reg, std::uint8_t value);
  void writeEepromRegister(std::uint16_t reg, std::uint8_t value);
  void writeModeRegister(std::uint16_t value);
  std::size_t outputCalibrationOffset(bool pointB) const;
  void setSensorByte(std::uint8_t byte);
  std::uint8_t deviceStatus() const;
  std::uint8_t unitCode() const;
  float internalTemperature() const;
  float eepromFloat(std::size_t offset) const;
  void setEepromFloat(std::size_t offset, float value);
  Page ram0() const;
  void putOlderWorkingValues(Page& page) const;
  Page ram1() const;

  ModelIdentity model_;
  std::uint8_t pollingAddress_;
  std::optional<std::uint8_t> pendingAddress_;  // MODBUS: taken over at the end of programming
  std::uint32_t serialNumber_;
  std::uint32_t sensorSerial_;
  int preambleLength_;
  float primaryValue_;
  float drift_ = 0.0f;
  float internalTemperature_;
  bool sensorBreak_;
  Page eeprom_{};      // EEPROM low page: the stored configuration and calibration
  Page eepromHigh_{};  // EEPROM high page: the factory calibration copy
  std::array<std::uint8_t, 512> ramOverlay_{};  // RAM registers written over MODBUS
  std::array<bool, 512> ramWritten_{};
  std::optional<float> fixedOutput_;
  std::uint16_t modeRegister_ = 0;
  std::string text_;
  std::uint8_t tableCount_ = 0;
  std::array<std::array<float, 2>, 32> table_{};
  bool coldStart_ = true;
  bool configurationChanged_ = false;
};

}  // namespace txsim

// What the calibration writes leave in the simulated transmitter, request by request, as the
// EEPROM, the fixed output and the mode register show it.
#include <gtest/gtest.h>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_state.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/value_encoding.h"
#include "tools/txsim/options.h"
#include "tools/txsim/simulator.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test drives one simulator through complete frames made by the link layer's own builders,
// then looks straight into the transmitter. The state adds up from line to line, so the order of
// the requests within a test counts.
class CalibrationState : public ::testing::Test {
 protected:
  // A HART request (delimiter to checksum) to address 0.
  void hart(std::uint8_t command, const Bytes& data = {}) {
    // The builder puts a preamble first, but answerHart wants the frame from its delimiter on, so
    // the preamble is cut off.
    kvtx::FrameBuffer buffer{};
    const std::size_t count = kvtx::buildHartFrame(buffer, 0, command, data);
    ASSERT_TRUE(transmitter().answerHart(std::span<const std::uint8_t>(buffer).subspan(
        kvtx::hart::kPreambleLength, count - kvtx::hart::kPreambleLength)));
  }
  // Unlike hart(), passes the whole frame, from address to CRC.
  void modbus(const kvtx::modbus::Request& request, const Bytes& data = {}) {
    kvtx::FrameBuffer buffer{};
    const std::size_t count = kvtx::buildModbusRequest(buffer, 0, request, data);
    ASSERT_TRUE(transmitter().answerModbus(std::span<const std::uint8_t>(buffer).first(count)));
  }
  // HART requests carry their floats in this layout; the vendor MODBUS requests and the EEPROM use
  // the exponent-first one.
  static Bytes ieee(double value) {
    const auto bytes = kvtx::encodeHartFloat(value, kvtx::FloatLayout::Ieee);
    return {bytes.begin(), bytes.end()};
  }
  static Bytes exponentFirst(double value) {
    const auto bytes = kvtx::encodeHartFloat(value, kvtx::FloatLayout::ExponentFirst);
    return {bytes.begin(), bytes.end()};
  }
  // Decodes the four bytes from offset on, so offset may be 252 at most in the 256-byte page.
  float eeprom(std::size_t offset) {
    const txsim::Page& page = simulator.transmitter().eeprom();
    return static_cast<float>(kvtx::decodeHartFloat(page[offset], page[offset + 1],
                                                    page[offset + 2], page[offset + 3],
                                                    kvtx::FloatLayout::ExponentFirst)
                                  .value);
  }
  txsim::Transmitter& transmitter() { return simulator.transmitter(); }

  txsim::Simulator simulator{[] {
    txsim::SimulatorOptions options;
    options.transmitter.model = *txsim::findModel("KVTX-21-U");
    options.transmitter.internalTemperature = 21.5f;
    return options;
  }()};
};

TEST_F(CalibrationState, HartCalibrationWrites) {
  hart(40, ieee(12.0));
  EXPECT_EQ(transmitter().fixedOutput(), 12.0f);
  hart(137);
  hart(136);
  EXPECT_EQ(eeprom(88), 0.0f) << "CAL0_U";
  EXPECT_EQ(eeprom(92), 80.0f) << "CALS_U";
  // The values arrive as IEEE floats and are stored exponent first, hence the comparison within a
  // tolerance.
  hart(145, ieee(5.62));
  hart(146, ieee(18.37));
  EXPECT_NEAR(eeprom(24), 5.62f, 1e-5) << "CY0_I";
  EXPECT_NEAR(eeprom(28), 18.37f, 1e-5) << "CYS_I";
  // 0.5 + 0.25 = 0.75 is exact in binary, so it can be compared for equality.
  hart(203, ieee(0.5));
  hart(203, ieee(0.25));
  EXPECT_EQ(eeprom(56), 0.75f) << "the compensation adds up";
  hart(43);
  EXPECT_NE(eeprom(40), 0.0f) << "trim set";
  hart(147, {0x04});
  EXPECT_EQ(eeprom(40), 0.0f) << "trim cancelled by the sensor byte";
  // A current of 0 is no output value here: it releases the fixed output.
  hart(40, ieee(0.0));
  EXPECT_FALSE(transmitter().fixedOutput());
  // Replaces the 5.62 and the 0.75 written above, which shows that the restore covers both cells.
  hart(139, {0x01});
  EXPECT_EQ(eeprom(24), 0.0125f) << "the factory's CY0_I again";
  EXPECT_EQ(eeprom(56), 0.0f) << "and its compensation";
}

// The mode register: 0x0008 holds the output at 12 mA until a value is written, 0x0048 (the
// measured-value flag) keeps it, 0 releases it.
TEST_F(CalibrationState, ModbusCalibrationWrites) {
  namespace reg = kvtx::modbus::reg;
  modbus(kvtx::modbus::writeRegister(reg::kModeRegister, 0x08));
  EXPECT_EQ(transmitter().fixedOutput(), 12.0f);
  // Exponent first: 0x81 is 129, less the bias 127 gives 2^2; the fraction 0x333333 gives 1.4, and
  // 1.4 * 4 = 5.6.
  modbus(kvtx::modbus::writeRegisters(reg::kOutputValue, 4), {0x81, 0x33, 0x33, 0x33});
  EXPECT_NEAR(*transmitter().fixedOutput(), 5.6f, 1e-5);
  modbus(kvtx::modbus::writeRegister(reg::kModeRegister, 0x08));
  EXPECT_NEAR(*transmitter().fixedOutput(), 5.6f, 1e-5) << "a second 0x0008 keeps the value";
  modbus(kvtx::modbus::vendorRequest(kvtx::modbus::kMeasuredValueA, 4), exponentFirst(5.59));
  modbus(kvtx::modbus::writeRegister(reg::kModeRegister, 0x48));
  EXPECT_EQ(transmitter().modeRegister(), 0x48);
  // Offset 62 is 0x3E, the mode register's own number.
  EXPECT_EQ(transmitter().page('R')[62], 0x48) << "read back in the RAM 0 page";
  modbus(kvtx::modbus::vendorRequest(kvtx::modbus::kMeasuredValueB, 4), exponentFirst(18.41));
  // The same two cells that HART commands 145 and 146 fill.
  EXPECT_NEAR(eeprom(24), 5.59f, 1e-5);
  EXPECT_NEAR(eeprom(28), 18.41f, 1e-5);
  modbus(kvtx::modbus::writeRegister(reg::kModeRegister, 0));
  EXPECT_FALSE(transmitter().fixedOutput());
  modbus(kvtx::modbus::vendorRequest(kvtx::modbus::kInputPointLow, 0));
  // A plain memory write replaces the compensation, where HART command 203 adds to it.
  modbus(kvtx::modbus::writeEepromRegisters(reg::kCompensation, 4), exponentFirst(1.25));
  EXPECT_EQ(eeprom(56), 1.25f) << "written whole";
}

// The chosen output kind ends up in EEPROM byte 124 of a transmitter built from the parsed
// options; an unknown kind makes the parser fail.
TEST(CalibrationOptions, TheOutputKindOfAnRqns) {
  const std::vector<std::string_view> arguments{"--model", "RQNS-21-U", "--output", "0-10V"};
  const auto options = txsim::parseOptions(arguments);
  ASSERT_TRUE(options) << options.error();
  txsim::Transmitter rqns(options->simulator.transmitter);
  EXPECT_EQ(rqns.eeprom()[124], 0x40);
  const std::vector<std::string_view> wrong{"--output", "0-10mA"};
  EXPECT_FALSE(txsim::parseOptions(wrong));
}

}  // namespace

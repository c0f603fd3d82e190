/*
 * Compares HART and MODBUS request frames byte by byte with written-out hex, and checks the
 * checksums, lengths and register offsets that go with them. Frames are built in local buffers, so
 * no port or simulator is involved. The layout tests pass their builder through a helper that runs
 * it on two differently filled buffers and returns the bytes as text. The MODBUS request layouts
 * come from a table whose entries leave out the CRC; it is recomputed with modbusCrc16(), whose
 * byte order has a test of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_state.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/request_row.h"
#include "w16/core/transcript.h"

namespace kvtx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes a pointer and a size because a builder fills only the start of its buffer and returns how
// much it used.
std::string hex(const std::uint8_t* data, std::size_t size) {
  return w16::transcript::hexBytes(data, size);
}
std::string hex(const Bytes& bytes) { return hex(bytes.data(), bytes.size()); }

// Builders run into buffers pre-filled with 0x00 and with 0xFF, so that a byte they should
// write but leave alone shows up.
template <class Build>
std::string builtTwice(Build build) {
  // Holds the text of the 0x00 pass, which the 0xFF pass must repeat. A checksum position left
  // unwritten would read 00 in one and FF in the other.
  std::string first;
  for (std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
    FrameBuffer buffer;
    buffer.fill(fill);
    // Only the bytes the builder counts are compared; what lies behind them may keep the fill.
    const std::size_t count = build(buffer);
    const std::string text = hex(buffer.data(), count);
    if (fill == 0x00)
      first = text;
    else
      EXPECT_EQ(text, first) << "a byte depends on what the buffer held";
  }
  return first;
}

// Ten preamble bytes, delimiter 02, address 80, command 00, data count 00, then the checksum 02 ^
// 80 = 82: 15 bytes, the shortest HART request.
TEST(HartFrame, Command0AtAddress0) {
  EXPECT_EQ(builtTwice([](FrameBuffer& b) { return buildHartFrame(b, 0, hart::kReadIdentity); }),
            "FF FF FF FF FF FF FF FF FF FF 02 80 00 00 82");
}

// Index 11 is the address, after ten preamble bytes and the delimiter. The master bit is 0x80, so
// address 5 gives 0x85 and address 0 gives 0x80.
TEST(HartFrame, AddressByteCarriesThePrimaryMasterBit) {
  FrameBuffer buffer{};
  buildHartFrame(buffer, 5, hart::kReadPrimaryValue);
  EXPECT_EQ(buffer[11], 0x85);
  buildHartFrame(buffer, 0, hart::kReadPrimaryValue);
  EXPECT_EQ(buffer[11], 0x80);
}

// The checksum runs from the delimiter through the data and comes to 9E here. The two zero data
// bytes are left out of the expected XOR because they do not change it.
TEST(HartFrame, DataAndChecksum) {
  const std::uint8_t data[] = {0x41, 0x70, 0x00, 0x00};
  EXPECT_EQ(
      builtTwice([&](FrameBuffer& b) { return buildHartFrame(b, 1, hart::kFixedOutput, data); }),
      "FF FF FF FF FF FF FF FF FF FF 02 81 28 04 41 70 00 00 " +
          hex(std::vector<std::uint8_t>{
              static_cast<std::uint8_t>(0x02 ^ 0x81 ^ 0x28 ^ 0x04 ^ 0x41 ^ 0x70)}));
  // A 24-character text is a 39-byte frame; what does not fit is refused.
  const std::vector<std::uint8_t> text(24, 'A');
  FrameBuffer buffer{};
  // 39 is 10 preamble bytes, 4 header bytes, 24 of text and the checksum. With 86 data bytes the
  // frame would need 101, and the builder returns 0 instead of a shortened frame.
  EXPECT_EQ(buildHartFrame(buffer, 0, hart::kWriteText, text), 39u);
  EXPECT_EQ(buildHartFrame(buffer, 0, hart::kWriteText, std::vector<std::uint8_t>(86, 'A')), 0u);
}

// The checksum is the XOR of the bytes from the first one that is not 0xFF. The six preamble bytes
// of the first two samples would cancel out in an XOR anyway; the single one in the last sample
// shows that they are skipped.
TEST(HartChecksum, SkipsLeadingPreambleOnly) {
  const Bytes console = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00};
  EXPECT_EQ(hartChecksum(console, console.size()), 0x82);
  const Bytes unchanged = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  EXPECT_EQ(hartChecksum(unchanged, unchanged.size()), 0x00);
  // A 0xFF after the delimiter is data, not preamble.
  const Bytes inner = {0xFF, 0x02, 0xFF, 0x01};
  // The result is FC; counting the leading 0xFF as well would give 03.
  EXPECT_EQ(hartChecksum(inner, inner.size()), 0x02 ^ 0xFF ^ 0x01);
  // A size beyond the end of the data is cut to what is there.
  EXPECT_EQ(hartChecksum(inner, 100), hartChecksum(inner, inner.size()));
}

// HART replies are 13 bytes longer than the count given to hart::replyLength(): 12 gives 25 and 17
// gives 30. A MODBUS register read takes 5 bytes plus two per register, so six registers give 17.
// A length is accepted only on an exact match for the protocol in use.
TEST(RequestRow, TheReplyLengthFollowsFromTheRowInEachMode) {
  constexpr RequestRow identity{hart::kReadIdentity, modbus::kReadIdentity};
  EXPECT_TRUE(identity.acceptsLength(LinkMode::Hart, 25));
  EXPECT_FALSE(identity.acceptsLength(LinkMode::Hart, 26));
  EXPECT_FALSE(identity.acceptsLength(LinkMode::Hart, 0));
  EXPECT_TRUE(identity.acceptsLength(LinkMode::Rs485, 17));
  EXPECT_FALSE(identity.acceptsLength(LinkMode::Rs485, 25));
  // A HART form alone is HART on both lines; a MODBUS form alone nothing in HART mode.
  constexpr RequestRow range{hart::kReadRange, std::nullopt};
  static_assert(range.protocolIn(LinkMode::Rs485) == LinkMode::Hart);
  EXPECT_TRUE(range.acceptsLength(LinkMode::Rs485, 30));
  FrameBuffer buffer{};
  EXPECT_EQ(range.build(buffer, LinkMode::Rs485, 0), 15u);
  // A build that is refused returns 0, the same value as a row with no form for the mode, so a
  // caller need test only for zero.
  const std::uint8_t tooLong[2] = {1, 2};
  EXPECT_EQ(range.build(buffer, LinkMode::Hart, 0, tooLong), 0u) << "command 15 has no data";
  // With no HART form the row sends nothing in HART mode. On RS-485 its 8 bytes are address,
  // function, two for the register, two for the value and two for the CRC.
  constexpr RequestRow done{std::nullopt,
                            modbus::writeRegister(modbus::reg::kProgrammingDone, 170)};
  EXPECT_FALSE(done.sends(LinkMode::Hart));
  EXPECT_EQ(done.build(buffer, LinkMode::Hart, 0), 0u);
  EXPECT_EQ(done.build(buffer, LinkMode::Rs485, 1), 8u);
  // Register counts are written once: request and reply lengths follow.
  constexpr auto write = modbus::writeEepromRegisters(modbus::reg::kRangeMax, 8);
  // These are checked while compiling. Writing 8 registers takes 7 bytes of header, 16 of values
  // and 2 of CRC, 25 in all; the reply stays at 8 whatever the count.
  static_assert(write.requestLength() == 25 && write.replyLength() == 8);
  static_assert(modbus::readRegisters(modbus::reg::kRunningFlags, 11).replyLength() == 27);
  static_assert(modbus::vendorRequest(modbus::kMeasuredValueA, 4).requestLength() == 8);
  static_assert(modbus::kReadIdentity.offsetOf(modbus::reg::kIdentity + 3) ==
                modbus::identity::kSoftwareRevision);
  // Ties the reply length stored in each HART command to the helper, so that the two cannot drift
  // apart.
  EXPECT_EQ(hart::replyLength(12), hart::kReadIdentity.reply);
  EXPECT_EQ(hart::replyLength(5), hart::kReadPrimaryValue.reply);
  EXPECT_EQ(hart::replyLength(8), hart::kReadLoopCurrent.reply);
  EXPECT_EQ(hart::replyLength(17), hart::kReadRange.reply);
  EXPECT_EQ(hart::replyLength(1), hart::kReadSensorByte.reply);
  EXPECT_EQ(hart::replyLength(9), hart::kReadThreshold.reply);
  EXPECT_EQ(hart::replyLength(16), hart::kReadSensorInformation.reply);
}

// The result is already in wire order: 0x840A means 84 is sent before 0A.
TEST(ModbusCrc16, TableMethodGivesTheFrameOrder) {
  const Bytes frame = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01};
  EXPECT_EQ(modbusCrc16(frame, frame.size()), 0x840A);
}

struct ModbusCase {
  const char* name;
  // Called three times per case, so it must give the same frame each time.
  std::function<std::size_t(FrameBuffer&)> build;
  const char* withoutCrc;
};

class ModbusRequests : public ::testing::TestWithParam<ModbusCase> {};

TEST_P(ModbusRequests, LayoutAndCrc) {
  const ModbusCase& c = GetParam();
  const std::string built = builtTwice(c.build);
  const std::string body = c.withoutCrc;
  // Compares the start of the frame with the table's text. The last two bytes are checked below,
  // which spares the table its CRC values.
  ASSERT_EQ(built.substr(0, body.size()), body);
  // CRC over the body, high byte of modbusCrc16 first (the low byte of the standard CRC).
  FrameBuffer buffer{};
  const std::size_t count = c.build(buffer);
  // The two CRC bytes at the end are not part of their own sum.
  const std::uint16_t crc = modbusCrc16(buffer, count - 2);
  EXPECT_EQ(buffer[count - 2], crc >> 8);
  EXPECT_EQ(buffer[count - 1], crc & 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModbusRequests,
    ::testing::Values(ModbusCase{"identity",
                                 [](FrameBuffer& b) {
                                   // Register 312 is 0x0138, sent high byte first.
                                   return buildReadRegisters(b, 5, modbus::reg::kIdentity, 6);
                                 },
                                 "05 03 01 38 00 06"},
                      ModbusCase{"done",
                                 [](FrameBuffer& b) {
                                   return buildWriteRegister(b, 1, modbus::reg::kProgrammingDone,
                                                             170);
                                 },
                                 "01 06 00 ED 00 AA"},
                      ModbusCase{"line",
                                 [](FrameBuffer& b) {
                                   // A single byte still fills a whole register: count 1, byte
                                   // count 2, value 00 82.
                                   const std::uint8_t value[] = {130};
                                   return buildWriteRegisters(b, 1, modbus::kWriteEepromRegisters,
                                                              modbus::reg::kLineSettings, value);
                                 },
                                 "01 74 00 7E 00 01 02 00 82"},
                      ModbusCase{"point",
                                 [](FrameBuffer& b) {
                                   // Each byte travels in the low half of its own register, so
                                   // four bytes become four registers and eight data bytes.
                                   const std::uint8_t value[] = {0x81, 0x33, 0x33, 0x33};
                                   return buildWriteRegisters(b, 1, modbus::kWriteMultipleRegisters,
                                                              0xE0, value);
                                 },
                                 "01 10 00 E0 00 04 08 00 81 00 33 00 33 00 33"},
                      ModbusCase{"low",
                                 [](FrameBuffer& b) {
                                   // Without data the request is just address, function and CRC.
                                   return buildModbusRequest(
                                       b, 3, modbus::vendorRequest(modbus::kInputPointLow, 0));
                                 },
                                 "03 89"},
                      ModbusCase{"measured",
                                 [](FrameBuffer& b) {
                                   // 5.6 is 1.4 times 4: the biased exponent is 129, or 0x81, and
                                   // comes first, followed by the mantissa 33 33 33.
                                   return buildModbusRequest(
                                       b, 3, modbus::vendorRequest(modbus::kMeasuredValueA, 4),
                                       encodeHartFloat(5.6, FloatLayout::ExponentFirst));
                                 },
                                 "03 91 81 33 33 33"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModbusReply, LengthsAndRegisterOffsets) {
  EXPECT_EQ(modbus::readReplyLength(6), 17u);
  EXPECT_EQ(modbus::readReplyLength(11), 27u);
  // An offset points at the low byte of a register, behind three header bytes and the high byte: 4
  // + 2 * (315 - 312) = 10.
  EXPECT_EQ(modbus::registerOffset(312, 315), 10u);
  // A 17-byte identity reply: the float of four registers from offset 4.
  const Bytes reply = {0x01, 0x03, 0x08, 0x00, 0x85, 0x00, 0x48,
                       0x00, 0x00, 0x00, 0x00, 0x12, 0x34};
  // Every second byte is taken, at 4, 6, 8 and 10.
  EXPECT_EQ(registerFloatBytes(reply, 4), (FloatBytes{0x85, 0x48, 0x00, 0x00}));
  // Starting at 12, only the first byte lies inside the reply; the three positions beyond its end
  // read as 0.
  EXPECT_EQ(registerFloatBytes(reply, 12), (FloatBytes{0x34, 0x00, 0x00, 0x00}));
}

}  // namespace
}  // namespace kvtx

// The simulator against the configurator's own frame builders and reply lengths.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_state.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/serial_port.h"
#include "kvtx/link/value_encoding.h"
#include "tests/support/case_name.h"
#include "tools/txsim/options.h"
#include "tools/txsim/simulator.h"
#include "tools/txsim/wire.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The whole frame with its preamble, as it goes over the line, cut from the fixed-size buffer to
// the length the builder reports.
Bytes hartRequest(std::uint8_t address, std::uint8_t command, const Bytes& data = {}) {
  kvtx::FrameBuffer buffer{};
  const std::size_t count = kvtx::buildHartFrame(buffer, address, command, data);
  return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Takes a callable, so that one helper serves the read, write and vendor builders: it fills the
// buffer it is given and returns the frame's length.
template <class Build>
Bytes modbusRequest(Build build) {
  kvtx::FrameBuffer buffer{};
  const std::size_t count = build(buffer);
  return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)};
}

// One simulator lives through a test, so a later request sees what an earlier one wrote; the next
// test starts with a new one.
class SimulatorTest : public ::testing::Test {
 protected:
  // The answer as readFrame would leave it, or empty.
  Bytes ask(const Bytes& request) {
    // A second of silence before each request, so that an unfinished frame from before cannot run
    // into it.
    now_ += 1000;
    auto answers = simulator.process(request, now_);
    // An empty result is how the tests recognise that the simulator stayed silent; front() below
    // needs at least one answer.
    if (answers.empty()) return {};
    Bytes reply = answers.front().bytes;
    // Normalising a five-byte preamble to six lengthens the answer by one byte, so the vector is
    // first padded to the full frame buffer, then cut to the length returned. The length passed in
    // is that of the answer without the padding. MODBUS answers go the same way and keep their
    // length.
    reply.resize(std::max<std::size_t>(reply.size(), kvtx::kFrameBufferSize));
    reply.resize(kvtx::normaliseHartPreamble(reply, answers.front().bytes.size()));
    return reply;
  }
  // Offsets count from the start of the normalised reply, where the data begins at 12.
  float hartFloat(const Bytes& reply, std::size_t offset) {
    return txsim::ieeeValue(std::span<const std::uint8_t>(reply).subspan(offset, 4));
  }
  txsim::Simulator simulator{txsim::SimulatorOptions{}};
  w16::Milliseconds now_ = 0;
};

struct LengthCase {
  std::uint8_t command;
  Bytes data;
  // Total length with the preamble normalised to six bytes; an answer without data has 13.
  std::size_t reply;
};

class HartReplyLengths : public SimulatorTest, public ::testing::WithParamInterface<LengthCase> {};

// Positions in a normalised reply: preamble 0 to 5, delimiter 6, address 7, command 8, byte count
// 9, two status bytes 10 and 11, then the data and the checksum.
TEST_P(HartReplyLengths, MatchTheLengthsTheConfiguratorAccepts) {
  const LengthCase& c = GetParam();
  const Bytes reply = ask(hartRequest(0, c.command, c.data));
  EXPECT_EQ(reply.size(), c.reply) << "command " << int{c.command};
  // Stops before the indexing below, where an empty reply would be read out of bounds and size() -
  // 7 would wrap round.
  ASSERT_GE(reply.size(), 13u);
  EXPECT_EQ(reply[6], 0x06);
  EXPECT_EQ(reply[8], c.command);
  // The count covers the status and the data: a reply of 25 bytes leaves out the ten up to the
  // count and the checksum, so it says 14.
  EXPECT_EQ(reply[9], reply.size() - 11) << "byte count";
  // The checksum is the XOR from the delimiter to the last data byte; the preamble is left out.
  EXPECT_EQ(txsim::xorOf(std::span<const std::uint8_t>(reply).subspan(6, reply.size() - 7)),
            reply.back());
}

using namespace kvtx::hart;
// Several commands stand here twice, because the data decides what they do: 147 without data reads
// the sensor byte, with one byte it writes it. Command 99 gets the bare 13 bytes.
INSTANTIATE_TEST_SUITE_P(
    Commands, HartReplyLengths,
    ::testing::Values(
        LengthCase{0, {}, kReadIdentity.reply}, LengthCase{1, {}, kReadPrimaryValue.reply},
        LengthCase{2, {}, kReadLoopCurrent.reply}, LengthCase{6, {0}, kWritePollingAddress.reply},
        LengthCase{14, {}, kReadSensorInformation.reply}, LengthCase{15, {}, kReadRange.reply},
        LengthCase{35, {0x20, 0x42, 0xC8, 0, 0, 0, 0, 0, 0}, kWriteRange.reply},
        LengthCase{40, {0x41, 0x40, 0, 0}, kFixedOutput.reply}, LengthCase{43, {}, kSetTrim.reply},
        LengthCase{49, {0, 1, 0}, kWriteSensorSerial.reply},
        LengthCase{136, {}, kInputPointHigh.reply}, LengthCase{137, {}, kInputPointLow.reply},
        LengthCase{139, {1}, kRestoreFactoryData.reply},
        LengthCase{145, {0x40, 0xB3, 0x33, 0}, kMeasuredValueA.reply},
        LengthCase{146, {0x41, 0x93, 0x33, 0}, kMeasuredValueB.reply},
        LengthCase{147, {}, kReadSensorByte.reply}, LengthCase{147, {0x81}, kWriteSensorByte.reply},
        LengthCase{200, {}, kReadThreshold.reply},
        LengthCase{200, {2, 0x42, 0xC8, 0, 0, 0x42, 0xBE, 0, 0}, kWriteThreshold.reply},
        LengthCase{201, {}, kReadFilter.reply}, LengthCase{201, {1, 0x78, 5}, kWriteFilter.reply},
        LengthCase{202, {}, kReadInternalTemperature.reply},
        LengthCase{203, {0x3F, 0x80, 0, 0}, kWriteCompensation.reply},
        LengthCase{212, Bytes(24, 'A'), 13 + 24}, LengthCase{217, {}, 13 + 4},
        LengthCase{220, {4}, kReadTablePoint.reply},
        LengthCase{220, {4, 0x3F, 0x80, 0, 0, 0x40, 0, 0, 0}, kWriteTablePoint.reply},
        LengthCase{221, {}, kReadTableCount.reply}, LengthCase{221, {5}, kWriteTableCount.reply},
        LengthCase{99, {}, 13}),
    [](const auto& info) {
      // The data size is part of the name because test names must be unique and command numbers
      // repeat: Command147_0_bytes and Command147_1_bytes.
      return "Command" + std::to_string(info.param.command) + "_" +
             std::to_string(info.param.data.size()) + "_bytes";
    });

TEST_F(SimulatorTest, PreamblesOfFiveToEightNormaliseToSix) {
  for (int preamble = 5; preamble <= 8; ++preamble) {
    txsim::SimulatorOptions options;
    options.transmitter.preambleLength = preamble;
    txsim::Simulator device(options);
    // Asks the simulator directly, since ask() would even out the preamble. The identity answer is
    // 19 bytes without it, so the sizes run from 24 to 27.
    const auto answers = device.process(hartRequest(0, 0), 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].bytes.size(), 19u + static_cast<std::size_t>(preamble));
  }
}

// The models differ in their two revision bytes, which must come from the model table; the serial
// number is set the same for each.
TEST_F(SimulatorTest, IdentityOfEveryModel) {
  for (const auto& model : txsim::models()) {
    txsim::SimulatorOptions options;
    options.transmitter.model = model;
    options.transmitter.serialNumber = 2800;
    txsim::Simulator device(options);
    auto answers = device.process(hartRequest(0, 0), 0);
    ASSERT_EQ(answers.size(), 1u);
    Bytes reply = answers[0].bytes;
    reply.resize(kvtx::normaliseHartPreamble(reply, reply.size()));
    // The data starts at 12, so the revisions are its bytes 6 and 7, and the serial number its
    // bytes 9 to 11.
    EXPECT_EQ(reply[18], model.softwareRevision) << model.name;
    EXPECT_EQ(reply[19], model.hardwareRevision) << model.name;
    // Highest byte first: 2800 is 0x000AF0, or 10 * 256 + 240.
    EXPECT_EQ(kvtx::deviceId(reply[21], reply[22], reply[23]), 2800u);
    // Bit 3 of the hardware revision must be clear, as in 145 (0x91) and 0x93.
    EXPECT_EQ(reply[19] & 0x08, 0) << "newer layout";
  }
  // The name is also found in lower case; an unknown one gives an empty result.
  EXPECT_EQ(txsim::findModel("rqns-22")->hardwareRevision, 145);
  EXPECT_EQ(txsim::findModel("KVTX-21-U")->hardwareRevision, 0x93);
  EXPECT_FALSE(txsim::findModel("ZB-22"));
}

// Each write is followed by its read, and the value is looked for at its place in the read's data.
TEST_F(SimulatorTest, WritesChangeWhatTheReadsReturn) {
  // The unit byte, then the upper limit and the lower: 0x43480000 is 1.5625 * 2^7 = 200.
  ask(hartRequest(0, 35, {0x20, 0x43, 0x48, 0, 0, 0x42, 0xC8, 0, 0}));  // 200 ... 100
  Bytes range = ask(hartRequest(0, 15));
  // The read puts three bytes ahead of the two limits, so they stand at 12 + 3 and four further
  // on.
  EXPECT_EQ(hartFloat(range, 15), 200.0f);
  EXPECT_EQ(hartFloat(range, 19), 100.0f);
  ask(hartRequest(0, 147, {0xA4}));
  EXPECT_EQ(ask(hartRequest(0, 147))[12], 0xA4);
  ask(hartRequest(0, 201, {2, 0x7C, 9}));
  const Bytes filter = ask(hartRequest(0, 201));
  EXPECT_EQ(Bytes(filter.begin() + 12, filter.begin() + 15), (Bytes{2, 0x7C, 9}));
  ask(hartRequest(0, 200, {1, 0x42, 0xC8, 0, 0, 0x42, 0xD2, 0, 0}));
  const Bytes threshold = ask(hartRequest(0, 200));
  EXPECT_EQ(threshold[12], 1);
  // After the mode byte at 12 and the first float at 13 to 16; 0x42D20000 is 105.
  EXPECT_EQ(hartFloat(threshold, 17), 105.0f);
  ask(hartRequest(0, 212, {'T', 'A', 'G', '.'}));
  const Bytes text = ask(hartRequest(0, 217));
  // Leaves out the checksum at the end. The text comes back as short as it was written, without
  // padding.
  EXPECT_EQ(std::string(text.begin() + 12, text.end() - 1), "TAG.");
  ask(hartRequest(0, 221, {2}));
  // Point 4 gets the pair 1.0 and 2.0. The reply repeats the point number at 12, so the floats
  // follow at 13 and 17.
  ask(hartRequest(0, 220, {4, 0x3F, 0x80, 0, 0, 0x40, 0, 0, 0}));
  const Bytes point = ask(hartRequest(0, 220, {4}));
  EXPECT_EQ(hartFloat(point, 13), 1.0f);
  EXPECT_EQ(hartFloat(point, 17), 2.0f);
  // Writing point 4 has not raised the count set before it.
  EXPECT_EQ(ask(hartRequest(0, 221))[12], 2);
  ask(hartRequest(0, 49, {0, 1, 0}));
  const Bytes sensor = ask(hartRequest(0, 14));
  // The bytes 0, 1, 0 are highest first, hence 256.
  EXPECT_EQ(kvtx::deviceId(sensor[12], sensor[13], sensor[14]), 256u);
}

TEST_F(SimulatorTest, FixedOutputShowsInTheStatusAndTheCurrent) {
  ask(hartRequest(0, 40, {0x41, 0x70, 0, 0}));  // 15 mA
  const Bytes current = ask(hartRequest(0, 2));
  EXPECT_EQ(hartFloat(current, 12), 15.0f);
  // The second status byte; its bit 0x08 is set while the output is fixed.
  EXPECT_NE(current[11] & 0x08, 0) << "Prąd ustawiony";
  ask(hartRequest(0, 40, {0, 0, 0, 0}));
  EXPECT_EQ(ask(hartRequest(0, 2))[11] & 0x08, 0);
}

TEST_F(SimulatorTest, AddressChangeAndChecksumErrors) {
  // The confirmation still comes to the request sent to address 0, and the new address holds from
  // the next request on.
  EXPECT_EQ(ask(hartRequest(0, 6, {5}))[12], 5);
  EXPECT_TRUE(ask(hartRequest(0, 0)).empty()) << "the old address is not answered";
  EXPECT_EQ(ask(hartRequest(5, 0)).size(), 25u);
  Bytes corrupted = hartRequest(5, 1);
  // A damaged HART request is answered, with an error status and no data; a MODBUS request with a
  // wrong CRC gets no answer at all.
  corrupted.back() ^= 0x01;
  const Bytes reply = ask(corrupted);
  ASSERT_EQ(reply.size(), 13u);
  EXPECT_EQ(reply[10], 0x88) << "checksum error reported by the device";
}

TEST_F(SimulatorTest, ModbusRegistersMirrorTheMemoryPages) {
  // Each register carries one memory byte in its low half. After address, function and byte count,
  // register 312 + n has its low byte at 4 + 2n, so the serial number is at 4, 6 and 8.
  const Bytes identity =
      ask(modbusRequest([](auto& b) { return kvtx::buildReadRegisters(b, 0, 312, 6); }));
  ASSERT_EQ(identity.size(), kvtx::modbus::readReplyLength(6));
  EXPECT_EQ(kvtx::deviceId(identity[4], identity[6], identity[8]), 2800u);
  EXPECT_EQ(identity[10], 5);
  EXPECT_EQ(identity[14], 0x20);
  // Range written with function 116 reads back through the running registers.
  const auto max = kvtx::encodeHartFloat(150.0, kvtx::FloatLayout::ExponentFirst);
  const auto min = kvtx::encodeHartFloat(-50.0, kvtx::FloatLayout::ExponentFirst);
  // The upper limit goes first, to EEPROM addresses 0 to 3, and the lower one to 4 to 7.
  const std::uint8_t range[8] = {max[0], max[1], max[2], max[3], min[0], min[1], min[2], min[3]};
  EXPECT_EQ(ask(modbusRequest([&](auto& b) {
              return kvtx::buildWriteRegisters(b, 0, 116, 0, range);
            })).size(),
            8u);
  // Eleven registers make 3 + 22 + 2 = 27 bytes. Here the lower limit comes first: offset 8 is the
  // low byte of register 63, offset 16 that of register 67.
  const Bytes running =
      ask(modbusRequest([](auto& b) { return kvtx::buildReadRegisters(b, 0, 61, 11); }));
  ASSERT_EQ(running.size(), 27u);
  EXPECT_EQ(
      kvtx::decodeHartFloat(kvtx::registerFloatBytes(running, 8), kvtx::FloatLayout::ExponentFirst)
          .text,
      "-50.");
  EXPECT_EQ(
      kvtx::decodeHartFloat(kvtx::registerFloatBytes(running, 16), kvtx::FloatLayout::ExponentFirst)
          .text,
      "150.");
  // The same bytes in the EEPROM dump, highest address first.
  const auto dump = simulator.transmitter().answerMemory('E');
  ASSERT_EQ(dump->size(), 256u);
  // Address a stands at 255 - a, so the first byte written is the last of the dump.
  EXPECT_EQ((*dump)[255 - 0], max[0]);
  EXPECT_EQ((*dump)[255 - 10], 247);
}

TEST_F(SimulatorTest, ModbusAddressTakesEffectAtTheEndOfProgramming) {
  const std::uint8_t address[] = {9};
  // Puts the new address into EEPROM byte 60 only; the transmitter goes on listening at 0, as the
  // answer to the next request shows.
  ask(modbusRequest([&](auto& b) { return kvtx::buildWriteRegisters(b, 0, 116, 60, address); }));
  // Writing 170 to register 237 ends the programming. It is still confirmed from the old address;
  // after it 0 is silent and 9 answers.
  EXPECT_EQ(
      ask(modbusRequest([](auto& b) { return kvtx::buildWriteRegister(b, 0, 237, 170); })).size(),
      8u);
  EXPECT_TRUE(
      ask(modbusRequest([](auto& b) { return kvtx::buildReadRegisters(b, 0, 71, 1); })).empty());
  EXPECT_EQ(
      ask(modbusRequest([](auto& b) { return kvtx::buildReadRegisters(b, 9, 71, 1); })).size(), 7u);
}

TEST_F(SimulatorTest, ModbusVendorFunctionsAndErrors) {
  // The vendor functions have the numbers of the HART commands for the same job: 0x89 is 137, the
  // low input point, and 0x91 is 145, the first measured value.
  const Bytes low = ask(modbusRequest([](auto& b) {
    return kvtx::buildModbusRequest(b, 0, kvtx::modbus::vendorRequest(0x89, 0));
  }));
  ASSERT_EQ(low.size(), kvtx::modbus::kInputPointReplyLength);
  EXPECT_EQ(low[1], 0x89);
  const auto value = kvtx::encodeHartFloat(5.6, kvtx::FloatLayout::ExponentFirst);
  EXPECT_EQ(ask(modbusRequest([&](auto& b) {
              return kvtx::buildModbusRequest(b, 0, kvtx::modbus::vendorRequest(0x91, 4), value);
            })).size(),
            8u);
  const std::uint8_t output[] = {0x81, 0x33, 0x33, 0x33};
  ask(modbusRequest([&](auto& b) { return kvtx::buildWriteRegisters(b, 0, 16, 0xE0, output); }));
  EXPECT_NEAR(*simulator.transmitter().fixedOutput(), 5.6, 1e-5);
  ask(modbusRequest([](auto& b) { return kvtx::buildWriteRegister(b, 0, 0x3E, 0); }));
  EXPECT_FALSE(simulator.transmitter().fixedOutput());
  // An exception reply is five bytes: address, function with its top bit set, code and the two CRC
  // bytes.
  EXPECT_EQ(
      ask(modbusRequest([](auto& b) { return kvtx::buildReadRegisters(b, 0, 500, 20); })).size(),
      5u)
      << "exception reply";
  Bytes corrupted = modbusRequest([](auto& b) { return kvtx::buildReadRegisters(b, 0, 71, 1); });
  corrupted.back() ^= 0xFF;
  EXPECT_TRUE(ask(corrupted).empty());
}

TEST_F(SimulatorTest, MemoryLettersInBothForms) {
  // A memory letter is taken both after a run of 0xFF bytes and alone; either way a whole 256-byte
  // page comes back.
  Bytes hartForm(10, 0xFF);
  hartForm.push_back('E');
  EXPECT_EQ(simulator.process(hartForm, 0).at(0).bytes.size(), 256u);
  EXPECT_EQ(simulator.process(Bytes{'S'}, 1000).at(0).bytes.size(), 256u);
  // The history names both forms alike, in the order they came.
  EXPECT_EQ(simulator.history(), (std::vector<std::string>{"memory E", "memory S"}));
}

TEST_F(SimulatorTest, RequestsSplitAcrossWritesAndNoiseIsDropped) {
  const Bytes request = hartRequest(0, 1);
  // Seven bytes are not yet a frame, so they are kept; the rest, 10 ms later, completes it.
  EXPECT_TRUE(simulator.process(Bytes(request.begin(), request.begin() + 7), 0).empty());
  EXPECT_EQ(simulator.process(Bytes(request.begin() + 7, request.end()), 10).size(), 1u);
  // A partial frame followed by silence is forgotten.
  EXPECT_TRUE(simulator.process(Bytes(request.begin(), request.begin() + 12), 100).empty());
  // After 900 ms the twelve old bytes are gone. Had they been kept, the new request would have
  // been read as their continuation.
  EXPECT_EQ(simulator.process(request, 1000).size(), 1u);
  // The closing byte 0xFF and garbage before a MODBUS frame.
  Bytes stream = {0xFF, 0x00, 0x00};
  const Bytes read = modbusRequest([](auto& b) { return kvtx::buildReadRegisters(b, 0, 71, 1); });
  stream.insert(stream.end(), read.begin(), read.end());
  EXPECT_EQ(simulator.process(stream, 2000).size(), 1u);
}

TEST_F(SimulatorTest, Faults) {
  // A reference to the simulator's own settings, so each change acts from the next request on. A
  // fault is switched off before it would disturb a later check.
  auto& faults = simulator.faults();
  // The first two requests go unanswered and the third is served.
  faults.answerAfter = 2;
  EXPECT_TRUE(ask(hartRequest(0, 0)).empty());
  EXPECT_TRUE(ask(hartRequest(0, 0)).empty());
  EXPECT_EQ(ask(hartRequest(0, 0)).size(), 25u);
  faults.loseEvery = 2;
  // Which of the two is lost depends on how many requests went before, so only their number is
  // checked.
  const int lost = static_cast<int>(ask(hartRequest(0, 0)).empty()) +
                   static_cast<int>(ask(hartRequest(0, 0)).empty());
  EXPECT_EQ(lost, 1);
  faults.loseEvery = 0;
  faults.ignoredCommands = {139};
  EXPECT_TRUE(ask(hartRequest(0, 139, {1})).empty());
  // Another command is still served: 13 bytes and a float of four.
  EXPECT_EQ(ask(hartRequest(0, 40, {0, 0, 0, 0})).size(), 17u);
  // One byte less than the 25 of a normal identity answer.
  faults.lengthChange = -1;
  EXPECT_EQ(ask(hartRequest(0, 0)).size(), 24u);
  faults.lengthChange = 0;
  faults.late = 700;
  faults.commErrors = 0x0004;
  // Asks directly, because ask() passes on the bytes only and not the delay or the error flags.
  const auto answers = simulator.process(hartRequest(0, 0), 50000);
  ASSERT_EQ(answers.size(), 1u);
  // The 700 ms come on top of the normal turnaround of 20 ms.
  EXPECT_EQ(answers[0].delay, 720);
  EXPECT_EQ(answers[0].errorFlags, 0x0004);
  faults.silent = true;
  EXPECT_TRUE(ask(hartRequest(0, 0)).empty());
}

TEST_F(SimulatorTest, LineNoiseSpoilsChecksumsAndFlipsBits) {
  auto& faults = simulator.faults();
  (void)ask(hartRequest(0, 0));  // the first answer reports the power-up
  faults.badChecksumEvery = 2;   // answers 2, 4, ...
  // The power-up answer was the first, so this is the second and spoilt, the next the third and
  // good. Having the same content, they may differ in the checksum only.
  const Bytes spoilt = ask(hartRequest(0, 0));
  const Bytes good = ask(hartRequest(0, 0));
  ASSERT_EQ(spoilt.size(), good.size());
  EXPECT_EQ(spoilt.back(), good.back() ^ 0xFF) << "the second answer's checksum";
  EXPECT_TRUE(std::equal(good.begin(), good.end() - 1, spoilt.begin()));
  const auto crc = [&] {
    return ask(modbusRequest([](auto& b) { return kvtx::buildReadRegisters(b, 0, 71, 1); }));
  };
  // The count goes on across both protocols: this is the fourth answer, the one below the fifth.
  EXPECT_FALSE(txsim::crcMatches(crc()));
  EXPECT_TRUE(txsim::crcMatches(crc()));
  faults.badChecksumEvery = 0;
  // One flipped bit in each byte with probability 1/4, the same for the same seed.
  auto noisy = [](int oneIn, std::uint32_t seed) {
    txsim::SimulatorOptions options;
    options.faults.bitErrorsOneIn = oneIn;
    options.faults.seed = seed;
    // A new simulator for each call, so that the noise depends on the rate and the seed alone.
    txsim::Simulator noisy(options);
    return noisy.process(hartRequest(0, 0), 1000).front().bytes;
  };
  // A rate of 0 turns bit errors off and gives the answer to compare with.
  const Bytes clean = noisy(0, 1);
  const Bytes first = noisy(4, 7);
  // The same seed must repeat the noise bit for bit, or a failure seen with it could not be
  // reproduced.
  EXPECT_EQ(first, noisy(4, 7));
  EXPECT_NE(first, noisy(4, 8));
  int flippedBits = 0;
  for (std::size_t i = 0; i < clean.size(); ++i) {
    // The XOR leaves a 1 for each bit that differs, and no byte may have more than one.
    const int bits = __builtin_popcount(clean[i] ^ first[i]);
    EXPECT_LE(bits, 1) << "byte " << i;
    flippedBits += bits;
  }
  EXPECT_GT(flippedBits, 0);
  // With one byte in four hit, about 6 of the 24 are expected; a flip in every byte would mean the
  // rate is ignored.
  EXPECT_LT(flippedBits, static_cast<int>(clean.size()));
}

// Turns a braced list into the vector parseOptions takes. The views own nothing; they stay valid
// because the tests pass string literals.
std::vector<std::string_view> words(std::initializer_list<std::string_view> list) { return list; }

// Another master polls the primary value: its request at each period, the transmitter's answer
// after the request's line time and the turnaround; HART with the secondary master's address.
TEST_F(SimulatorTest, AnotherMasterOnTheLine) {
  txsim::SimulatorOptions options;
  options.otherMaster.period = 1000;
  options.transmitter.pollingAddress = 3;
  txsim::Simulator hart(options);
  // Eleven bits a character: 11 / 1200 s is 9167 microseconds.
  constexpr std::int64_t kCharacter = 9167;  // 1200 bit/s with parity
  // Two and a half seconds at a period of 1000 ms hold the polls at 1 s and 2 s, each with its
  // answer.
  const auto bursts = hart.otherMasterTraffic(0, 2500000, kCharacter);
  ASSERT_EQ(bursts.size(), 4u) << "two requests, two answers";
  EXPECT_EQ(bursts[0].startMicroseconds, 1000000);
  // Five preamble bytes, delimiter 2, address 3 without the primary master's top bit, command 1
  // and no data. The checksum is 2 ^ 3 ^ 1 = 0.
  EXPECT_EQ(bursts[0].bytes, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x03, 0x01, 0x00, 0x00}));
  // Ten characters of request take 91670 microseconds and the turnaround 20000, so the answer
  // starts at 1111670.
  EXPECT_EQ(bursts[1].startMicroseconds, 1000000 + 10 * kCharacter + 20000);
  const Bytes& answer = bursts[1].bytes;
  EXPECT_EQ(answer.size(), kvtx::hart::kReadPrimaryValue.reply - 1) << "five preamble bytes";
  // The answer is raw here, with five preamble bytes, so the address is at 6 and not at 7.
  EXPECT_EQ(answer[6], 0x03) << "the secondary master's address echoed";
  EXPECT_EQ(bursts[2].startMicroseconds, 2000000);
  // Goes on from where the last call ended; the next poll is due at 3 s, just beyond this span.
  EXPECT_TRUE(hart.otherMasterTraffic(2500000, 2999999, kCharacter).empty());
  EXPECT_EQ(hart.requestsSeen(), 0) << "not the configurator's requests";

  // The options keep their period and polling address 3 for the MODBUS master.
  options.otherMaster.modbus = true;
  options.faults.silent = true;
  txsim::Simulator modbus(options);
  // The span ends exactly at the first poll, which still belongs to it.
  const auto silent = modbus.otherMasterTraffic(0, 1000000, 573);
  ASSERT_EQ(silent.size(), 1u) << "a silent transmitter does not answer it either";
  // Address 3, function 3, four registers from 0xDC; the two CRC bytes are left out of the
  // comparison.
  EXPECT_EQ(Bytes(silent[0].bytes.begin(), silent[0].bytes.begin() + 6),
            (Bytes{0x03, 0x03, 0x00, 0xDC, 0x00, 0x04}));
}

TEST(Options, ParseModeModelAndFaults) {
  const auto arguments = words({"--mode",
                                "rs485",
                                "--baud",
                                "19200",
                                "--parity",
                                "none",
                                "--model",
                                "RQNS-21-U",
                                "--address",
                                "7",
                                "--lose-every",
                                "3",
                                "--ignore-command",
                                "139",
                                "--wrong-length",
                                "-1",
                                "--com",
                                "1",
                                "--hardware-revision",
                                "0x99",
                                "--bad-checksum",
                                "5",
                                "--bit-errors",
                                "200",
                                "--seed",
                                "42"});
  auto options = txsim::parseOptions(arguments);
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(options->baud, 19200u);
  EXPECT_FALSE(options->oddParity);
  EXPECT_EQ(options->simulator.transmitter.model.name, "RQNS-21-U");
  // The revision given by itself, here in hexadecimal, replaces the one that came with the model.
  EXPECT_EQ(options->simulator.transmitter.model.hardwareRevision, 0x99);
  EXPECT_EQ(options->simulator.transmitter.pollingAddress, 7);
  EXPECT_EQ(options->simulator.faults.loseEvery, 3);
  EXPECT_TRUE(options->simulator.faults.ignoredCommands.contains(139));
  EXPECT_EQ(options->simulator.faults.lengthChange, -1);
  EXPECT_EQ(options->simulator.faults.badChecksumEvery, 5);
  EXPECT_EQ(options->simulator.faults.bitErrorsOneIn, 200);
  EXPECT_EQ(options->simulator.faults.seed, 42u);
  EXPECT_EQ(options->comPort, 1);
  // HART mode keeps the HART line whatever else was asked.
  auto hart = txsim::parseOptions(words({"--baud", "9600"}));
  ASSERT_TRUE(hart);
  EXPECT_EQ(hart->baud, 1200u);
  // An address out of range, an unknown model and an unknown option each make the whole parse
  // fail.
  EXPECT_FALSE(txsim::parseOptions(words({"--address", "128"})));
  EXPECT_FALSE(txsim::parseOptions(words({"--model", "ZB-22"})));
  EXPECT_FALSE(txsim::parseOptions(words({"--frobnicate"})));
}

TEST(Program, HelpDocumentsEveryOption) {
  // Runs the built program itself, so the test needs it to be there.
  FILE* pipe = ::popen(W16_BINARY_DIR "/tools/txsim/txsim --help", "r");
  ASSERT_NE(pipe, nullptr);
  std::string help;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) help += chunk;
  // pclose gives the program's wait status; 0 means that it ended normally with exit code 0.
  EXPECT_EQ(::pclose(pipe), 0);
  for (std::string_view option : {"--mode",
                                  "--baud",
                                  "--parity",
                                  "--no-pace",
                                  "--com",
                                  "--root",
                                  "--link",
                                  "--model",
                                  "--software-revision",
                                  "--hardware-revision",
                                  "--address",
                                  "--serial",
                                  "--sensor",
                                  "--pv",
                                  "--temperature",
                                  "--text",
                                  "--sensor-break",
                                  "--preamble",
                                  "--turnaround",
                                  "--other-master",
                                  "--silent",
                                  "--answer-after",
                                  "--lose-every",
                                  "--ignore-command",
                                  "--ignore-function",
                                  "--wrong-length",
                                  "--late",
                                  "--comm-errors",
                                  "--bad-checksum",
                                  "--bit-errors",
                                  "--seed",
                                  "--log",
                                  "--quiet"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
    // Each documented option is one the parser knows.
    const auto parsed = txsim::parseOptions(words({option}));
    // An option that needs a value fails to parse alone, which is no matter here; only the error
    // for an unknown option counts.
    if (!parsed) {
      EXPECT_FALSE(parsed.error().starts_with("txsim: unknown option")) << option;
    }
  }
}

}  // namespace

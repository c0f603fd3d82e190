// The simulator's MODBUS RTU side against the standard: every function gets an answer
// (exception 1 for those it lacks), the stream resynchronises after noise without losing the
// next request, and the exception codes follow the standard's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/txsim/simulator.h"
#include "tools/txsim/wire.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The frame with its CRC, low byte first.
Bytes withCrc(Bytes body) {
  const std::uint16_t crc = txsim::crc16(body);
  body.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  body.push_back(static_cast<std::uint8_t>(crc >> 8));
  return body;
}

Bytes exception(std::uint8_t function, std::uint8_t code) {
  return withCrc({0, static_cast<std::uint8_t>(function | 0x80), code});
}

class ModbusRequests : public ::testing::Test {
 protected:
  ModbusRequests() {
    txsim::SimulatorOptions options;
    options.transmitter.pollingAddress = 0;
    simulator_ = std::make_unique<txsim::Simulator>(options);
  }
  // The answers to bytes heard in one piece, a second after the last.
  std::vector<Bytes> hear(const Bytes& bytes) {
    now_ += 1000;
    std::vector<Bytes> answers;
    for (auto& answer : simulator_->process(bytes, now_)) answers.push_back(answer.bytes);
    return answers;
  }
  std::unique_ptr<txsim::Simulator> simulator_;
  w16::Milliseconds now_ = 0;
};

TEST_F(ModbusRequests, FunctionsItLacksGetExceptionOne) {
  const struct {
    const char* name;
    Bytes request;
  } cases[] = {
      {"read coils", withCrc({0, 1, 0, 0, 0, 8})},
      {"read input registers", withCrc({0, 4, 0, 0, 0, 2})},
      {"report server id", withCrc({0, 17})},
      {"read device identification", withCrc({0, 43, 0x0E, 1, 0})},
      {"a function nobody knows", withCrc({0, 0x65, 1, 2, 3})},
  };
  for (const auto& c : cases) {
    const auto answers = hear(c.request);
    ASSERT_EQ(answers.size(), 1u) << c.name;
    EXPECT_EQ(answers[0], exception(c.request[1], 1)) << c.name;
  }
}

TEST_F(ModbusRequests, ExceptionCodesFollowTheStandard) {
  const struct {
    const char* name;
    Bytes request;
    std::uint8_t code;  // 0: a normal answer
  } cases[] = {
      {"125 registers", withCrc({0, 3, 0, 0, 0, 125}), 0},
      {"126 registers", withCrc({0, 3, 0, 0, 0, 126}), 3},
      {"no register", withCrc({0, 3, 0, 0, 0, 0}), 3},
      {"beyond the map", withCrc({0, 3, 0x01, 0xF4, 0, 20}), 2},
      {"a write of 124 registers",
       [] {
         Bytes body{0, 16, 0, 0, 0, 124, 248};
         body.resize(body.size() + 248, 0);
         return withCrc(body);
       }(),
       3},
      {"a write beyond the map", withCrc({0, 16, 0x01, 0xFF, 0, 2, 4, 0, 1, 0, 2}), 2},
      {"a single write beyond the map", withCrc({0, 6, 0x02, 0x00, 0, 1}), 2},
  };
  for (const auto& c : cases) {
    const auto answers = hear(c.request);
    ASSERT_EQ(answers.size(), 1u) << c.name;
    if (c.code == 0) {
      EXPECT_EQ(answers[0][1], c.request[1]) << c.name;
    } else {
      EXPECT_EQ(answers[0], exception(c.request[1], c.code)) << c.name;
    }
  }
}

// Noise before a request, in the same piece, costs nothing but the noise.
TEST_F(ModbusRequests, NoiseNeverSwallowsTheNextRequest) {
  const Bytes read = withCrc({0, 3, 0, 71, 0, 1});
  const struct {
    const char* name;
    Bytes noise;
  } cases[] = {
      {"the start of a function-16 header", {0x04, 0x10}},
      {"a request with a broken CRC",
       [] {
         Bytes broken = withCrc({0, 3, 0, 72, 0, 1});
         broken.back() ^= 0x5A;
         return broken;
       }()},
      {"function 0", {0x00, 0x00}},
      {"an unknown function without its CRC", {0x00, 0x65, 0x01}},
      {"an exception code", {0x01, 0x83}},
  };
  for (const auto& c : cases) {
    Bytes stream = c.noise;
    stream.insert(stream.end(), read.begin(), read.end());
    const auto answers = hear(stream);
    ASSERT_EQ(answers.size(), 1u) << c.name;
    EXPECT_EQ(answers[0].size(), 7u) << c.name;
    EXPECT_EQ(answers[0][1], 3) << c.name;
  }
}

// Writing 0 to the mode register 0x3E leaves fixed-output mode, by either write function.
TEST_F(ModbusRequests, ModeRegisterZeroEndsFixedOutputByFunctionSixOrSixteen) {
  const Bytes fix = withCrc({0, 16, 0, 0xE0, 0, 4, 8, 0, 0x83, 0, 0x48, 0, 0, 0, 0});
  const struct {
    const char* name;
    Bytes leave;
  } cases[] = {
      {"function 6", withCrc({0, 6, 0, 0x3E, 0, 0})},
      {"function 16", withCrc({0, 16, 0, 0x3E, 0, 1, 2, 0, 0})},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(hear(fix).size(), 1u) << c.name;
    ASSERT_TRUE(simulator_->transmitter().fixedOutput()) << c.name;
    ASSERT_EQ(hear(c.leave).size(), 1u) << c.name;
    EXPECT_FALSE(simulator_->transmitter().fixedOutput()) << c.name;
  }
}

}  // namespace

/*
 * Turns one set of programming values into the bytes of each block, for HART or for MODBUS, and
 * checks HART echoes against the same bytes. The small helpers for direction, switch-back point
 * and sensor count are used by the builders, and the echo check encodes through them again, so
 * what is sent and what is expected cannot drift apart. Nothing is stored between calls: the
 * caller must pass the same values to the check as to the builder.
 */
#include "kvtx/operations/programming_blocks.h"

#include <algorithm>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/value_encoding.h"

namespace kvtx {

namespace {

constexpr std::uint8_t kBreakOnMinimumBit = 0x80;
// Third byte of the MODBUS sensor block, written whatever the values are.
constexpr std::uint8_t kConstant247 = 247;
constexpr std::uint8_t kHartUnitOfRange = 0;
// Output kinds 1, 2, 3 in bits 6-4: 001, 010, 100.
constexpr std::uint8_t kOutputBits[] = {0x00, 0x10, 0x20, 0x40};

void append(std::vector<std::uint8_t>& out, const FloatBytes& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Compares encoded bytes, not floats, so no tolerance is involved: a value the transmitter rounded
// counts as a mismatch.
bool sameBytes(const Reply& reply, std::size_t offset, const FloatBytes& sent) {
  for (std::size_t i = 0; i < sent.size(); ++i)
    if (reply.byte(offset + i) != sent[i]) return false;
  return true;
}

FloatBytes ieee(float value) { return encodeHartFloat(value, FloatLayout::Ieee); }

}  // namespace

// Index 0 gives 1 and index 2 gives 3; an index of 3 is cut to 2 and also gives 3. The result fits
// two bits, so shifted by 4 it stays in bits 5-4.
std::uint8_t sensorCountField(bool active, std::int16_t index) {
  if (!active) return 0;
  return static_cast<std::uint8_t>(std::clamp<std::int16_t>(index, 0, kHighestSensorCountIndex) +
                                   1);
}

std::uint8_t sentDirection(const ProgrammingValues& values) {
  return values.thresholdOn ? static_cast<std::uint8_t>(values.thresholdDirection) : 0;
}

// With threshold 100 and hysteresis 5, direction 1 gives 105 and any other gives 95. It looks at
// the chosen direction, not the sent one, so a threshold that is off still gets a point.
float switchBackPoint(const ProgrammingValues& values) {
  return values.thresholdDirection == 1 ? values.threshold + values.hysteresis
                                        : values.threshold - values.hysteresis;
}

// For a KVTX with sensor code 4, break on minimum and an active count of index 1, the byte is 0x04
// + 0x80 + 0x20 = 0xA4.
std::uint8_t sensorByte(const ProgrammingValues& values) {
  auto byte = static_cast<std::uint8_t>(values.sensorType & 0x0F);
  if (values.breakOnMinimum) byte |= kBreakOnMinimumBit;
  if (values.family == Family::Rqns22) {
    // The range test guards the table index; any other output kind leaves bits 6-4 at zero.
    if (values.outputType >= 0 && values.outputType <= 3) byte |= kOutputBits[values.outputType];
  } else {
    byte |= static_cast<std::uint8_t>(
        sensorCountField(values.sensorCountActive, values.sensorCountIndex) << 4);
  }
  return byte;
}

// Uses the sent direction, so a threshold switched off sets neither of its flags even if a
// direction is chosen.
std::uint8_t registerFlags(const ProgrammingValues& values) {
  std::uint8_t flags = values.breakOnMinimum ? modbus::kFlagBreakOnMinimum : 0;
  if (sentDirection(values) == 1) flags += modbus::kFlagThresholdOn;
  if (sentDirection(values) == 2) flags += modbus::kFlagThresholdOn + modbus::kFlagThresholdMax;
  return flags;
}

std::vector<std::uint8_t> hartBlockData(ProgrammingBlock block, const ProgrammingValues& values) {
  std::vector<std::uint8_t> data;
  switch (block) {
    case ProgrammingBlock::Range:
      data.push_back(kHartUnitOfRange);
      // The upper end goes before the lower one, in MODBUS as well; swapping them would exchange
      // the range ends.
      append(data, ieee(values.rangeMax));
      append(data, ieee(values.rangeMin));
      break;
    case ProgrammingBlock::Sensor:
      data.push_back(sensorByte(values));
      break;
    case ProgrammingBlock::Filter:
      data = {static_cast<std::uint8_t>(values.filterOrder),
              filterCodeFromSeconds(values.filterTime), values.delta};
      break;
    case ProgrammingBlock::Threshold:
      data.push_back(sentDirection(values));
      append(data, ieee(values.threshold));
      append(data, ieee(switchBackPoint(values)));
      break;
    case ProgrammingBlock::Address:
      data.push_back(values.newAddress);
      break;
  }
  return data;
}

// The number of bytes must equal the register count declared for the block: 4 + 4 = 8 for the
// range, 3 for the sensor and the filter, 1 for the address.
std::vector<std::uint8_t> registerBlockData(ProgrammingBlock block,
                                            const ProgrammingValues& values) {
  std::vector<std::uint8_t> data;
  switch (block) {
    case ProgrammingBlock::Range:
      append(data, encodeHartFloat(values.rangeMax, FloatLayout::ExponentFirst));
      append(data, encodeHartFloat(values.rangeMin, FloatLayout::ExponentFirst));
      break;
    case ProgrammingBlock::Sensor:
      data = {static_cast<std::uint8_t>(values.sensorType & 0x0F), registerFlags(values),
              kConstant247};
      break;
    case ProgrammingBlock::Filter:
      return hartBlockData(block, values);  // order, time code, DELTA in both
    case ProgrammingBlock::Threshold:
      break;  // HART only
    case ProgrammingBlock::Address:
      data.push_back(values.newAddress);
      break;
  }
  return data;
}

bool hartEchoMatches(ProgrammingBlock block, const ProgrammingValues& values, const Reply& reply) {
  switch (block) {
    case ProgrammingBlock::Range:
      return sameBytes(reply, hart::range_echo::kUpper, ieee(values.rangeMax)) &&
             sameBytes(reply, hart::range_echo::kLower, ieee(values.rangeMin));
    case ProgrammingBlock::Sensor:
      return true;
    case ProgrammingBlock::Filter: {
      // Compared in coded form, because the echo holds the time code and not the seconds.
      const std::vector<std::uint8_t> sent = hartBlockData(block, values);
      return reply.byte(hart::filter::kOrder) == sent[0] &&
             reply.byte(hart::filter::kTimeCode) == sent[1] &&
             reply.byte(hart::filter::kDelta) == sent[2];
    }
    case ProgrammingBlock::Threshold:
      return reply.byte(hart::threshold::kMode) == sentDirection(values) &&
             sameBytes(reply, hart::threshold::kThreshold, ieee(values.threshold)) &&
             sameBytes(reply, hart::threshold::kSwitchBack, ieee(switchBackPoint(values)));
    case ProgrammingBlock::Address:
      return reply.byte(hart::polling_address::kAddress) == values.newAddress;
  }
  return false;
}

}  // namespace kvtx

#pragma once
// What the programming dialog writes, block by block: the data of each block in HART and in
// MODBUS, and the check of each echo. Pure functions of the values the dialog sends.
//
// The HART sensor byte (command 147) carries the sensor code in bits 3-0, break signalling
// "na min" in bit 7 and, in bits 6-4, the transmitter's own extra: the sensor-count field of a
// KVTX (0 when the count is not active, otherwise the count index + 1, the inverse of what the
// read-out takes), or the output kind of an RQNS. Over MODBUS register 8 carries the sensor
// code alone and register 9 the flags.

#include <cstdint>
#include <vector>

#include "kvtx/link/reply.h"
#include "kvtx/shell/transmitter_model.h"

namespace kvtx {

struct ProgrammingValues {
  std::int32_t sensorType = 0;
  float rangeMin = 0.0f;
  float rangeMax = 0.0f;
  float threshold = 0.0f;
  float hysteresis = 0.0f;
  bool thresholdOn = false;
  std::int32_t thresholdDirection = 0;  // the radio chosen: 0 none, 1 "min", 2 "max"
  std::int32_t filterTime = 1;          // seconds
  std::int16_t filterOrder = 1;
  bool breakOnMinimum = false;
  bool sensorCountActive = false;
  std::int16_t sensorCountIndex = 0;  // 0..2 for 1..3 sensors
  Family family = Family::Kvtx2X;
  std::int16_t outputType = 0;  // RQNS
  std::uint8_t delta = 5;
  std::uint8_t newAddress = 0;
};

enum class ProgrammingBlock { Range, Sensor, Filter, Threshold, Address };

// The sensor-count field of bits 5-4: 0 when not active, else the index + 1 (the read-out
// takes max(field - 1, 0)). Index 3 ("4" sensors) has no field value.
inline constexpr std::int16_t kHighestSensorCountIndex = 2;
std::uint8_t sensorCountField(bool active, std::int16_t index);

// The direction written: 0 when the threshold is off.
std::uint8_t sentDirection(const ProgrammingValues& values);
// Switch-back point: threshold + hysteresis below ("min"), threshold - hysteresis otherwise.
float switchBackPoint(const ProgrammingValues& values);

// The HART sensor byte.
std::uint8_t sensorByte(const ProgrammingValues& values);
// The flags of register 9: 0x10 break on minimum, + 4 threshold "min", + 5 threshold "max".
std::uint8_t registerFlags(const ProgrammingValues& values);

// The HART data field of a block (command 35, 147, 201, 200, 6).
std::vector<std::uint8_t> hartBlockData(ProgrammingBlock block, const ProgrammingValues& values);
// The register values of a block over MODBUS (function 116 from 0, 8, 12, 60; one byte each).
std::vector<std::uint8_t> registerBlockData(ProgrammingBlock block,
                                            const ProgrammingValues& values);
inline constexpr std::uint16_t kRangeRegisterCount = 8;
inline constexpr std::uint16_t kSensorRegisterCount = 3;
inline constexpr std::uint16_t kFilterRegisterCount = 3;
inline constexpr std::uint16_t kAddressRegisterCount = 1;

// Whether a HART echo of the right length carries what was sent: the range ends and the
// threshold values as the same four bytes, the filter bytes, the direction, the new address.
// The sensor byte's echo is not compared.
bool hartEchoMatches(ProgrammingBlock block, const ProgrammingValues& values, const Reply& reply);

}  // namespace kvtx

#pragma once
// What the calibration settings dialog chose, and the values the calibration keeps between its
// runs. Both live for the whole run: the settings dialog writes the choice when it closes, the
// guided calibration reads it; the values outlive each calibration dialog.

#include <cstdint>

namespace kvtx {

struct CalibrationChoice {
  // Stages, as bits.
  static constexpr std::uint16_t kInput = 1;
  static constexpr std::uint16_t kOutput = 2;
  static constexpr std::uint16_t kCompensation = 4;
  static constexpr std::uint16_t kSetTrim = 8;
  static constexpr std::uint16_t kCancelTrim = 16;

  std::uint16_t stageBits = 0;
  std::uint16_t reverse = 0;  // 1: the two input points in reverse order ("odwrotnie")

  bool has(std::uint16_t stage) const { return (stageBits & stage) != 0; }
};

struct CalibrationValues {
  // The unrounded internal temperature of the last compensation read.
  float measuredInternalTemperature = 0.0f;
  // RS485: the transmitter's present compensation (register 0x0154), added to what is written.
  float compensationCorrection = 0.0f;
  // RS485: 1 once the measured value of output point A is in, until point B's is sent; it makes
  // the mode register 0x0048 instead of 0x0008.
  std::uint16_t measuredValueFlag = 0;
};

CalibrationChoice& calibrationChoice();
CalibrationValues& calibrationValues();

}  // namespace kvtx

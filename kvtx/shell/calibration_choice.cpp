/*
 * Holds one shared, modifiable instance of each calibration record, created on first call.
 */
#include "kvtx/shell/calibration_choice.h"

namespace kvtx {

CalibrationChoice& calibrationChoice() {
  static CalibrationChoice choice;
  return choice;
}

CalibrationValues& calibrationValues() {
  static CalibrationValues values;
  return values;
}

}  // namespace kvtx

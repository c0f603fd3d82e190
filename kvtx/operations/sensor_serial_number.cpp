#include "kvtx/operations/sensor_serial_number.h"

namespace kvtx {

// One instance, created on the first call and shared by all callers.
SensorSerialNumber& sensorSerialNumber() {
  static SensorSerialNumber number;
  return number;
}

}  // namespace kvtx

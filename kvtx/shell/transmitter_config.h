#pragma once
// The configuration record of the connected (or loaded) transmitter and the y=f(x) table kept
// beside it. One instance of each lives for the whole run; the read-out dialogs fill them, the
// programming dialog sends them, the document saves and loads them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvtx {

struct TransmitterConfig {
  std::string modelName;        // TransmitterModel name
  std::int32_t sensorType = 0;  // SensorType code
  float rangeMin = 100.0f;      // unit of the sensor (Ohm, mV or °C)
  float rangeMax = 300.0f;
  float threshold = 120.0f;
  float hysteresis = 10.0f;
  float measuredValue = 0.0f;           // last primary or internal-temperature value; not saved
  std::int32_t thresholdDirection = 0;  // 1 below ("min"), 2 above ("max"); 0 none
  std::int32_t filterTime = 1;          // seconds: 0, 1, 2, 5 or 10
  std::int16_t filterOrder = 1;         // 0 = filter off
  std::int16_t breakSignalling = 0;     // 1 = output to minimum on sensor break
  std::int16_t sensorCountIndex = 0;    // 0..3 for 1..4 sensors; New keeps it
  // The transmitter's sensor-count field is set (nonzero); not saved, New keeps it.
  bool sensorCountActive = false;
  std::int16_t pollingAddress = 0;
  std::int16_t outputType = 0;  // OutputType code
  std::uint32_t serialNumber = 0;
  std::int16_t unitCode = 0;  // unit of range values read over MODBUS; New keeps it
  std::int16_t thresholdActive = 0;
  std::string enteredPassword;  // typed at start; New keeps it

  // The values of a new document. The entered password, the sensor count and the unit code
  // stay as they are.
  void resetForNewDocument();

  bool operator==(const TransmitterConfig&) const = default;
};

// The user's linearisation table: a point count and 64 values, all zero at program start. The
// x of point n (1-based) is element n - 1 and its y element n + 30, except the x of point 32,
// which would share element 31 with the y of point 1 and is kept in element 63 instead. The
// document keeps elements 0 ... 62, so x of point 32 lives for the run only.
struct CharacteristicTable {
  static constexpr int kValueCount = 64;
  static constexpr int kMostPoints = 32;
  std::int16_t pointCount = 0;
  std::array<float, kValueCount> values{};

  // Point 1 ... 32.
  float& x(int point) { return values[xElement(point)]; }
  float& y(int point) { return values[yElement(point)]; }
  float x(int point) const { return values[xElement(point)]; }
  float y(int point) const { return values[yElement(point)]; }
  static constexpr std::size_t xElement(int point) {
    return point == kMostPoints ? kValueCount - 1 : static_cast<std::size_t>(point - 1);
  }
  static constexpr std::size_t yElement(int point) { return static_cast<std::size_t>(point + 30); }

  bool operator==(const CharacteristicTable&) const = default;
};

// The records of the run.
TransmitterConfig& transmitterConfig();
CharacteristicTable& characteristicTable();

}  // namespace kvtx

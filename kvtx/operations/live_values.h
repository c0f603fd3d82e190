#pragma once
// The values the live display reads, for whoever keeps them beside it (the trend plot): each
// decoded value as it arrives, with its unit as the display shows it.

#include <string_view>

namespace kvtx {

enum class LiveQuantity { PrimaryValue, Output, InternalTemperature };

class LiveValueObserver {
 public:
  virtual ~LiveValueObserver() = default;
  // `unit` without the leading blank: "°C", "Ohm", "mV", "mA", "V", or empty when unknown.
  virtual void liveValue(LiveQuantity quantity, double value, std::string_view unit) = 0;
};

}  // namespace kvtx

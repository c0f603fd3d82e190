#pragma once
// The trend of the live display: the process value, the output and the internal temperature as
// they were read, kept for the last hour, as CSV for a spreadsheet. One row a polling cycle: it
// starts with the process value, and the output and the temperature read after it in the same
// cycle fill it; a value that comes alone makes a row of its own.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "kvtx/operations/live_values.h"
#include "w16/core/clock.h"

namespace kvtx {

struct TrendSample {
  w16::Milliseconds time = 0;  // of the clock, when the first value of the row came
  std::optional<double> primaryValue;
  std::optional<double> output;
  std::optional<double> temperature;
};

class TrendRecorder final : public LiveValueObserver {
 public:
  static constexpr w16::Milliseconds kKept = 60 * 60 * 1000;  // the last hour

  void liveValue(LiveQuantity quantity, double value, std::string_view unit) override;

  const std::deque<TrendSample>& samples() const { return samples_; }
  const std::string& primaryUnit() const { return primaryUnit_; }
  const std::string& outputUnit() const { return outputUnit_; }
  void clear();

  // Called after every value recorded (the window redraws its plots).
  void setChangeObserver(std::function<void()> observer) { changed_ = std::move(observer); }

  // The samples as CSV: a header, then one line a row, times as seconds since the first row and
  // as the local time (`localStart` is the local time, in ms since 1970, of clock time 0).
  std::string csv(std::int64_t localStart) const;

 private:
  TrendSample& rowFor(LiveQuantity quantity, w16::Milliseconds now);

  std::deque<TrendSample> samples_;
  std::string primaryUnit_;
  std::string outputUnit_;
  std::function<void()> changed_;
};

}  // namespace kvtx

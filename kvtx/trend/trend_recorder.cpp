/*
 * Collects live values into time-stamped rows and writes them out as CSV. Each value is placed in
 * the last row or a new one by rowFor, rows older than the kept span are then dropped from the
 * front, and the change observer is called last, so it sees the finished state.
 */
#include "kvtx/trend/trend_recorder.h"

#include <chrono>
#include <cstdio>

namespace kvtx {

namespace {

// A quantity that was not read gives an empty text, which keeps it apart from a reading of 0.
std::string number(const std::optional<double>& value) {
  if (!value) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", *value);
  return text;
}

// "2024-05-01 12:00:03" of milliseconds since 1970.
std::string localTimeText(std::int64_t milliseconds) {
  using namespace std::chrono;
  // The count is already local time, so the calendar split is done without any zone conversion.
  const sys_time<std::chrono::milliseconds> time{std::chrono::milliseconds(milliseconds)};
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{floor<seconds>(time - day)};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02lld",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<long>(clock.hours().count()),
                static_cast<long>(clock.minutes().count()),
                static_cast<long long>(clock.seconds().count()));
  return text;
}

}  // namespace

TrendSample& TrendRecorder::rowFor(LiveQuantity quantity, w16::Milliseconds now) {
  // Process value, output, temperature make one row; a second output straight after finds its
  // place taken and opens another. The empty() test must precede the back() calls.
  const bool startsRow =
      quantity == LiveQuantity::PrimaryValue || samples_.empty() ||
      (quantity == LiveQuantity::Output && samples_.back().output) ||
      (quantity == LiveQuantity::InternalTemperature && samples_.back().temperature);
  if (startsRow) samples_.push_back({now, {}, {}, {}});
  return samples_.back();
}

void TrendRecorder::liveValue(LiveQuantity quantity, double value, std::string_view unit) {
  const w16::Milliseconds now = w16::clock().now();
  // The reference stays valid through the switch because old rows are removed only after it.
  TrendSample& row = rowFor(quantity, now);
  switch (quantity) {
    case LiveQuantity::PrimaryValue:
      row.primaryValue = value;
      primaryUnit_ = std::string(unit);
      break;
    case LiveQuantity::Output:
      row.output = value;
      outputUnit_ = std::string(unit);
      break;
    case LiveQuantity::InternalTemperature:
      row.temperature = value;
      break;
  }
  while (!samples_.empty() && samples_.front().time < now - kKept) samples_.pop_front();
  if (changed_) changed_();
}

void TrendRecorder::clear() {
  samples_.clear();
  if (changed_) changed_();
}

std::string TrendRecorder::csv(std::int64_t localStart) const {
  std::string text = "czas_s,czas,pv,pv_jednostka,wyjscie,wyjscie_jednostka,temperatura_C\n";
  if (samples_.empty()) return text;
  const w16::Milliseconds first = samples_.front().time;
  for (const TrendSample& sample : samples_) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f",
                  static_cast<double>(sample.time - first) / 1000.0);
    // The unit is left empty together with its value, so every line keeps the header's seven
    // columns. A sample 1300 ms after the first starts with 1.3.
    text += std::string(seconds) + "," + localTimeText(localStart + sample.time) + "," +
            number(sample.primaryValue) + "," + (sample.primaryValue ? primaryUnit_ : "") + "," +
            number(sample.output) + "," + (sample.output ? outputUnit_ : "") + "," +
            number(sample.temperature) + "\n";
  }
  return text;
}

}  // namespace kvtx

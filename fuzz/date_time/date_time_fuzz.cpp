// Any bytes as a date text and its pattern (split at the first NUL): parsing stays in bounds
// and either fails with one of its error codes or gives a time that formats and breaks down
// into the fields it was built from.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "setupsupport/date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const std::string_view text = bytes.substr(0, split);
  const std::string_view format =
      split == std::string_view::npos ? "DD/MM/CCYY HH:XX:SS" : bytes.substr(split + 1);
  setupsupport::TimeValue value = 0;
  const int result = setupsupport::ParseDateTime(text, format, value);
  switch (result) {
    case setupsupport::kDateOk:
      break;
    case setupsupport::kBadDay:
    case setupsupport::kBadMonth:
    case setupsupport::kBadYear:
    case setupsupport::kBadHour:
    case setupsupport::kBadMinute:
    case setupsupport::kBadSecond:
      return 0;
    default:
      std::abort();
  }
  // Years below 1900 get 1900 added by MakeTime, so only later ones build back the same.
  const setupsupport::CalendarTime broken = setupsupport::BreakTime(value);
  setupsupport::TimeValue again = 0;
  if (broken.year >= 1900 &&
      (setupsupport::MakeTime(broken.year, broken.month, broken.day, broken.hour, broken.minute,
                              broken.second, again) != setupsupport::kDateOk ||
       again != value))
    std::abort();
  (void)setupsupport::FormatDateTime(format, value);
  (void)setupsupport::TimeToDos(value);
  return 0;
}

#pragma once
// The printed configuration report: one page with a framed header (title, transmitter model,
// serial number, date and page number) and eight lines of the configuration record. The texts
// are pure functions; drawing goes through any DC, printing through the framework's print
// dialog to a printer or a PDF file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kvtx/shell/transmitter_config.h"
#include "w16/ui/dc.h"
#include "w16/ui/window.h"

namespace kvtx {

struct ReportDate {
  int day = 1;
  int month = 1;
  int year = 1970;
  bool operator==(const ReportDate&) const = default;
};

// The date of a local time in milliseconds since 1970-01-01 (w16::localMilliseconds()).
ReportDate reportDateOf(std::int64_t localMilliseconds);

inline constexpr std::string_view kReportTitle = "KVTX WIN v 3.2";

// "Konfiguracja przetwornika typu : ...", "Numer seryjny : ...", "Data : dd.mm.yyyy",
// " Strona: n".
struct ReportHeader {
  std::string model;
  std::string serial;
  std::string date;
  std::string page;
};
ReportHeader reportHeader(const TransmitterConfig& config, const ReportDate& date, int page);

// The eight lines of the body: sensor, break, range min and max, threshold, hysteresis,
// filter, address.
std::array<std::string, 8> reportBodyLines(const TransmitterConfig& config);

// The logical page: 12000 x 18000 units on paper taller than wide, 18000 x 12000 otherwise.
w16::SIZE reportPageSize(int deviceWidth, int deviceHeight);

// Draws the report on a printer page: the anisotropic mapping onto 90 % of the printable area,
// the frame, the header and the body.
void drawConfigurationReport(w16::DC& dc, const TransmitterConfig& config, const ReportDate& date,
                             int page);

// The print command: the print dialog, then one page to the printer or PDF file chosen, under
// `documentName`. Cancelled: nothing. A job that cannot start says so in a message box.
void printConfiguration(w16::Window& owner, std::string_view documentName,
                        const TransmitterConfig& config);

}  // namespace kvtx

/*
 * Turns a configuration record into a one-page printout. The header and body texts are built first
 * as plain strings from the record, without a device. The drawing then maps a fixed logical page
 * onto the device and places those strings by constant coordinates, so the layout scales with the
 * paper. The print command wraps that drawing in the usual sequence of document start, page start,
 * page end and document end.
 */
#include "kvtx/shell/configuration_report.h"

#include <chrono>
#include <cstdio>

#include "kvtx/link/value_encoding.h"
#include "resources/kvtx/code_texts.h"
#include "w16/core/local_time.h"
#include "w16/ui/commondialog.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"
#include "w16/ui/print.h"

namespace kvtx {
namespace {

constexpr w16::COLORREF kFrameColour = w16::RGB(128, 0, 0);
constexpr int kFrameWidth = 10;
constexpr int kValueDigits = 10;

// The header's geometry, in the units of the logical page (left to the printout's own design).
constexpr int kTitleTop = 250;
// The title is centred in the band from 250 to 850, 600 units for a font 420 high.
constexpr int kTitleBottom = 850;
constexpr int kTitleHeight = 420;
constexpr int kHeaderHeight = 300;
constexpr int kHeaderLeft = 300;
constexpr int kFirstSeparator = 1000;
constexpr int kHeaderLineTop = 1200;
// The three header lines stand at y = 1200, 1620 and 2040, so the last one ends above the second
// separator at 2600.
constexpr int kHeaderLineDistance = 420;
constexpr int kSecondSeparator = 2600;
// The body's lines stand at x = 100, y = 200 + i x line height, counted from the top of the
// body, which starts below the second separator.
constexpr int kBodyTop = 2700;
constexpr int kBodyLeft = 100;
constexpr int kBodyFirstLine = 200;
constexpr int kBodyHeight = 300;

constexpr std::string_view kFailedToStartPrint = "Failed to start print job.";

// Code 3 is named here, before the resource table is asked. A code the table does not know gives
// an empty name, and the report line then ends after its colon.
std::string_view sensorName(std::int32_t code) {
  if (code == 3) return "napięcie";
  return resources::sensorTypeName(code).value_or("");
}

// Each unit carries its leading space, so it can be appended straight to a number. Every code
// other than 0 and 3 counts as a temperature, an unknown one included.
std::string_view unitOf(std::int32_t code) {
  if (code == 0) return " Ohm";
  if (code == 3) return " mV";
  return " st.C";
}

std::string value(float number, std::string_view unit) {
  return significantDigits(number, kValueDigits) + std::string(unit);
}

}  // namespace

ReportDate reportDateOf(std::int64_t localMilliseconds) {
  using namespace std::chrono;
  // The input is already local time, so it is treated as system time and no zone conversion is
  // applied. Flooring, unlike truncation, keeps times before 1970 on their own day: -1 ms gives
  // 31.12.1969.
  const year_month_day date{floor<days>(sys_time<milliseconds>(milliseconds(localMilliseconds)))};
  return {static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(static_cast<unsigned>(date.month())), static_cast<int>(date.year())};
}

ReportHeader reportHeader(const TransmitterConfig& config, const ReportDate& date, int page) {
  // Day and month are padded to two digits: 5, 3, 2024 becomes "05.03.2024". snprintf cuts the
  // text at the buffer's size.
  char day[32];
  std::snprintf(day, sizeof day, "%02d.%02d.%d", date.day, date.month, date.year);
  return {"Konfiguracja przetwornika typu : " + config.modelName,
          "Numer seryjny : " + std::to_string(config.serialNumber), "Data : " + std::string(day),
          " Strona: " + std::to_string(page)};
}

std::array<std::string, 8> reportBodyLines(const TransmitterConfig& config) {
  // The sensor type alone decides the unit, shared by the range, the threshold and the hysteresis.
  const std::string_view unit = unitOf(config.sensorType);
  std::string threshold = "Próg : nie aktywny";
  // The threshold's value and direction are printed only when it is active. Direction 1 reads
  // "min", any other value "max".
  if (config.thresholdActive != 0)
    threshold = "Próg : " + value(config.threshold, unit) +
                (config.thresholdDirection == 1 ? " , min" : " , max");
  std::string filter = "Filtr : wyłączony";
  // Order 0 means that the filter is off, and the filter time is then left out.
  if (config.filterOrder != 0)
    filter = "Filtracja : rząd:" + std::to_string(config.filterOrder) + " , " +
             std::to_string(config.filterTime) + " sek";
  return {
      "Typ czujnika : " + std::string(sensorName(config.sensorType)),
      std::string("Sygnalizacja przerwy : ") + (config.breakSignalling == 1 ? "na min" : "na max"),
      "Zakres min : " + value(config.rangeMin, unit),
      "Zakres max : " + value(config.rangeMax, unit),
      threshold,
      "Histereza : " + value(config.hysteresis, unit),
      filter,
      "Adres : " + std::to_string(config.pollingAddress)};
}

w16::SIZE reportPageSize(int deviceWidth, int deviceHeight) {
  // The comparison is strict, so a square page takes the wide layout: 5000 x 5000 gives 18000 x
  // 12000.
  return deviceHeight > deviceWidth ? w16::SIZE{12000, 18000} : w16::SIZE{18000, 12000};
}

void drawConfigurationReport(w16::DC& dc, const TransmitterConfig& config, const ReportDate& date,
                             int page) {
  const int width = dc.GetDeviceCaps(w16::HORZRES);
  const int height = dc.GetDeviceCaps(w16::VERTRES);
  const w16::SIZE logical = reportPageSize(width, height);
  // The mapping mode is set before the extents because GDI ignores extents in its fixed-scale
  // modes.
  dc.SetMapMode(w16::MapMode::Anisotropic);
  dc.SetWindowExt(logical.cx, logical.cy);
  // Nine tenths of the area with an origin one twentieth in leaves equal margins: a width of 4800
  // gives an extent of 4320 and 240 on either side. Multiplying before dividing keeps the integer
  // arithmetic from losing more than the final rounding.
  dc.SetViewportExt(width * 9 / 10, height * 9 / 10);
  dc.SetViewportOrg(width / 20, height / 20);
  dc.SetBkMode(w16::BackgroundMode::Transparent);

  dc.SelectPen(w16::solidPen(kFrameWidth, kFrameColour));
  // With a null brush the rectangle is only an outline.
  dc.SelectBrush(w16::Brush{w16::BrushStyle::Null});
  dc.Rectangle(0, 0, logical.cx, logical.cy);
  for (const int y : {kFirstSeparator, kSecondSeparator}) {
    dc.MoveTo(0, y);
    dc.LineTo(logical.cx, y);
  }

  dc.SelectFont(w16::Font{"Times New Roman CE", kTitleHeight, w16::FW_BOLD});
  w16::RECT title{0, kTitleTop, logical.cx, kTitleBottom};
  // DT_VCENTER takes effect only together with DT_SINGLELINE.
  dc.DrawText(kReportTitle, title, w16::DT_CENTER | w16::DT_VCENTER | w16::DT_SINGLELINE);

  const ReportHeader header = reportHeader(config, date, page);
  dc.SelectFont(w16::Font{"Times New Roman CE", kHeaderHeight, w16::FW_NORMAL});
  dc.TextOut(kHeaderLeft, kHeaderLineTop, header.model);
  dc.TextOut(kHeaderLeft, kHeaderLineTop + kHeaderLineDistance, header.serial);
  const int dateLine = kHeaderLineTop + 2 * kHeaderLineDistance;
  dc.TextOut(kHeaderLeft, dateLine, header.date);
  // The page number is right-aligned with the same 300-unit margin as on the left. Its width is
  // measured in the font selected now, so this must follow SelectFont: a text 1500 wide on a 12000
  // page starts at 10200.
  dc.TextOut(logical.cx - kHeaderLeft - dc.GetTextExtent(header.page).cx, dateLine, header.page);

  dc.SelectFont(w16::Font{"Courier New CE", kBodyHeight, w16::FW_NORMAL});
  // The line spacing comes from the body font, so it is measured after that font is selected.
  const int lineHeight = dc.GetTextExtent("sample").cy;
  const auto body = reportBodyLines(config);
  for (std::size_t i = 0; i < body.size(); ++i)
    dc.TextOut(kBodyLeft, kBodyTop + kBodyFirstLine + static_cast<int>(i) * lineHeight, body[i]);
}

void printConfiguration(w16::Window& owner, std::string_view documentName,
                        const TransmitterConfig& config) {
  const auto setup = w16::PrintDlg(w16::availablePrinters(), w16::Orientation::Portrait, &owner);
  if (!setup) return;
  auto job = w16::openPrintJob(*setup);
  if (!job) {
    w16::frameworkMessageBox(kFailedToStartPrint, w16::MB_ICONEXCLAMATION);
    return;
  }
  w16::PrintJob& printer = **job;
  // No document is open when StartDoc fails, so there is nothing to abort here, unlike after a
  // failed StartPage.
  if (printer.StartDoc(documentName) <= 0) {
    w16::frameworkMessageBox(kFailedToStartPrint, w16::MB_ICONEXCLAMATION);
    return;
  }
  constexpr int kPage = 1;  // the report is one page
  if (printer.StartPage() <= 0) {
    // The document has been started by now and must be abandoned before returning.
    printer.AbortDoc();
    w16::frameworkMessageBox(kFailedToStartPrint, w16::MB_ICONEXCLAMATION);
    return;
  }
  drawConfigurationReport(printer.dc(), config, reportDateOf(w16::localMilliseconds()), kPage);
  printer.EndPage();
  printer.EndDoc();
}

}  // namespace kvtx

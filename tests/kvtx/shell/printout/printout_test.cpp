// The configuration report: its texts from the configuration record, its date, and the page a
// print job makes of it, read back from the PDF with pdftotext and pdfinfo.
#include "kvtx/shell/configuration_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "tests/support/case_name.h"
#include "tests/support/pdf_text.h"
#include "tests/support/peer.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/core/local_time.h"
#include "w16/ui/print.h"
#include "w16/ui/qt/qt_print.h"

namespace kvtx {
namespace {

using Lines = std::array<std::string, 8>;

// Fills the fields that the cases do not vary with fixed values, so the same numbers come back in
// the expected texts: 150.0f prints as "150." with its point kept, and a breakSignalling of 1
// prints as "na min".
TransmitterConfig record(std::int32_t sensor, std::int16_t thresholdActive, std::int32_t direction,
                         std::int16_t filterOrder) {
  TransmitterConfig config;
  config.modelName = "KVTX-22";
  config.sensorType = sensor;
  config.rangeMin = -50.5f;
  config.rangeMax = 150.0f;
  config.threshold = 120.0f;
  config.hysteresis = 10.0f;
  config.thresholdActive = thresholdActive;
  config.thresholdDirection = direction;
  config.filterOrder = filterOrder;
  config.filterTime = 5;
  config.breakSignalling = 1;
  config.pollingAddress = 12;
  return config;
}

// One record and the eight lines expected of it. The name goes into the test's name, so it must be
// unique and made of letters and digits.
struct BodyCase {
  const char* name;
  TransmitterConfig config;
  Lines lines;
};

// The sensor type picks the unit: 3 gives mV, while 1, 6 and 15 give st.C. Direction 1 prints
// "min" and 2 prints "max", but an inactive threshold hides both value and direction. A filter
// order of 0 replaces the whole filter line, so the time of 5 is not printed in the millivolt
// case.
const BodyCase kBodyCases[] = {
    {"NewDocument",
     TransmitterConfig{},
     {"Typ czujnika : Rezystancja", "Sygnalizacja przerwy : na max", "Zakres min : 100. Ohm",
      "Zakres max : 300. Ohm", "Próg : nie aktywny", "Histereza : 10. Ohm",
      "Filtracja : rząd:1 , 1 sek", "Adres : 0"}},
    {"Pt100ThresholdBelow",
     record(1, 1, 1, 2),
     {"Typ czujnika : Pt 100", "Sygnalizacja przerwy : na min", "Zakres min : -50.5 st.C",
      "Zakres max : 150. st.C", "Próg : 120. st.C , min", "Histereza : 10. st.C",
      "Filtracja : rząd:2 , 5 sek", "Adres : 12"}},
    {"MillivoltThresholdAboveFilterOff",
     record(3, 1, 2, 0),
     {"Typ czujnika : napięcie", "Sygnalizacja przerwy : na min", "Zakres min : -50.5 mV",
      "Zakres max : 150. mV", "Próg : 120. mV , max", "Histereza : 10. mV", "Filtr : wyłączony",
      "Adres : 12"}},
    // A direction of 0 (what an RS485 read-out may leave) prints as "max".
    {"ThermocoupleWithoutDirection",
     record(6, 1, 0, 1),
     {"Typ czujnika : TC typu S", "Sygnalizacja przerwy : na min", "Zakres min : -50.5 st.C",
      "Zakres max : 150. st.C", "Próg : 120. st.C , max", "Histereza : 10. st.C",
      "Filtracja : rząd:1 , 5 sek", "Adres : 12"}},
    {"TableWithTheThresholdOff",
     record(15, 0, 1, 1),
     {"Typ czujnika : y=f(x)", "Sygnalizacja przerwy : na min", "Zakres min : -50.5 st.C",
      "Zakres max : 150. st.C", "Próg : nie aktywny", "Histereza : 10. st.C",
      "Filtracja : rząd:1 , 5 sek", "Adres : 12"}},
};

class ReportBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ReportBody, LinesFromTheRecord) {
  EXPECT_EQ(reportBodyLines(GetParam().config), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportBody, ::testing::ValuesIn(kBodyCases),
                         w16::testing::NameMember());

TEST(Report, DatesAndPageShapes) {
  using namespace std::chrono;
  // A millisecond before `hours` o'clock of the day.
  auto at = [](int y, unsigned m, unsigned d, int hours) {
    // at(2024, 3, 1, 0) is 2024-02-29 23:59:59.999, so the expected date is the leap day. A
    // conversion that rounded up to the next second would give 1 March.
    const sys_days midnight{year{y} / month{m} / d};
    return duration_cast<milliseconds>(midnight.time_since_epoch()).count() + hours * 3600000LL - 1;
  };
  EXPECT_EQ(reportDateOf(at(2024, 3, 5, 11)), (ReportDate{5, 3, 2024}));
  EXPECT_EQ(reportDateOf(at(2000, 1, 1, 0)), (ReportDate{31, 12, 1999})) << "the last millisecond";
  EXPECT_EQ(reportDateOf(at(2024, 3, 1, 0)), (ReportDate{29, 2, 2024}));
  EXPECT_EQ(reportHeader(TransmitterConfig{}, {5, 3, 2024}, 1).date, "Data : 05.03.2024");
  // The page has one of two fixed shapes, and the longer side of the paper decides which. 2300 x
  // 3300 is not scaled to 12000 x 18000, since the proportions differ.
  EXPECT_EQ(reportPageSize(2300, 3300), (w16::SIZE{12000, 18000}));
  EXPECT_EQ(reportPageSize(3300, 2300), (w16::SIZE{18000, 12000}));
}

class Printout : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    w16::qt::installPrintBackend();
    printFolder = root.path() / "printed";
    ::setenv("W16_PRINT_DIR", printFolder.c_str(), 1);
    ::setenv("W16_LOCALTIME", "2024-03-05 10:30:00", 1);
    // Comes after the change of W16_LOCALTIME, here and in TearDown, so that the time is taken
    // from the variable's new state.
    w16::resetLocalTime();
    ASSERT_TRUE(owner.create({.text = "KVTX WIN", .name = "main"}));
  }
  void TearDown() override {
    owner.destroy();
    ::unsetenv("W16_PRINT_DIR");
    ::unsetenv("W16_LOCALTIME");
    w16::resetLocalTime();
    // The backend is shared by the whole process, so it is removed again and later tests start
    // without one.
    w16::setPrintBackend(nullptr);
    UiTest::TearDown();
  }

  // The script has to be in place before printConfiguration(), which shows the print dialog that
  // the clicks are meant for.
  void print(const char* script) {
    useScript(script);
    printConfiguration(owner, "Kvtx", config);
  }

  w16::testing::TempRoot root;
  std::filesystem::path printFolder;
  w16::Window owner;
  // A Pt 100 with the threshold off, direction 1 and filter order 1. Tests may change it before
  // they call print().
  TransmitterConfig config = record(1, 0, 1, 1);
};

// Landscape paper: the 18000 x 12000 page, the header with the date of the run, and the eight
// lines, the threshold off and the hysteresis still there.
TEST_F(Printout, ALandscapePdfWithTheHeaderAndTheEightLines) {
  if (!w16::testing::havePoppler())
    W16_PEER_MISSING() << "pdftotext missing: install poppler-utils";
  config.serialNumber = 2800;
  print("click 1057\nclick 1\n");
  const auto file = printFolder / "Kvtx.pdf";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(linesOf({"print"}),
            (std::vector<std::string>{at(0, "print \"Kvtx\" pages 1 file \"Kvtx.pdf\"")}));
  // Empty lines are dropped, so the eight body lines can be compared as one unbroken run.
  const auto text = w16::testing::nonEmptyLines(w16::testing::pdfText(file));
  auto has = [&](const std::string& line) {
    return std::find(text.begin(), text.end(), line) != text.end();
  };
  for (const std::string& line :
       {std::string(kReportTitle), std::string("Konfiguracja przetwornika typu : KVTX-22"),
        std::string("Numer seryjny : 2800"), std::string("Data : 05.03.2024"),
        std::string("Strona: 1")})
    EXPECT_TRUE(has(line)) << line << " not in the text of the page";
  // The expected lines come from reportBodyLines(), whose wording the ReportBody cases pin down.
  // What is tested here is that they reach the PDF unchanged.
  const Lines body = reportBodyLines(config);
  EXPECT_EQ(body[4], "Próg : nie aktywny");
  EXPECT_EQ(body[5], "Histereza : 10. st.C");
  const auto firstBody = std::find(text.begin(), text.end(), body[0]);
  // If the first line is not found, firstBody is the end and the distance is 0. The assertion then
  // stops the test before the range below runs past the end.
  ASSERT_GE(text.end() - firstBody, 8);
  // The eight lines in their order (pdftotext puts the page number, a block of its own, last).
  EXPECT_EQ(std::vector<std::string>(firstBody, firstBody + 8),
            std::vector<std::string>(body.begin(), body.end()));
  const std::string info = w16::testing::pdfInfo(file);
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  // A4 is 595 x 842 points upright, so the larger number in front proves the landscape choice
  // reached the paper.
  EXPECT_NE(info.find("Page size:       842 x 595 pts (A4)"), std::string::npos) << info;
}

// Cancelled: no job, no file. No print backend: the framework's message, no file.
TEST_F(Printout, CancelledOrWithoutAPrinter) {
  // Control 2 is Cancel.
  print("click 2\n");
  EXPECT_TRUE(linesOf({"print"}).empty());
  w16::setPrintBackend(nullptr);
  // OK is pressed without a backend, so the script must also answer the message box that follows.
  print("click 1\nanswer IDOK\n");
  EXPECT_EQ(linesOf({"msgbox show"}).size(), 1u);
  EXPECT_NE(linesOf({"msgbox show"})[0].find("\"Failed to start print job.\""), std::string::npos);
  EXPECT_TRUE(linesOf({"print"}).empty());
  // Checked at the end, so it covers the cancelled run and the failed one together.
  EXPECT_FALSE(std::filesystem::exists(printFolder / "Kvtx.pdf"));
}

}  // namespace
}  // namespace kvtx

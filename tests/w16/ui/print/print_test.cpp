// Print jobs to PDF, read back with pdftotext and pdfinfo from poppler-utils.

#include "w16/ui/print.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/pdf_text.h"
#include "tests/support/peer.h"
#include "tests/support/temp_root.h"
#include "w16/core/transcript.h"
#include "w16/ui/qt/qt_print.h"

namespace {

using namespace w16;

using w16::testing::havePoppler;
using w16::testing::nonEmptyLines;

// Runs each test against a fresh temporary root with the Qt print backend installed. The backend,
// the W16_PRINT_DIR variable and the transcript sink are shared by the whole process, so TearDown
// undoes all three for the tests that follow.
class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    qt::installPrintBackend();
    printDir_ = root_.path() / "printed";
    ::setenv("W16_PRINT_DIR", printDir_.c_str(), 1);
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    transcript::setSink([this](std::string_view line) { transcript_.emplace_back(line); });
  }
  void TearDown() override {
    transcript::setSink({});
    ::unsetenv("W16_PRINT_DIR");
    setPrintBackend(nullptr);
  }

  w16::testing::TempRoot root_;
  std::filesystem::path printDir_;
  std::vector<std::string> transcript_;
};

// A page laid out as the configuration report is: an anisotropic 12000 x 18000 page on 90 % of
// the printable area, a framed title and lines of Courier text.
void drawReport(DC& dc, const std::vector<std::string>& body) {
  const int width = dc.GetDeviceCaps(HORZRES);
  const int height = dc.GetDeviceCaps(VERTRES);
  // As in GDI, window and viewport extents take effect only in a scalable mapping mode, so the
  // mode is set before them.
  dc.SetMapMode(MapMode::Anisotropic);
  dc.SetWindowExt(12000, 18000);
  dc.SetViewportExt(width * 9 / 10, height * 9 / 10);
  // A twentieth of each side as origin centres the nine-tenths viewport: a width of 2400 gives an
  // extent of 2160 at 120, leaving 120 on the right as well.
  dc.SetViewportOrg(width / 20, height / 20);
  dc.SelectPen(solidPen(10, RGB(128, 0, 0)));
  // The null brush leaves the frame as an outline.
  dc.SelectBrush(Brush{BrushStyle::Null});
  dc.Rectangle(0, 0, 12000, 18000);
  dc.SetBkMode(BackgroundMode::Transparent);
  dc.SelectFont(Font{"Times New Roman CE", 400, FW_BOLD});
  RECT title{0, 100, 12000, 600};
  dc.DrawText("KVTX WIN v 3.2", title, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  dc.SelectFont(Font{"Courier New CE", 250});
  // Measured with the Courier font already selected, in the same logical units as the positions:
  // line i lands at 1000 + i * lineHeight, clear of the title, which ends at 600.
  const int lineHeight = dc.GetTextExtent("sample").cy;
  for (std::size_t i = 0; i < body.size(); ++i)
    dc.TextOut(100, 1000 + static_cast<int>(i) * lineHeight, body[i]);
}

TEST_F(Printing, PdfTextReadsBack) {
  if (!havePoppler()) W16_PEER_MISSING() << "pdftotext missing: install poppler-utils";
  // The Polish letters check that the text can be extracted from the PDF as characters, not merely
  // seen as shapes.
  const std::vector<std::string> body{"Typ czujnika : Pt 100", "Sygnalizacja przerwy : na max",
                                      "Próg : nie aktywny", "Filtr : wyłączony", "Adres : 0"};
  PrintSetup setup;
  setup.pdfFile = root_.path() / "report.pdf";
  auto job = openPrintJob(setup);
  ASSERT_TRUE(job) << job.error();
  ASSERT_GT((*job)->StartDoc("KVTX WIN"), 0);
  ASSERT_GT((*job)->StartPage(), 0);
  drawReport((*job)->dc(), body);
  ASSERT_GT((*job)->EndPage(), 0);
  ASSERT_GT((*job)->EndDoc(), 0);

  std::vector<std::string> expected{"KVTX WIN v 3.2"};
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(nonEmptyLines(w16::testing::pdfText(setup.pdfFile)), expected);
  // A whole job leaves one line, written with the page count and the bare file name, without its
  // folder.
  ASSERT_EQ(transcript_.size(), 1u);
  EXPECT_EQ(transcript_[0], "       0 print \"KVTX WIN\" pages 1 file \"report.pdf\"");
}

TEST_F(Printing, UnnamedJobsGoToThePrintFolderUnderTheDocumentName) {
  if (!havePoppler()) W16_PEER_MISSING() << "pdfinfo missing: install poppler-utils";
  // The second run uses the same document name, so it must find a free file name instead of
  // overwriting the first PDF.
  for (int run = 0; run < 2; ++run) {
    auto job = openPrintJob(PrintSetup{});
    ASSERT_TRUE(job) << job.error();
    ASSERT_GT((*job)->StartDoc("Dane: \"Kvtx\"/1"), 0);
    for (int page = 0; page < 2; ++page) {
      ASSERT_GT((*job)->StartPage(), 0);
      (*job)->dc().TextOut(100, 100, "page " + std::to_string(page + 1));
      ASSERT_GT((*job)->EndPage(), 0);
    }
    ASSERT_GT((*job)->EndDoc(), 0);
  }
  // The colon, both quotes and the slash each become an underscore while the space stays, which is
  // why two underscores stand before the 1. The repeated name gets "-2" ahead of the extension.
  const auto first = printDir_ / "Dane_ _Kvtx__1.pdf";
  const auto second = printDir_ / "Dane_ _Kvtx__1-2.pdf";
  ASSERT_TRUE(std::filesystem::exists(first));
  ASSERT_TRUE(std::filesystem::exists(second));
  EXPECT_NE(w16::testing::pdfInfo(first).find("Pages:           2"), std::string::npos);
  EXPECT_EQ(nonEmptyLines(w16::testing::pdfText(second)),
            (std::vector<std::string>{"page 1", "page 2"}));
  // The transcript keeps the document name as it was given, with its quotes escaped; only the file
  // name shows the replacements.
  EXPECT_EQ(transcript_,
            (std::vector<std::string>{
                "       0 print \"Dane: \\\"Kvtx\\\"/1\" pages 2 file \"Dane_ _Kvtx__1.pdf\"",
                "       0 print \"Dane: \\\"Kvtx\\\"/1\" pages 2 file \"Dane_ _Kvtx__1-2.pdf\""}));
}

TEST_F(Printing, OrientationDecidesThePageShape) {
  for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
    PrintSetup setup;
    setup.orientation = orientation;
    auto job = openPrintJob(setup);
    ASSERT_TRUE(job) << job.error();
    // The device context answers for the page size before StartDoc, so a program can lay out its
    // page first.
    const DC& dc = (*job)->dc();
    const bool taller = dc.GetDeviceCaps(VERTRES) > dc.GetDeviceCaps(HORZRES);
    EXPECT_EQ(taller, orientation == Orientation::Portrait);
    EXPECT_EQ((*job)->orientation(), orientation);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
  }
  EXPECT_TRUE(transcript_.empty()) << "jobs that never started print nothing";
}

TEST_F(Printing, CallsOutOfOrderFail) {
  auto job = openPrintJob(PrintSetup{});
  ASSERT_TRUE(job) << job.error();
  // No document is open yet, so neither a page nor the end of the document is accepted.
  EXPECT_EQ((*job)->StartPage(), SP_ERROR);
  EXPECT_EQ((*job)->EndDoc(), SP_ERROR);
  ASSERT_GT((*job)->StartDoc("x"), 0);
  EXPECT_EQ((*job)->StartDoc("x"), SP_ERROR);
  // The document is open but has no page to end.
  EXPECT_EQ((*job)->EndPage(), SP_ERROR);
  ASSERT_GT((*job)->StartPage(), 0);
  EXPECT_EQ((*job)->StartPage(), SP_ERROR);
  // Aborting is allowed with a page still open, and it ends the job without EndPage or EndDoc.
  EXPECT_GT((*job)->AbortDoc(), 0);
  EXPECT_TRUE(transcript_.empty()) << "an aborted job is not recorded";
  EXPECT_FALSE(std::filesystem::exists(printDir_ / "x.pdf")) << "nor left as a file";
}

TEST(PrintBackend, WithoutOneOpeningFails) {
  // Cleared here explicitly, so the result doesn't depend on which tests ran earlier.
  setPrintBackend(nullptr);
  EXPECT_FALSE(openPrintJob(PrintSetup{}));
}

TEST(PrintBackend, PrintFolderDefaultsToTheRoot) {
  w16::testing::TempRoot root;
  ::unsetenv("W16_PRINT_DIR");
  EXPECT_EQ(printDirectory(), root.path() / "print");
}

}  // namespace

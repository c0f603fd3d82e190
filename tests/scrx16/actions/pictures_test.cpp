// The installer's own faces as the Qt view draws them on the offscreen platform, against
// reference pictures in pictures/: a script's dialog with its painted elements and bound
// controls, the backdrop's gradient with a shadowed bottom text, a bitmap and a cue card with
// border 2, and a backdrop tiled with a bitmap. The bitmaps were made by ImageMagick.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "tests/scrx16/actions/actions_fixture.h"
#include "tests/support/reference_picture.h"
#include "w16/core/clock.h"
#include "w16/ui/dialog.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/ui.h"

namespace scrx16::testing {
namespace {

const std::filesystem::path kPictures = std::filesystem::path(W16_TEST_DIR) / "pictures";

class PicturesTest : public ActionsTest {
 protected:
  void SetUp() override {
    // An 800 x 600 screen: the backdrop's client is 600 pixels high, so its bands are 3 high.
    std::ofstream(root.path() / "w16.ini") << "[Machine]\nScreenWidth=800\nScreenHeight=600\n";
    for (const char* bitmap : {"ROSE.BMP", "TILE.BMP"})
      std::filesystem::copy_file(kPictures / bitmap, root.driveC() / "S" / bitmap);
    // The Qt view on the offscreen platform, whose screen is the machine's: a maximised
    // backdrop covers exactly 800 x 600 pixels.
    const auto screen = root.path() / "offscreen.json";
    std::ofstream(screen) << R"({"windowFrameMargins": false, "screens": [{"name": "screen", )"
                          << R"("x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str(), 1);
    ::unsetenv("W16_UI");
    ::setenv("W16_MODULE", "C:\\SETUP\\SCRX16.EXE", 1);  // PROGRAMFILE, as the debugger lists it
    w16::setClock(std::make_unique<w16::VirtualClock>());
    ASSERT_TRUE(w16::qt::installQtView());
    view = static_cast<w16::qt::QtView*>(&w16::ui::view());
  }
  void TearDown() override { w16::ui::installView(nullptr); }

  // A step that compares what the window shows with pictures/<name>.
  void expectPicture(w16::Window* window, const char* name) {
    ASSERT_NE(window, nullptr);
    QWidget* widget = view->widgetFor(*window);
    ASSERT_NE(widget, nullptr);
    const QImage picture = widget->grab().toImage();
    EXPECT_TRUE(w16::testing::matchesReferencePicture(picture, kPictures / name));
    pictures.push_back(picture);
  }

  w16::qt::QtView* view = nullptr;
  std::vector<QImage> pictures;
};

TEST_F(PicturesTest, ScriptDialogWithPaintedElementsAndBoundControls) {
  view->setSteps({{10, [&](w16::qt::QtView&) {
                     expectPicture(w16::ui::activeWindow(), "user_dialog.png");
                     w16::ui::activeWindow()->control(1)->click();
                   }}});
  EXPECT_EQ(
      run(scriptText({
          R"(SET %PRODUCT% = "KVTX WIN")",
          R"(SET %NAME% = "Jan Kowalski")",
          R"(SET %DOCS% = "1")",
          R"(SET %PART% = "Program")",
          R"(CREATEDIALOG("PICTURE", "%PRODUCT% Setup", 0, 0, 200, 120))",
          R"(CREATECONTROL("colourblock", "", 1, 0, 0, 200, 22, 0, 8388608))",
          R"(CREATECONTROL("text", "Welcome to %PRODUCT%", 2, 6, 5, 0, 0, 0, "Arial", 18, 1, 16777215, 0))",
          R"(CREATECONTROL("bitmap", "C:\S\ROSE.BMP", 3, 140, 28, 0, 0, 0))",
          R"(CREATECONTROL("text", "Your name:", 4, 6, 28, 0, 0, 0, "Arial", 13, 0, 0, 0))",
          R"(CREATECONTROL("edit", "", 101, 6, 38, 120, 12, 0, %NAME%))",
          R"(CREATECONTROL("checkbox", "&Documentation", 102, 6, 54, 120, 10, 0, %DOCS%))",
          R"(CREATECONTROL("droplist", "Program|Documentation", 103, 6, 68, 120, 40, 0, %PART%))",
          R"(CREATECONTROL("button", "&OK", 1, 40, 100, 50, 14, 1))",
          R"(CREATECONTROL("button", "&Cancel", 2, 110, 100, 50, 14, 0))",
          R"(ENDOBJECT())",
          R"(DIALOGBOX("PICTURE"))",
      })),
      kOk);
  EXPECT_EQ(variable("ERROR"), "1");
  EXPECT_EQ(variable("NAME"), "Jan Kowalski");
  ASSERT_EQ(pictures.size(), 1u);
}

TEST_F(PicturesTest, BackdropWithGradientBottomTextBitmapAndCueCard) {
  view->setSteps(
      {{10, [&](w16::qt::QtView&) { expectPicture(w16::ui::mainWindow(), "backdrop.png"); }}});
  EXPECT_EQ(
      run(scriptText({
          R"(SET %CAPTION% = "KVTX WIN Setup")",
          R"(CREATEBACKDROP("MAIN"))",
          // Bottom (0x10000) and centred across (0x80000), 4 pixels of shadow.
          R"(CREATECONTROL("text", "KVTX WIN|Setup", 1, 0, 0, 0, 0, 589824, "Arial", 36, 4, 16777215, 0))",
          // At the right (0x40000), 10 pixels down.
          R"(CREATECONTROL("bitmap", "C:\S\ROSE.BMP", 2, 0, 10, 0, 0, 262144))",
          R"(CREATECONTROL("colourblock", "", 3, 20, 20, 120, 8, 0, 65535))",
          R"(ENDOBJECT())",
          R"(CREATECUECARD("TIP", 40, 60, 200, 100, 2))",
          R"(CREATECONTROL("text", "Copying files...", 1, 12, 12, 0, 0, 0, "Arial", 14, 0, 0, 0))",
          R"(ENDOBJECT())",
          R"(SHOWBACKDROP("MAIN"))",
          R"(SHOWCUECARD("TIP"))",
          R"(DELAY(1, 1))",
      })),
      kOk);
  ASSERT_EQ(pictures.size(), 1u);
  const QImage& picture = pictures[0];
  ASSERT_EQ(picture.size(), QSize(800, 600));
  // Bands of 3 pixels: blue 255 at the top, one less each band, 56 in the last visible one.
  EXPECT_EQ(QColor(picture.pixel(300, 0)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(picture.pixel(300, 2)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(picture.pixel(300, 3)), QColor(0, 0, 254));
  EXPECT_EQ(QColor(picture.pixel(300, 599)), QColor(0, 0, 56));
  // The cue card: 199 x 99 pixels at (40, 60), grey, its two rings 3 pixels inside the edge.
  EXPECT_EQ(QColor(picture.pixel(41, 61)), QColor(192, 192, 192));
  EXPECT_EQ(QColor(picture.pixel(43, 80)), QColor(64, 64, 64));
  EXPECT_EQ(QColor(picture.pixel(44, 80)), QColor(64, 64, 64));
  EXPECT_EQ(QColor(picture.pixel(45, 80)), QColor(192, 192, 192));
  EXPECT_EQ(QColor(picture.pixel(40 + 194, 80)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(picture.pixel(40 + 195, 80)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(picture.pixel(40 + 196, 80)), QColor(192, 192, 192));
}

TEST_F(PicturesTest, BackdropTiledWithABitmap) {
  view->setSteps({{10, [&](w16::qt::QtView&) {
                     expectPicture(w16::ui::mainWindow(), "backdrop_tiled.png");
                   }}});
  EXPECT_EQ(run(scriptText({
                R"(CREATEBACKDROP("TILED"))",
                R"(CREATECONTROL("bitmap", "C:\S\TILE.BMP", 1, 0, 0, 0, 0, 1048576))",
                // Centred both ways (0xA0000), framed (0x800000).
                R"(CREATECONTROL("text", "Tiled", 2, 0, 0, 0, 0, 9043968, "Arial", 40, 0, 255, 0))",
                R"(ENDOBJECT())",
                R"(SHOWBACKDROP("TILED"))",
                R"(DELAY(1, 1))",
            })),
            kOk);
  ASSERT_EQ(pictures.size(), 1u);
  // The 24 x 24 tile repeats from the top-left corner.
  EXPECT_EQ(pictures[0].pixel(5, 5), pictures[0].pixel(24 * 10 + 5, 24 * 7 + 5));
}

// The debugger opens at the rectangle its file keeps, with the breakpoint in red and the current
// line in yellow; Run goes on to the breakpoint, Cancel there ends the run before the line.
TEST_F(PicturesTest, DebuggerAtItsKeptRectangleWithBreakpointAndCurrentLine) {
  writeFile("WINDOWS/TEST.DDB",
            "[BreakPoints]\r\nC:\\S\\MAIN.SCR:3=1\r\n[Window]\r\nTop=40\r\nLeft=30\r\n"
            "Bottom=440\r\nRight=630\r\n");
  std::vector<w16::Rect> rectangles;
  auto stop = [&](int button, const char* picture) {
    return [&, button, picture](w16::qt::QtView&) {
      w16::Window* dialog = w16::ui::activeWindow();
      ASSERT_NE(dialog, nullptr);
      rectangles.push_back(dialog->rect());
      if (picture != nullptr) expectPicture(dialog, picture);
      dialog->control(button)->click();
    };
  };
  view->setSteps({{10, stop(18, "debugger.png")}, {10, stop(2, nullptr)}});
  EXPECT_EQ(run(scriptText({
                    R"(SET %FIRST% = "ran")",
                    "\tSET %SECOND% = 2",
                    R"(SET %THIRD% = "ran")",
                }),
                "C:\\S\\MAIN.SCR /DIR:C:\\S /DEBUG:TEST.DDB"),
            kOk);
  ASSERT_EQ(rectangles.size(), 2u);
  EXPECT_EQ(rectangles[0], (w16::Rect{30, 40, 600, 400}));
  EXPECT_EQ(variable("SECOND"), "2");
  EXPECT_EQ(variable("THIRD"), "");
}

}  // namespace
}  // namespace scrx16::testing

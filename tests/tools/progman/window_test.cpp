// The Program Manager's window: in the headless model, a click selects an icon and a second
// click within the double-click time starts its item through WinExec (from its directory);
// a program that cannot be found is said so in a box. On the Qt view (offscreen), the groups
// and icons against a reference picture.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/support/pump_until.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_root.h"
#include "tools/progman/progman_window.h"
#include "tools/progman/program_manager.h"
#include "w16/core/clock.h"
#include "w16/core/process.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"
#include "w16/core/window_registry.h"
#include "w16/ui/headless_view.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/ui.h"
#include "w16/ui/ui_script.h"

namespace progman {
namespace {

namespace fs = std::filesystem;

// Where the first item of the first group stands in the view: the panel's margin and caption,
// then the item's place (20, 8) with its icon centred in the 74-pixel cell.
constexpr w16::Point kFirstIcon{8 + 20 + 21 + 10, 8 + 18 + 8 + 10};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    w16::setClock(std::make_unique<w16::VirtualClock>());
    w16::transcript::setSink([this](std::string_view line) { lines.emplace_back(line.substr(9)); });
    // A program that notes where it was started, with which arguments. The note appears whole,
    // by a rename, so that a reader never sees its first line without its second.
    fs::create_directories(root.driveC() / "KVTX");
    std::ofstream(root.driveC() / "KVTX" / "NOTE.EXE")
        << "#!/bin/sh\n{ pwd; echo \"$@\"; } > started.new && mv started.new started.txt\n";
    fs::permissions(root.driveC() / "KVTX" / "NOTE.EXE", fs::perms::owner_all);
    manager.reload();
    ASSERT_TRUE(manager.execute(
        "[CreateGroup(\"KVTX Win\")][AddItem(C:\\KVTX\\NOTE.EXE A B,Note,,,-1,-1,C:\\KVTX)]"
        "[AddItem(C:\\KVTX\\NONE.EXE,Missing)][CreateGroup(Tools)][AddItem(C:\\KVTX\\NOTE.EXE,Note)"
        "]"));
  }
  void TearDown() override {
    w16::transcript::setSink({});
    w16::ui::installView(nullptr);
  }

  void useScript(std::string_view text) {
    auto parsed = w16::parseUiScript(text);
    ASSERT_TRUE(parsed) << parsed.error();
    w16::ui::installView(std::make_unique<w16::HeadlessView>(*parsed));
  }

  void click(GroupsView& view, w16::Point point) {
    view.mouseButton(w16::MouseButton::Left, true, point);
    view.mouseButton(w16::MouseButton::Left, false, point);
  }

  // The started program has ended (it ends once its note is written) and noted what it was to.
  bool started() const {
    const fs::path note = root.driveC() / "KVTX" / "started.txt";
    if (!w16::testing::pumpUntil([] { return !w16::otherProgramsRunning(); })) return false;
    std::ifstream in(note);
    std::string directory, arguments;
    return std::getline(in, directory) && std::getline(in, arguments) &&
           directory == (root.driveC() / "KVTX").string() && arguments == "A B";
  }

  w16::testing::TempRoot root;
  ProgramManager manager;
  std::vector<std::string> lines;
};

TEST_F(WindowTest, ASecondClickOnAnIconStartsItsItem) {
  useScript("");
  ProgmanWindow window(manager);
  ASSERT_TRUE(window.createWindow());
  GroupsView& view = window.view();
  click(view, kFirstIcon);
  EXPECT_EQ(view.selection(), std::pair(std::size_t{0}, std::size_t{0}));
  EXPECT_TRUE(window.commandState(ID_FILE_OPEN_ITEM).enabled);
  w16::clock().advanceTo(w16::clock().now() + GroupsView::kDoubleClickTime + 1);
  click(view, kFirstIcon);
  EXPECT_FALSE(fs::exists(root.driveC() / "KVTX" / "started.txt")) << "too slow for a double click";
  click(view, kFirstIcon);
  EXPECT_TRUE(started());
  click(view, {4, 4});
  EXPECT_FALSE(view.selection()) << "a click beside the icons selects none";
  EXPECT_FALSE(window.commandState(ID_FILE_OPEN_ITEM).enabled);
  window.destroy();
}

TEST_F(WindowTest, EnterStartsTheSelectedItemAndAMissingProgramIsSaid) {
  useScript("answer IDOK\n");
  ProgmanWindow window(manager);
  ASSERT_TRUE(window.createWindow());
  click(window.view(), {kFirstIcon.x + 75, kFirstIcon.y});  // the second icon: Missing
  EXPECT_TRUE(window.pressKey(w16::VK_RETURN, 0));
  std::vector<std::string> boxes;
  for (const std::string& line : lines)
    if (line.starts_with("msgbox")) boxes.push_back(line);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "msgbox show \"Cannot find the file C:\\\\KVTX\\\\NONE.EXE.\" \"Program "
                       "Manager\" style=0x0030",
                       "msgbox answer IDOK"}));
  click(window.view(), kFirstIcon);
  EXPECT_TRUE(window.menuCommand(ID_FILE_OPEN_ITEM));
  EXPECT_TRUE(started());
  window.destroy();
}

// A name too long for its cell is broken at blanks onto lines below each other, and a click on
// any of them selects the item.
TEST_F(WindowTest, ALongNameWrapsAndEachOfItsLinesSelectsTheItem) {
  useScript("");
  ASSERT_TRUE(manager.execute("[AddItem(C:\\KVTX\\NOTE.EXE,Service and calibration tools)]"));
  ProgmanWindow window(manager);
  ASSERT_TRUE(window.createWindow());
  GroupsView& view = window.view();
  // The Tools group's second item, at 95,8 of the panel below the first one (8 + 18 + 72 + 8
  // pixels down). The headless view measures a character as 7 pixels and a line as 11: the
  // name's lines are "Service", "and", "calibration" and "tools", from 2 pixels below the icon.
  const w16::Point icon{8 + 95 + 21 + 10, 8 + 18 + 72 + 8 + 18 + 8 + 10};
  const int firstLine = icon.y - 10 + 32 + 2;
  for (const int line : {0, 1, 2, 3}) {
    click(view, {4, 4});
    click(view, {icon.x, firstLine + 11 * line + 5});
    EXPECT_EQ(view.selection(), std::pair(std::size_t{1}, std::size_t{1})) << "line " << line;
  }
  click(view, {4, 4});
  click(view, {icon.x, firstLine + 11 * 4 + 2});
  EXPECT_FALSE(view.selection()) << "below the name";
  window.destroy();
}

// The window as the Qt view draws it, with a selected icon; a long name wraps.
TEST_F(WindowTest, LooksLikeAProgramManager) {
  ::unsetenv("W16_UI");
  ASSERT_TRUE(w16::qt::installQtView());
  ASSERT_TRUE(
      manager.execute("[AddItem(C:\\KVTX\\NOTE.EXE,Service and calibration tools)]"
                      "[AddItem(C:\\KVTX\\NOTE.EXE,Konfiguracjaprzetwornika)]"));
  ProgmanWindow window(manager);
  ASSERT_TRUE(window.createWindow());
  click(window.view(), kFirstIcon);
  w16::pumpMessages();
  auto* view = static_cast<w16::qt::QtView*>(&w16::ui::view());
  QWidget* widget = view->widgetFor(window);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(w16::testing::matchesReferencePicture(
      widget->grab().toImage(), fs::path(W16_TEST_DIR) / "pictures" / "window.png"));
  window.destroy();
}

}  // namespace
}  // namespace progman

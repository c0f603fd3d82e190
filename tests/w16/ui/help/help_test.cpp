// WinHelp on a help book: the page of a context, the index, help on help, what is missing; the
// help key of a dialog reaching the disabled frame's accelerator; context help taking the next
// menu command.
#include "w16/ui/help.h"

#include <cstdlib>

#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/ui/accelerator.h"
#include "w16/ui/dialog.h"
#include "w16/ui/frame.h"
#include "w16/ui/resources.h"

namespace w16 {
namespace {

const std::filesystem::path kBooks = std::filesystem::path(W16_TEST_DIR) / "book";

class Help : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ::setenv("W16_HELP_PATH", ("/nonexistent:" + kBooks.string()).c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("W16_HELP_PATH");
    UiTest::TearDown();
  }
};

TEST_F(Help, TopicsOfTheBook) {
  EXPECT_EQ(findHelpBook("C:\\PROGRAM\\TEST.HLP"), kBooks / "test");
  EXPECT_FALSE(findHelpBook("OTHER.HLP"));
  const struct {
    unsigned command;
    unsigned long data;
    const char* page;  // nullptr: nothing to show
    const char* title;
  } cases[] = {
      {HELP_CONTEXT, 0x20065, "dialog.html", "The dialog"},
      {HELP_CONTEXT, 131172, "dialog.html", "The dialog"},  // 0x20064 in decimal in the map
      {HELP_CONTEXT, 0x20999, "start.html", "Start"},       // not in the map: the index
      {HELP_CONTEXT, 0x10064, nullptr, nullptr},            // its page is not there
      {HELP_INDEX, 0, "start.html", "Start"},
      {HELP_HELPONHELP, 0, "using.html", "Using help"},
      {HELP_QUIT, 0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto topic = findHelpTopic("TEST.HLP", c.command, c.data);
    ASSERT_EQ(topic.has_value(), c.page != nullptr) << c.command << " " << c.data;
    if (!topic) continue;
    EXPECT_EQ(topic->page, kBooks / "test" / c.page);
    EXPECT_EQ(topic->title, c.title);
    EXPECT_EQ(topic->file, "TEST.HLP");
  }
}

TEST_F(Help, WinHelpWritesWhatItShows) {
  EXPECT_TRUE(WinHelp(nullptr, "TEST.HLP", HELP_CONTEXT, 0x20065));
  EXPECT_TRUE(WinHelp(nullptr, "TEST.HLP", HELP_INDEX, 0));
  EXPECT_FALSE(WinHelp(nullptr, "NONE.HLP", HELP_INDEX, 0));
  EXPECT_TRUE(WinHelp(nullptr, "TEST.HLP", HELP_QUIT, 0));
  EXPECT_EQ(linesOf({"help"}),
            (std::vector<std::string>{at(0, "help TEST.HLP context 0x20065 dialog.html"),
                                      at(0, "help TEST.HLP index start.html"),
                                      at(0, "help NONE.HLP index not found"),
                                      at(0, "help TEST.HLP quit")}));
}

// A frame whose F1 and Shift+F1 give two commands, each writing what it was given.
class HelpFrame : public Frame {
 public:
  HelpFrame() { handleCommands({57669, 57668, 100}); }
  void onCommand(int id, int notify) override {
    if (id == 57669) WinHelp(this, "TEST.HLP", HELP_CONTEXT, 0x20065);
    if (id == 57668)
      enterHelpMode(
          [](int command) { WinHelp(nullptr, "TEST.HLP", HELP_CONTEXT, 0x10000 + command); },
          "Choose");
    if (id == 100) ran = true;
    Frame::onCommand(id, notify);
  }
  bool ran = false;
};

TEST_F(Help, TheHelpKeyOfADialogReachesTheFrameItDisables) {
  resources().addDialog(101, dialogWith({}));
  useScript("key F1\nkey Shift+F1\nclose\n");
  HelpFrame frame;
  ASSERT_TRUE(frame.createFrame("Main", {0, 0, 400, 300}));
  frame.setAccelerators({{FVIRTKEY, VK_F1, 57669}, {FVIRTKEY | FSHIFT, VK_F1, 57668}});
  ui::setMainWindow(&frame);
  Dialog dialog(101, &frame);
  dialog.runModal();
  EXPECT_EQ(linesOf({"input key", "help"}),
            (std::vector<std::string>{at(0, "input key 101 F1"),
                                      at(0, "help TEST.HLP context 0x20065 dialog.html"),
                                      at(0, "input key 101 Shift+F1")}));
  // Context help: the next menu command is not run, its page is shown.
  lines.clear();
  EXPECT_TRUE(frame.inHelpMode());
  EXPECT_TRUE(frame.menuCommand(100));
  EXPECT_FALSE(frame.ran);
  EXPECT_FALSE(frame.inHelpMode());
  EXPECT_EQ(linesOf({"help"}),
            std::vector<std::string>{at(0, "help TEST.HLP context 0x10064 not found")});
  EXPECT_TRUE(frame.menuCommand(100));
  EXPECT_TRUE(frame.ran);
  ui::setMainWindow(nullptr);
  frame.destroy();
}

}  // namespace
}  // namespace w16

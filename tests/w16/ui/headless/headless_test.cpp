// Headless runs: answers queued ahead, a script that plays a dialog through, and the ways a run
// ends: an unanswered message box, a failed expect, an impossible action (status 3), the end of
// the script with nothing left to do or after lingering (status 0). The endings exit the process,
// so they run as death tests whose transcript goes to stderr.

#include <cstdio>

#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_box.h"
#include "w16/ui/message_loop.h"

namespace w16 {
namespace {

using testing::UiTest;

class HeadlessTest : public UiTest {
 protected:
  // In a death test the transcript goes to stderr, where the matcher sees it.
  static void transcriptToStderr() {
    transcript::setSink([](std::string_view line) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
  }
};

// A dialog with an edit 101, a button 1001 that asks a question, and a timer writing the time.
class AskingDialog : public Dialog {
 public:
  AskingDialog()
      : Dialog(UiTest::dialogWith({UiTest::item(ControlClass::Edit, 101, WS_TABSTOP),
                                   UiTest::item(ControlClass::Static, 102, SS_LEFT),
                                   UiTest::item(ControlClass::Button, 1001, BS_PUSHBUTTON),
                                   UiTest::item(ControlClass::Button, IDOK, BS_DEFPUSHBUTTON)},
                                  "Ask")) {
    setName("ask");
  }
  std::vector<int> answers;
  bool ticking = false;

 protected:
  bool onInitDialog() override {
    if (ticking) setTimer(1, 100);
    return true;
  }
  void onTimer(int) override { setItemText(102, std::to_string(clock().now())); }
  void onCommand(int id, int notify) override {
    if (id == 1001 && notify == BN_CLICKED)
      answers.push_back(messageBox("Continue?", "Ask", MB_YESNO | MB_ICONQUESTION));
    Dialog::onCommand(id, notify);
  }
};

TEST_F(HeadlessTest, AnswersMayBeQueuedAhead) {
  useScript(
      "answer IDNO\nanswer IDYES\nclick 1001\nclick 1001\nwait 50\nclick 1001\nanswer IDYES\n"
      "click 1\n");
  AskingDialog dialog;
  EXPECT_EQ(dialog.runModal(), IDOK);
  EXPECT_EQ(dialog.answers, (std::vector<int>{IDNO, IDYES, IDYES}));
  EXPECT_EQ(linesOf({"msgbox answer"}),
            (std::vector<std::string>{at(0, "msgbox answer IDNO"), at(0, "msgbox answer IDYES"),
                                      at(50, "msgbox answer IDYES")}));
}

TEST_F(HeadlessTest, EnterAnswersAMessageBoxWithItsDefault) {
  // Enter gives the default button (Yes); Escape cannot close a Yes/No box (see below).
  useScript("click 1001\nkey Enter\nclick 1\n");
  AskingDialog dialog;
  EXPECT_EQ(dialog.runModal(), IDOK);
  EXPECT_EQ(dialog.answers, (std::vector<int>{IDYES}));
}

TEST_F(HeadlessTest, WaitForJumpsTheVirtualClock) {
  waitFor(600000);  // ten minutes in no time
  EXPECT_EQ(clock().now(), 600000);
}

TEST_F(HeadlessTest, UnansweredMessageBoxEndsTheRun) {
  EXPECT_EXIT(
      {
        allowRunEnd();
        transcriptToStderr();
        useScript("click 1001\n");
        AskingDialog dialog;
        dialog.runModal();
      },
      ::testing::ExitedWithCode(3),
      "msgbox show \"Continue\\?\" \"Ask\" style=0x0024\n.*error message box \"Continue\\?\" "
      "\"Ask\" was not answered: the UI script has no more actions");
}

TEST_F(HeadlessTest, MessageBoxWithoutAnyScriptEndsTheRun) {
  EXPECT_EXIT(
      {
        allowRunEnd();
        useScript("");
        messageBox("Zmień port szeregowy ", "KVTX", MB_OK | MB_ICONINFORMATION);
      },
      ::testing::ExitedWithCode(3),
      "message box \"Zmień port szeregowy \" \"KVTX\" was not answered");
}

TEST_F(HeadlessTest, ExpectMismatchFailsTheRun) {
  EXPECT_EXIT(
      {
        allowRunEnd();
        useScript("type 101 \"12\"\nexpect 101 \"12\"\nexpect 101 \"13\"\n");
        AskingDialog dialog;
        dialog.runModal();
      },
      ::testing::ExitedWithCode(3),
      "UI script line 3 \\(expect 101 \"13\"\\): ask/101 shows \"12\", expected \"13\"");
}

TEST_F(HeadlessTest, ActionsThatCannotBeDoneFailTheRun) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& test :
       {Case{"click 999\n", "window ask has no control 999"},
        Case{"click 1001\nclick 1\n",
             "the message box \"Continue\\?\" \"Ask\" is up and not answered"},
        Case{"click 1001\nanswer IDOK\n", "IDOK is not a button of the message box"},
        Case{"click 1001\nkey Escape\n", "cannot be closed"},
        Case{"type 102 \"x\"\n", "ask/102 takes no typing"},
        Case{"menu 100\n", "the program has no main window"},
        Case{"select 101 0\n", "ask/101 has no such item"},
        Case{"mouse nowhere left 1 1\n", "no such window nowhere"},
        Case{"move ask/101 5 5\n", "window ask/101 takes no such input"}}) {
    EXPECT_EXIT(
        {
          allowRunEnd();
          useScript(test.script);
          AskingDialog dialog;
          dialog.runModal();
        },
        ::testing::ExitedWithCode(3), test.message)
        << test.script;
  }
}

// The program opens a window of its own accord (from its timer, 300 ms in); "await" holds the
// script until it is there, and fails the run when the program waits for input without it.
class LateWindowDialog : public AskingDialog {
 public:
  Dialog late{
      UiTest::dialogWith({UiTest::item(ControlClass::Button, IDOK, BS_DEFPUSHBUTTON)}, "Late")};

 protected:
  bool onInitDialog() override {
    late.setName("late");
    setTimer(2, 300);
    return true;
  }
  void onTimer(int id) override {
    if (id != 2) return AskingDialog::onTimer(id);
    killTimer(2);
    late.createModeless();
  }
};

TEST_F(HeadlessTest, AwaitHoldsTheScriptUntilTheWindowIsThere) {
  useScript("await late\nclick late/1\nclick 1\n");
  LateWindowDialog dialog;
  EXPECT_EQ(dialog.runModal(), IDOK);
  EXPECT_EQ(linesOf({"input click"}), (std::vector<std::string>{at(300, "input click late/1"),
                                                                at(300, "input click ask/1")}));
  EXPECT_EXIT(
      {
        allowRunEnd();
        useScript("await nowhere\n");
        AskingDialog asking;
        asking.runModal();
      },
      ::testing::ExitedWithCode(3),
      "UI script line 1 \\(await nowhere\\): the program waits for input and nowhere has not "
      "appeared");
}

TEST_F(HeadlessTest, EndOfScriptWithNothingToDoEndsTheRunWell) {
  EXPECT_EXIT(
      {
        allowRunEnd();
        transcriptToStderr();
        useScript("wait 250\n");
        AskingDialog dialog;
        dialog.runModal();
      },
      ::testing::ExitedWithCode(0), "     250 end");
}

TEST_F(HeadlessTest, RunningTimersLingerAfterTheScript) {
  EXPECT_EXIT(
      {
        allowRunEnd();
        transcriptToStderr();
        auto parsed = parseUiScript("wait 1000\n");
        auto view = std::make_unique<HeadlessView>(*parsed);
        view->setLinger(500);
        ui::installView(std::move(view));
        AskingDialog dialog;
        dialog.ticking = true;
        dialog.runModal();
      },
      ::testing::ExitedWithCode(0), "    1500 text ask/102 \"1500\".*\n.*    1500 end");
}

TEST_F(HeadlessTest, ScriptEndAction) {
  EXPECT_EXIT(
      {
        allowRunEnd();
        useScript("end\n");
        AskingDialog dialog;
        dialog.runModal();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace w16

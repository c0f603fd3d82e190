// Timers on the virtual clock: exact tick times, replacing and killing inside a handler, ticks
// that go on under message boxes and nested modal dialogs, and no re-entrant delivery.

#include <algorithm>
#include <functional>
#include <map>

#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_box.h"
#include "w16/ui/message_loop.h"

namespace w16 {
namespace {

using testing::UiTest;

// A dialog whose timer handler is given by the test; it records "<name>:<id>@<time>" per tick.
class TickDialog : public Dialog {
 public:
  TickDialog(std::string name, std::vector<std::string>& ticks, Window* owner = nullptr)
      : Dialog(UiTest::dialogWith({UiTest::item(ControlClass::Static, 100, SS_LEFT),
                                   UiTest::item(ControlClass::Button, 1001, BS_PUSHBUTTON, "Go")}),
               owner),
        ticks_(ticks) {
    setName(std::move(name));
  }
  std::function<void(TickDialog&, int)> onTick;
  std::function<void(TickDialog&)> onInit;
  std::function<void(TickDialog&, int, int)> onCommandHook;

  void onTimer(int id) override {
    ticks_.push_back(name() + ":" + std::to_string(id) + "@" + std::to_string(clock().now()));
    if (onTick) onTick(*this, id);
  }
  void onCommand(int id, int notify) override {
    if (onCommandHook) onCommandHook(*this, id, notify);
    Dialog::onCommand(id, notify);
  }

 protected:
  bool onInitDialog() override {
    if (onInit) onInit(*this);
    return true;
  }

 private:
  std::vector<std::string>& ticks_;
};

using TimerTest = UiTest;

TEST_F(TimerTest, ResetInsideItsHandlerReplacesTheInterval) {
  std::vector<std::string> ticks;
  TickDialog dialog("A", ticks);
  int count = 0;
  dialog.onInit = [](TickDialog& self) { self.setTimer(1, 100); };
  dialog.onTick = [&count](TickDialog& self, int) {
    if (++count == 1) self.setTimer(1, 250);
    if (count == 3) self.endDialog(IDOK);
  };
  EXPECT_EQ(dialog.runModal(), IDOK);
  EXPECT_EQ(ticks, (std::vector<std::string>{"A:1@100", "A:1@350", "A:1@600"}));
  EXPECT_EQ(linesOf({"timer"}), (std::vector<std::string>{at(0, "timer set A 1 100ms"),
                                                          at(100, "timer set A 1 250ms")}));
}

TEST_F(TimerTest, KilledInsideItsHandlerTicksNoMore) {
  std::vector<std::string> ticks;
  TickDialog dialog("A", ticks);
  ASSERT_TRUE(dialog.createModeless());
  dialog.setTimer(1, 100);
  dialog.onTick = [](TickDialog& self, int id) { self.killTimer(id); };
  waitFor(1000);
  EXPECT_EQ(ticks, (std::vector<std::string>{"A:1@100"}));
  EXPECT_EQ(clock().now(), 1000);
  EXPECT_EQ(linesOf({"timer kill"}), (std::vector<std::string>{at(100, "timer kill A 1")}));
  dialog.destroy();
}

// A clock that counts microseconds, as the real one does: a timer set late in a millisecond
// is due a whole interval later, not at the millisecond count plus the interval.
class MicrosecondClock final : public Clock {
 public:
  explicit MicrosecondClock(Microseconds start) : now_(start) {}
  Milliseconds now() const override { return now_ / 1000; }
  Microseconds nowMicroseconds() const override { return now_; }
  void advanceTo(Milliseconds deadline) override { now_ = std::max(now_, deadline * 1000); }
  bool isVirtual() const override { return true; }

 private:
  Microseconds now_;
};

TEST_F(TimerTest, NeverFiresBeforeItsWholeInterval) {
  setClock(std::make_unique<MicrosecondClock>(10'900));
  std::vector<std::string> ticks;
  TickDialog dialog("A", ticks);
  ASSERT_TRUE(dialog.createModeless());
  std::vector<Microseconds> fired;
  dialog.setTimer(1, 300);
  dialog.onTick = [&fired](TickDialog&, int) { fired.push_back(clock().nowMicroseconds()); };
  waitFor(700);
  // Set at 10.9 ms: due at 310.9 and 610.9 ms; the whole milliseconds after those are 311, 611.
  EXPECT_EQ(fired, (std::vector<Microseconds>{311'000, 611'000}));
  dialog.destroy();
}

TEST_F(TimerTest, TwoDialogsInterleaveExactlyByTheirIntervals) {
  std::vector<std::string> ticks;
  TickDialog first("A", ticks);
  TickDialog second("B", ticks);
  ASSERT_TRUE(first.createModeless());
  ASSERT_TRUE(second.createModeless());
  first.setTimer(1, 300);
  second.setTimer(2, 500);
  waitFor(1600);
  // At 1500 both are due: the one set first goes first.
  EXPECT_EQ(ticks, (std::vector<std::string>{"A:1@300", "B:2@500", "A:1@600", "A:1@900", "B:2@1000",
                                             "A:1@1200", "A:1@1500", "B:2@1500"}));
  second.destroy();
  first.destroy();
}

TEST_F(TimerTest, KeepsTickingWhileAMessageBoxOfTheSameDialogIsUp) {
  // The button opens a box at 0; the script answers it after 350 ms of ticks.
  useScript("click 1001\nwait 350\nanswer IDOK\nwait 100\nclick 1001\nanswer IDOK\n");
  std::vector<std::string> ticks;
  TickDialog dialog("A", ticks);
  int answer = 0;
  dialog.onInit = [](TickDialog& self) { self.setTimer(1, 100); };
  dialog.onTick = [](TickDialog& self, int) {
    self.setItemText(100, std::to_string(clock().now()));
  };
  dialog.onCommandHook = [&answer](TickDialog& self, int id, int) {
    if (id != 1001) return;
    if (answer != 0) {
      self.endDialog(IDOK);
      return;
    }
    answer = messageBox("Stop?", "Counter", MB_OKCANCEL | MB_ICONQUESTION);
  };
  EXPECT_EQ(dialog.runModal(), IDOK);
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(ticks, (std::vector<std::string>{"A:1@100", "A:1@200", "A:1@300", "A:1@400"}));
  EXPECT_EQ(linesOf({"msgbox", "text", "dialog"}),
            (std::vector<std::string>{at(0, "dialog A create \"Test\""),
                                      at(0, "msgbox show \"Stop?\" \"Counter\" style=0x0021"),
                                      at(100, "text A/100 \"100\""), at(200, "text A/100 \"200\""),
                                      at(300, "text A/100 \"300\""), at(350, "msgbox answer IDOK"),
                                      at(400, "text A/100 \"400\""), at(450, "dialog A end 1"),
                                      at(450, "dialog A destroy")}));
}

TEST_F(TimerTest, ModalDialogOpenedFromATimerHandler) {
  std::vector<std::string> ticks;
  TickDialog outer("A", ticks);
  int innerCode = 0;
  outer.onInit = [](TickDialog& self) { self.setTimer(1, 100); };
  outer.onTick = [&](TickDialog& self, int) {
    if (clock().now() == 100) {
      TickDialog inner("B", ticks, &self);
      int innerTicks = 0;
      inner.onInit = [&self](TickDialog& dialog) {
        EXPECT_FALSE(self.isEnabled());  // the owner is disabled while the inner dialog runs
        dialog.setTimer(1, 50);
      };
      inner.onTick = [&innerTicks](TickDialog& dialog, int) {
        if (++innerTicks == 3) dialog.endDialog(7);
      };
      innerCode = inner.runModal();
      EXPECT_TRUE(self.isEnabled());
    } else {
      self.endDialog(IDCANCEL);
    }
  };
  EXPECT_EQ(outer.runModal(), IDCANCEL);
  EXPECT_EQ(innerCode, 7);
  // A's own tick is held back while its handler runs the inner dialog, then comes once, late.
  EXPECT_EQ(ticks,
            (std::vector<std::string>{"A:1@100", "B:1@150", "B:1@200", "B:1@250", "A:1@250"}));
}

TEST_F(TimerTest, TimersEndWithTheirWindow) {
  std::vector<std::string> ticks;
  {
    TickDialog dialog("A", ticks);
    ASSERT_TRUE(dialog.createModeless());
    dialog.setTimer(1, 100);
    waitFor(150);
    dialog.destroy();
  }
  waitFor(1000);
  EXPECT_EQ(ticks, (std::vector<std::string>{"A:1@100"}));
}

}  // namespace
}  // namespace w16

namespace w16 {
namespace {

using MessageLoopTest = testing::UiTest;

TEST_F(MessageLoopTest, PumpDispatchesWhatIsDueWithoutWaiting) {
  std::vector<std::string> ticks;
  TickDialog dialog("A", ticks);
  ASSERT_TRUE(dialog.createModeless());
  dialog.setTimer(1, 100);
  int posted = 0;
  postTask(&dialog, [&posted] { ++posted; });
  pumpMessages();
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(clock().now(), 0);  // pumping never lets time pass
  clock().advanceTo(250);
  pumpMessages();
  EXPECT_EQ(ticks, (std::vector<std::string>{"A:1@250"}));  // one late tick, not two
  postTask(&dialog, [&posted] { ++posted; });
  dialog.destroy();
  pumpMessages();
  EXPECT_EQ(posted, 1);  // the task died with its window
}

TEST_F(MessageLoopTest, MainLoopRunsUntilQuit) {
  std::vector<std::string> ticks;
  TickDialog dialog("A", ticks);
  ASSERT_TRUE(dialog.createModeless());
  dialog.setTimer(1, 300);
  dialog.onTick = [](TickDialog&, int) { postQuitMessage(5); };
  EXPECT_EQ(runMessageLoop(), 5);
  EXPECT_EQ(clock().now(), 300);
  dialog.destroy();
}

TEST_F(MessageLoopTest, WaitUntilAConditionOfTheModel) {
  std::vector<std::string> ticks;
  TickDialog dialog("A", ticks);
  ASSERT_TRUE(dialog.createModeless());
  dialog.setTimer(1, 40);
  waitUntil([&ticks] { return ticks.size() == 3; });
  EXPECT_EQ(clock().now(), 120);
  dialog.destroy();
}

TEST_F(MessageLoopTest, WaitCursorLinesOnlyWhenItTurns) {
  beginWaitCursor();
  beginWaitCursor();
  endWaitCursor();
  endWaitCursor();
  endWaitCursor();  // never below zero
  EXPECT_EQ(waitCursorCount(), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{at(0, "cursor wait"), at(0, "cursor normal")}));
}

}  // namespace
}  // namespace w16

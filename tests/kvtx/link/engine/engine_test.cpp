// The exchange engine's three steps and its missing-reply rules, on the virtual clock.
#include "tests/kvtx/link/engine/engine_fixture.h"

#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/reply_rules.h"
#include "kvtx/link/value_encoding.h"

namespace kvtx {
namespace {

using testing::EngineTest;

// Ends the sequence when called, so a test that expects an answer fails on its own checks instead
// of sending again until the deadline.
Outcome giveUp(const Reply&) { return endSequence("Brak odpowiedzi"); }

TEST_F(EngineTest, HartRequestWritesSwitchesAfter300AndReadsAfter800) {
  useSimulator();
  std::string serial;
  // The fixture owns the engine through a unique_ptr, so this reference stays valid when more
  // engines are added. The callbacks capture locals of the test by reference and may run only
  // while the test body does, here inside runUntil.
  ExchangeEngine& identity = engine({hartRequest(
      hart::kReadIdentity,
      [&](const Reply& reply) {
        serial = std::to_string(deviceId(reply.byte(hart::identity::kDeviceId),
                                         reply.byte(hart::identity::kDeviceId + 1),
                                         reply.byte(hart::identity::kDeviceId + 2)));
        return endSequence();
      },
      giveUp)});
  ASSERT_TRUE(identity.start());
  runUntil(5000);
  const w16::Milliseconds write = timeOf("serial COM1 write");
  ASSERT_EQ(write, 500) << "first tick after 500 ms";
  EXPECT_EQ(timeOf("serial COM1 RTS 1"), write) << "RTS raised to send";
  // The search starts after the write because opening the port already logs an RTS 0 at time 0,
  // which would be found first.
  EXPECT_EQ(timeOf("serial COM1 RTS 0", write + 1), write + 300);
  EXPECT_EQ(timeOf("serial COM1 read", write + 1), write + 800);
  EXPECT_EQ(serial, "2800");
  EXPECT_EQ(lines.status, (std::vector<std::string>{"Czytanie danych"}));
  EXPECT_TRUE(timers.idle()) << "the sequence ended";
  EXPECT_FALSE(identity.running());
  // The status bytes reach the panel: no error, the power-up bit of the first answer.
  EXPECT_EQ(panel.shown, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{0x00, 0x20}}));
}

TEST_F(EngineTest, Rs485At19200SwitchesAfter5AndReadsAfter505) {
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 3;
  // The turnaround delay is a setting of its own and does not follow from baudIndex here, so both
  // must be set for the same index; the simulator's expected baud has to match as well.
  settings.turnaroundDelay = rs485TurnaroundDelay(3);
  txsim::SimulatorOptions options;
  options.expectedBaud = 19200;
  useSimulator(options);
  std::string software;
  ExchangeEngine& identity =
      engine({{.row = {std::nullopt, modbus::kReadIdentity},
               .onReply =
                   [&](const Reply& reply) {
                     software = std::to_string(reply.byte(modbus::identity::kSoftwareRevision));
                     return endSequence();
                   },
               .onMissing = giveUp}});
  ASSERT_TRUE(identity.start());
  runUntil(5000);
  const w16::Milliseconds write = timeOf("serial COM1 write");
  ASSERT_EQ(write, 500);
  // Polarity is the reverse of HART: low to send, high to receive. The search starts at the write
  // itself, since RTS drops in the same millisecond and an earlier RTS 0 comes from the opening.
  EXPECT_EQ(timeOf("serial COM1 RTS 0", write), write) << "RS485 sends with RTS low";
  EXPECT_EQ(timeOf("serial COM1 RTS 1", write), write + 5);
  // The 5 ms turnaround plus the usual 500 ms wait before the read gives 505.
  EXPECT_EQ(timeOf("serial COM1 read", write + 1), write + 505);
  EXPECT_EQ(software, "5");
  EXPECT_TRUE(panel.shown.empty()) << "no HART status in RS485 mode";
}

// Both handlers ask for request 0 again, so this polling never ends by itself and stop() has to
// break it off.
TEST_F(EngineTest, StopBetweenSendAndReadLeavesNoReadAndAClosedPort) {
  useSimulator();
  ExchangeEngine& polling = engine({hartRequest(
      hart::kReadPrimaryValue, [](const Reply&) { return nextRequest(0, 100); },
      [](const Reply&) { return nextRequest(0, 100); })});
  ASSERT_TRUE(polling.start());
  runUntil(600);  // sent at 500
  // At 600 the request is out and the turnaround tick is due at 800. stop() closes the port at
  // once, but the timer is still set; that tick finds the engine stopped and removes it.
  polling.stop();
  const w16::Milliseconds stopped = w16::clock().now();
  runUntil(5000);
  EXPECT_EQ(countOf("serial COM1 read"), 0);
  EXPECT_FALSE(state.portOpen);
  EXPECT_EQ(timeOf("serial COM1 close"), stopped);
  // The prefix matches a line of any kind on the port, so a late RTS change would show up here
  // too.
  EXPECT_EQ(timeOf("serial", stopped + 1), -1) << "nothing happens on the line after Stop";
  EXPECT_TRUE(timers.idle()) << "the pending tick killed the timer";
}

TEST_F(EngineTest, AReplyOneByteTooLongCountsAsMissing) {
  txsim::SimulatorOptions options;
  // The simulator adds one byte to its reply, so the length no longer fits what the request row
  // awaits and the engine calls onMissing instead of onReply.
  options.faults.lengthChange = 1;
  useSimulator(options);
  int decoded = 0;
  int missing = 0;
  ExchangeEngine& identity = engine({hartRequest(
      hart::kReadIdentity,
      [&](const Reply&) {
        ++decoded;
        return endSequence();
      },
      [&](const Reply& reply) {
        EXPECT_EQ(reply.status, ReplyStatus::WrongLength);
        // Misses 1 and 2 send the request again after 100 ms; the third ends the sequence, which
        // makes three writes.
        return ++missing < 3 ? nextRequest(0, 100) : giveUp(reply);
      })});
  ASSERT_TRUE(identity.start());
  runUntil(10000);
  EXPECT_EQ(decoded, 0);
  EXPECT_EQ(missing, 3);
  // The count is that of the bytes received, the added one included, even though the reply was
  // turned down.
  EXPECT_EQ(identity.lastReply().count, 26u);
  EXPECT_EQ(countOf("serial COM1 write"), 3);
  EXPECT_EQ(lines.status.back(), "Brak odpowiedzi");
}

TEST_F(EngineTest, DisplayCycleReadsAndDecodesEachRequest) {
  useSimulator();
  std::vector<std::string> values;
  // Builds a reply handler that stores the decoded text and names the next request. The inner
  // lambda copies offset, next and delay because they are gone once this call returns; values is a
  // local of the test and is taken by reference.
  auto value = [&](std::size_t offset, int next, int delay) {
    return [&values, offset, next, delay](const Reply& reply) {
      values.push_back(reply.ieeeFloat(offset).text);
      return nextRequest(next, delay);
    };
  };
  // A missing reply repeats the same request, so the cycle does not move on without a value.
  auto repeat = [](int request) {
    return [request](const Reply&) { return nextRequest(request, 100); };
  };
  std::vector<ExchangeRequest> requests = {
      hartRequest(hart::kReadPrimaryValue, value(hart::primary_value::kValue, 1, 100), repeat(0)),
      hartRequest(hart::kReadLoopCurrent, value(hart::loop_current::kCurrent, 2, 100), repeat(1)),
      hartRequest(hart::kReadInternalTemperature,
                  value(hart::internal_temperature::kValue, Outcome::kEnd, 0), repeat(2))};
  requests[1].status = "Odczyt prądu wyjściowego.";
  ExchangeEngine& cycle = engine(std::move(requests));
  ASSERT_TRUE(cycle.start());
  runUntil(20000);
  // Pt 100 at 25 °C on a 0...100 range: 8 mA.
  EXPECT_EQ(values, (std::vector<std::string>{"25.", "8.", "23.5"}));
  // The first write at 500 is read at 1300, and the next request goes out 100 ms later. The 8 mA
  // that it reads is 4 + 16 * 25 / 100.
  EXPECT_EQ(timeOf("serial COM1 write", 1301), 1400) << "100 ms after the read";
  EXPECT_EQ(lines.status[1], "Odczyt prądu wyjściowego.");
}

TEST_F(EngineTest, CommErrorsGoToTheErrorLine) {
  txsim::SimulatorOptions options;
  // 0x0012 is 0x10, CE_BREAK, together with 0x02, CE_OVERRUN. Both names arrive as one error line,
  // and the reply is still read to its full length.
  options.faults.commErrors = 0x0012;
  useSimulator(options);
  ExchangeEngine& read = engine({hartRequest(
      hart::kReadSensorByte, [](const Reply&) { return endSequence(); }, giveUp)});
  ASSERT_TRUE(read.start());
  runUntil(5000);
  EXPECT_EQ(
      lines.errors,
      (std::vector<std::string>{"Error CE_BREAK,              Error CE_OVERRUN,              "}));
  EXPECT_EQ(read.commErrorWord(), 0x0012);
  EXPECT_EQ(read.lastReply().count, hart::kReadSensorByte.reply);
}

TEST_F(EngineTest, CountAndBlankOnASilentTransmitter) {
  txsim::SimulatorOptions options;
  options.faults.silent = true;
  useSimulator(options);
  MissCounter misses;
  std::vector<int> blanks;
  bool gaveUp = false;
  ExchangeEngine& polling = engine({hartRequest(
      hart::kReadPrimaryValue, [](const Reply&) { return nextRequest(0, 100); },
      [&](const Reply& reply) {
        // The miss must be recorded before blank() and giveUp() are asked, as both judge the count
        // that includes it. The value is blanked from the fourth miss on, and the seventh gives
        // up. A round takes 900 ms, so the seventh read comes at 500 + 6 * 900 + 800 = 6700, well
        // before the deadline.
        misses.record(reply);
        if (misses.blank()) blanks.push_back(misses.misses());
        if (misses.giveUp()) {
          gaveUp = true;
          return endSequence();
        }
        return nextRequest(0, 100);
      })});
  ASSERT_TRUE(polling.start());
  runUntil(60000);
  EXPECT_EQ(blanks, (std::vector<int>{4, 5, 6, 7}));
  EXPECT_TRUE(gaveUp);
  EXPECT_EQ(countOf("serial COM1 write"), 7);
}

TEST_F(EngineTest, LimitedAttemptsSucceedOnTheFifth) {
  // With four unanswered requests the fifth attempt succeeds; with five the attempts run out
  // first. The two runs mark both sides of the limit.
  for (int silentRequests : {4, 5}) {
    SCOPED_TRACE(silentRequests);
    // Each pass needs a new clock at 0 and an empty event list, or the check for the first write
    // at 1000 would see the earlier pass. GoogleTest calls SetUp only once for the whole test.
    SetUp();
    txsim::SimulatorOptions options;
    options.faults.answerAfter = silentRequests;
    useSimulator(options);
    AttemptCounter attempts(kRecognitionAttempts);
    bool recognised = false;
    bool exhausted = false;
    ExchangeEngine& recognition =
        engine({hartRequest(
                   hart::kReadIdentity,
                   [&](const Reply&) {
                     recognised = true;
                     return endSequence();
                   },
                   [&](const Reply&) {
                     // failed() counts this miss and returns true while another attempt is left.
                     if (attempts.failed()) return nextRequest(0, kRecognitionRetryDelay);
                     exhausted = true;
                     return endSequence();
                   })},
               {.timerId = kRecognitionTimer, .firstTickDelay = kRecognitionFirstTickDelay});
    ASSERT_TRUE(recognition.start());
    runUntil(60000);
    EXPECT_EQ(recognised, silentRequests == 4);
    EXPECT_EQ(exhausted, silentRequests == 5);
    EXPECT_EQ(timeOf("serial COM1 write"), 1000);
    // Destroys the engines while the locals that their callbacks refer to still exist, before the
    // next pass creates new ones.
    TearDown();
  }
}

TEST_F(EngineTest, VerifyAndRepeatSendsABlockAtMostItsLimit) {
  useSimulator();
  // The budget of 4 counts the first send too: retry() agrees three times and refuses the fourth.
  // A wrong echo and a missing reply draw on the same budget.
  RepeatBudget range(4);
  const std::vector<std::uint8_t> data = {0, 0x43, 0x48, 0, 0, 0x42, 0xC9, 0, 0};  // 200, 100.5
  auto verify = [&](const Reply& reply) {
    // The echoed lower value's integer part must equal the one sent, which 100.5 never does.
    if (static_cast<int>(reply.ieeeFloat(hart::range_echo::kLower).value) == 100.5) {
      range.passed();
      return endSequence();
    }
    return range.retry() ? nextRequest(0, 100) : endSequence();
  };
  ExchangeEngine& write = engine(
      {{.row = {hart::kWriteRange, std::nullopt},
        .status = "Programowanie zakresu",
        .data = [&] { return data; },
        .afterTurnaround = Interval::of(kProgrammingReadDelay),
        .onReply = verify,
        .onMissing =
            [&](const Reply&) { return range.retry() ? nextRequest(0, 100) : endSequence(); }}});
  range.begin();
  ASSERT_TRUE(write.start());
  runUntil(60000);
  EXPECT_EQ(countOf("serial COM1 write"), 4);
  EXPECT_TRUE(range.failedBlock());
  const w16::Milliseconds first = timeOf("serial COM1 write");
  // The turnaround comes 300 ms after the write and the read 600 ms after that: 500 + 300 + 600 =
  // 1400.
  EXPECT_EQ(timeOf("serial COM1 read"), first + 900) << "600 ms to the read in the write sequence";
}

TEST_F(EngineTest, APortThatCannotOpenStartsNothing) {
  settings.portIndex = 6;  // COM7: neither a peer nor a link
  // The request list can be empty because start() fails at the port, before a request is needed.
  // The failure text goes to the status line.
  ExchangeEngine& nothing = engine({}, {.openFailureText = "Bład w otwarciu portu"});
  EXPECT_FALSE(nothing.start());
  EXPECT_EQ(lines.status, (std::vector<std::string>{"Bład w otwarciu portu"}));
  EXPECT_TRUE(timers.idle());
}

TEST_F(EngineTest, StepNumbersAreThoseOfTheStepTable) {
  useSimulator();
  ExchangeEngine& sequence =
      engine({hartRequest(
                  hart::kReadIdentity, [](const Reply&) { return nextRequest(1, 100); }, giveUp),
              {.row = {hart::kReadSensorByte, std::nullopt},
               .onReply = [](const Reply&) { return endSequence(); },
               .steps = {.send = 60, .turnaround = 1, .read = 61}}});
  std::vector<int> steps;
  ASSERT_TRUE(sequence.start());
  // Drives the timers directly instead of through the fixture's runUntil, because step() must be
  // noted before onTimer moves on. Three ticks for each request make six entries. Step 1 occurs in
  // both requests, so a step number alone does not tell which request is running.
  timers.runUntil(10000, [&](int id) {
    steps.push_back(sequence.step());
    sequence.onTimer(id);
  });
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 60, 1, 61}));
}

}  // namespace
}  // namespace kvtx

// The same exchange driven by a real dialog's window timers and the message loop.
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_loop.h"

namespace kvtx {
namespace {

// The dialog is both the timer host and the view of its own engine: the engine sets window timers
// through it, and the window's ticks go back through onTimer. The engine is a member, so it is
// built after the base classes whose interfaces it receives.
class ExchangeDialog final : public w16::Dialog, public TimerHost, public ExchangeView {
 public:
  ExchangeDialog(LinkContext& link, std::vector<ExchangeRequest> requests)
      : w16::Dialog(w16::testing::UiTest::dialogWith(
            {w16::testing::UiTest::item(w16::ControlClass::Static, 143, 0),
             w16::testing::UiTest::item(w16::ControlClass::Static, 144, 0)})),
        engine(link, *this, *this, std::move(requests)) {}
  // The qualified call matters: a plain setTimer here would call this override again without end.
  // The same holds for killTimer.
  void setTimer(int id, int milliseconds) override { w16::Dialog::setTimer(id, milliseconds); }
  void killTimer(int id) override { w16::Dialog::killTimer(id); }
  void setStatusLine(std::string_view text) override { setItemText(143, text); }
  void setErrorLine(std::string_view text) override { setItemText(144, text); }
  void showCommErrors(std::uint16_t flags) override { setErrorLine(commErrorFlagText(flags)); }
  void onTimer(int id) override { engine.onTimer(id); }
  ExchangeEngine engine;
};

class DialogEngineTest : public w16::testing::UiTest {};

TEST_F(DialogEngineTest, HartTimingThroughTheMessageLoop) {
  LinkState state;
  LinkSettings settings;
  settings.portIndex = 0;
  LinkContext link(w16CommDriver(), state, settings);
  txsim::Simulator simulator{txsim::SimulatorOptions{}};
  w16::VirtualSerialLine line("COM1", simulator);
  std::string serial;
  ExchangeRequest identity{
      .row = {hart::kReadIdentity, std::nullopt},
      .status = "Czytanie danych",
      .onReply =
          [&](const Reply& reply) {
            serial = std::to_string(deviceId(reply.byte(21), reply.byte(22), reply.byte(23)));
            return endSequence();
          },
      .onMissing = [](const Reply&) { return endSequence(); }};
  // The link, the simulator and the line are declared before the dialog and so outlive it.
  ExchangeDialog dialog(link, {identity});
  ASSERT_TRUE(dialog.createModeless());
  ASSERT_TRUE(dialog.engine.start());
  // Runs the message loop for 3000 ms, which covers the read at 1300; without it no timer message
  // would reach the dialog.
  w16::waitFor(3000);
  EXPECT_EQ(serial, "2800");
  EXPECT_EQ(dialog.itemText(143), "Czytanie danych");
  const auto serialLines = linesOf({"serial COM1 write", "serial COM1 RTS 0", "serial COM1 read"});
  // An ASSERT, since the lines below index the list. The RTS 1 of the send is not among the
  // prefixes, which leaves the opening, the write, the turnaround and the read.
  ASSERT_EQ(serialLines.size(), 4u);
  EXPECT_EQ(serialLines[0], at(0, "serial COM1 RTS 0")) << "RTS off from the opening";
  EXPECT_TRUE(serialLines[1].starts_with(at(500, "serial COM1 write")));
  EXPECT_EQ(serialLines[2], at(800, "serial COM1 RTS 0"));
  EXPECT_TRUE(serialLines[3].starts_with(at(1300, "serial COM1 read")));
  // The exchange is halted first, then the port closed, and the window that carries its timers
  // goes last. The link is a local of this test, so the port is closed by hand.
  dialog.engine.halt();
  link.closePort();
  dialog.destroy();
}

}  // namespace
}  // namespace kvtx

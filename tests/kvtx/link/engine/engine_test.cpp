// The exchange engine on the virtual clock, against the simulator on the virtual line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kvtx/link/exchange_engine.h"
#include "kvtx/link/hart_frame.h"
#include "kvtx/link/hart_status.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/value_encoding.h"
#include "tools/txsim/simulator.h"
#include "w16/core/transcript.h"

namespace kvtx {
namespace {

// Window timers on the virtual clock: periodic, setting one again restarts it.
class FakeTimers final : public TimerHost {
 public:
  void setTimer(int id, int milliseconds) override {
    timers_[id] = {w16::clock().now() + milliseconds, milliseconds};
  }
  void killTimer(int id) override { timers_.erase(id); }
  bool active(int id) const { return timers_.contains(id); }
  bool idle() const { return timers_.empty(); }

  // Delivers ticks in time order until `deadline` or until no timer is left.
  template <class Tick>
  void runUntil(w16::Milliseconds deadline, Tick tick) {
    while (!timers_.empty()) {
      auto next = timers_.begin();
      for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->second.due < next->second.due) next = it;
      if (next->second.due > deadline) break;
      const int id = next->first;
      w16::clock().advanceTo(next->second.due);
      next->second.due += next->second.interval;
      tick(id);
    }
    w16::clock().advanceTo(deadline);
  }

 private:
  struct Timer {
    w16::Milliseconds due;
    int interval;
  };
  std::map<int, Timer> timers_;
};

class Lines final : public ExchangeView {
 public:
  void setStatusLine(std::string_view text) override { status.emplace_back(text); }
  void setErrorLine(std::string_view text) override { errors.emplace_back(text); }
  std::vector<std::string> status;
  std::vector<std::string> errors;
};

class Panel final : public StatusPanelTarget {
 public:
  void setStatusText(int id, std::string_view text) override { texts[id] = std::string(text); }
  std::map<int, std::string> texts;
};

struct Event {
  w16::Milliseconds at;
  std::string what;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::setClock(std::make_unique<w16::VirtualClock>());
    linkSettings() = LinkSettings{};
    linkSettings().portIndex = 0;
    linkState() = LinkState{};
    setStatusPanel(&panel);
    w16::transcript::setSink([this](std::string_view line) {
      events.push_back({std::stoll(std::string(line.substr(0, 8))), std::string(line.substr(9))});
    });
  }
  void TearDown() override {
    w16::transcript::setSink({});
    setStatusPanel(nullptr);
    if (linkState().portOpen) closePort();
  }

  void useSimulator(txsim::SimulatorOptions options = {}) {
    line.reset();
    simulator = std::make_unique<txsim::Simulator>(std::move(options));
    line = std::make_unique<w16::VirtualSerialLine>("COM1", *simulator);
  }

  // Time of the first event that starts with `prefix` at or after `from`; -1 when none.
  w16::Milliseconds timeOf(std::string_view prefix, w16::Milliseconds from = 0) const {
    for (const Event& event : events)
      if (event.at >= from && event.what.starts_with(prefix)) return event.at;
    return -1;
  }
  int countOf(std::string_view prefix) const {
    int count = 0;
    for (const Event& event : events) count += event.what.starts_with(prefix) ? 1 : 0;
    return count;
  }

  ExchangeRequest hartRequest(hart::Command command,
                              std::function<Outcome(const FrameBuffer&)> decode,
                              std::function<Outcome(std::size_t)> missing) {
    return {"Czytanie danych",
            [command](FrameBuffer& buffer) {
              return buildHartFrame(
                  buffer, static_cast<std::uint8_t>(linkSettings().pollingAddress), command);
            },
            replyOfLength(command.reply),
            [decode](const FrameBuffer& reply, std::size_t) { return decode(reply); },
            std::move(missing)};
  }

  FakeTimers timers;
  Lines lines;
  Panel panel;
  std::vector<Event> events;
  std::unique_ptr<txsim::Simulator> simulator;
  std::unique_ptr<w16::VirtualSerialLine> line;
};

TEST_F(EngineTest, HartRequestWritesSwitchesAfter300AndReadsAfter800) {
  useSimulator();
  std::string serial;
  ExchangeEngine engine(timers, lines,
                        {hartRequest(
                            hart::kReadIdentity,
                            [&](const FrameBuffer& reply) {
                              serial = std::to_string(deviceId(reply[21], reply[22], reply[23]));
                              return Outcome{};
                            },
                            [](std::size_t) { return giveUp(); })});
  ASSERT_TRUE(engine.start());
  timers.runUntil(5000, [&](int id) { engine.onTimer(id); });
  const w16::Milliseconds write = timeOf("serial COM1 write");
  ASSERT_EQ(write, 500) << "first tick after 500 ms";
  EXPECT_EQ(timeOf("serial COM1 RTS 1"), write) << "RTS raised to send";
  EXPECT_EQ(timeOf("serial COM1 RTS 0", write + 1), write + 300);
  EXPECT_EQ(timeOf("serial COM1 read", write + 1), write + 800);
  EXPECT_EQ(serial, "2800");
  EXPECT_EQ(lines.status, (std::vector<std::string>{"Czytanie danych"}));
  EXPECT_TRUE(timers.idle()) << "the sequence ended";
  EXPECT_EQ(panel.texts[155], "Wł. zasilanie") << "the status bytes reach the panel";
}

TEST_F(EngineTest, Rs485At19200SwitchesAfter5AndReadsAfter505) {
  linkSettings().mode = LinkMode::Rs485;
  linkSettings().baudIndex = 3;
  linkSettings().turnaroundDelay = rs485TurnaroundDelay(3);
  txsim::SimulatorOptions options;
  options.expectedBaud = 19200;
  useSimulator(options);
  std::string software;
  ExchangeRequest identity{
      "Czytanie danych",
      [](FrameBuffer& buffer) { return buildReadRegisters(buffer, 0, modbus::reg::kIdentity, 6); },
      replyOfLength(modbus::readReplyLength(6)),
      [&](const FrameBuffer& reply, std::size_t) {
        software = std::to_string(reply[10]);
        return Outcome{};
      },
      [](std::size_t) { return giveUp(); }};
  ExchangeEngine engine(timers, lines, {identity});
  ASSERT_TRUE(engine.start());
  timers.runUntil(5000, [&](int id) { engine.onTimer(id); });
  const w16::Milliseconds write = timeOf("serial COM1 write");
  ASSERT_EQ(write, 500);
  EXPECT_EQ(timeOf("serial COM1 RTS 0", write), write) << "RS485 sends with RTS low";
  EXPECT_EQ(timeOf("serial COM1 RTS 1", write), write + 5);
  EXPECT_EQ(timeOf("serial COM1 read", write + 1), write + 505);
  EXPECT_EQ(software, "5");
  EXPECT_TRUE(panel.texts.empty()) << "no HART status in RS485 mode";
}

TEST_F(EngineTest, StopBetweenSendAndReadLeavesNoReadAndAClosedPort) {
  useSimulator();
  ExchangeEngine engine(timers, lines,
                        {hartRequest(
                            hart::kReadPrimaryValue,
                            [](const FrameBuffer&) {
                              return Outcome{0, 100};
                            },
                            [](std::size_t) { return repeatRequest(0, 100); })});
  ASSERT_TRUE(engine.start());
  timers.runUntil(600, [&](int id) { engine.onTimer(id); });  // sent at 500
  engine.stop();
  const w16::Milliseconds stopped = w16::clock().now();
  timers.runUntil(5000, [&](int id) { engine.onTimer(id); });
  EXPECT_EQ(countOf("serial COM1 read"), 0);
  EXPECT_FALSE(linkState().portOpen);
  EXPECT_EQ(timeOf("serial COM1 close"), stopped);
  EXPECT_EQ(timeOf("serial", stopped + 1), -1) << "nothing happens on the line after Stop";
  EXPECT_TRUE(timers.idle()) << "the pending tick killed the timer";
}

TEST_F(EngineTest, AReplyOneByteTooLongCountsAsMissing) {
  txsim::SimulatorOptions options;
  options.faults.lengthChange = 1;
  useSimulator(options);
  int decoded = 0;
  int missing = 0;
  std::size_t lastCount = 0;
  ExchangeEngine engine(timers, lines,
                        {hartRequest(
                            hart::kReadIdentity,
                            [&](const FrameBuffer&) {
                              ++decoded;
                              return Outcome{};
                            },
                            [&](std::size_t count) {
                              lastCount = count;
                              return ++missing < 3 ? repeatRequest(0, 100) : giveUp();
                            })});
  ASSERT_TRUE(engine.start());
  timers.runUntil(10000, [&](int id) { engine.onTimer(id); });
  EXPECT_EQ(decoded, 0);
  EXPECT_EQ(missing, 3);
  EXPECT_EQ(lastCount, 26u);
  EXPECT_EQ(countOf("serial COM1 write"), 3);
  EXPECT_EQ(lines.status.back(), "Brak odpowiedzi");
}

TEST_F(EngineTest, DisplayCycleReadsAndDecodesEachRequest) {
  useSimulator();
  std::vector<std::string> values;
  auto value = [&](std::size_t offset, int next, int delay) {
    return [&values, offset, next, delay](const FrameBuffer& reply) {
      values.push_back(decodeHartFloat(reply[offset], reply[offset + 1], reply[offset + 2],
                                       reply[offset + 3], FloatLayout::Ieee));
      return Outcome{next, delay};
    };
  };
  auto repeat = [](int request) {
    return [request](std::size_t) { return repeatRequest(request, 100); };
  };
  std::vector<ExchangeRequest> requests = {
      hartRequest(hart::kReadPrimaryValue, value(13, 1, 100), repeat(0)),
      hartRequest(hart::kReadLoopCurrent, value(12, 2, 100), repeat(1)),
      hartRequest(hart::kReadInternalTemperature, value(13, Outcome::kEnd, 0), repeat(2))};
  requests[1].status = "Odczyt prądu wyjściowego.";
  ExchangeEngine engine(timers, lines, std::move(requests));
  ASSERT_TRUE(engine.start());
  timers.runUntil(20000, [&](int id) { engine.onTimer(id); });
  // Pt 100 at 25 °C on a 0...100 range: 8 mA.
  EXPECT_EQ(values, (std::vector<std::string>{"25.", "8.", "23.5"}));
  EXPECT_EQ(timeOf("serial COM1 write", 1301), 1400) << "100 ms after the read";
  EXPECT_EQ(lines.status[1], "Odczyt prądu wyjściowego.");
}

TEST_F(EngineTest, CommErrorsGoToTheErrorLine) {
  txsim::SimulatorOptions options;
  options.faults.commErrors = 0x0012;
  useSimulator(options);
  ExchangeOptions engineOptions;
  engineOptions.access = ServiceAccess::WithServiceCode;
  ExchangeEngine engine(timers, lines,
                        {hartRequest(
                            hart::kReadSensorByte, [](const FrameBuffer&) { return Outcome{}; },
                            [](std::size_t) { return giveUp(); })},
                        engineOptions);
  ASSERT_TRUE(engine.start());
  timers.runUntil(5000, [&](int id) { engine.onTimer(id); });
  EXPECT_EQ(
      lines.errors,
      (std::vector<std::string>{"Error CE_BREAK,              Error CE_OVERRUN,              "}));
  EXPECT_EQ(engine.commErrorWord(), 0x0012);
  EXPECT_EQ(engine.lastReadCount(), hart::kReadSensorByte.reply);
}

TEST_F(EngineTest, CountAndBlankOnASilentTransmitter) {
  txsim::SimulatorOptions options;
  options.faults.silent = true;
  useSimulator(options);
  MissCounter misses;
  std::vector<int> blanks;
  bool gaveUp = false;
  ExchangeEngine engine(timers, lines,
                        {hartRequest(
                            hart::kReadPrimaryValue,
                            [](const FrameBuffer&) {
                              return Outcome{0, 100};
                            },
                            [&](std::size_t count) {
                              misses.record(count, false);
                              if (misses.blank()) blanks.push_back(misses.misses());
                              if (misses.giveUp()) {
                                gaveUp = true;
                                return Outcome{};
                              }
                              return repeatRequest(0, 100);
                            })});
  ASSERT_TRUE(engine.start());
  timers.runUntil(60000, [&](int id) { engine.onTimer(id); });
  EXPECT_EQ(blanks, (std::vector<int>{4, 5, 6, 7}));
  EXPECT_TRUE(gaveUp);
  EXPECT_EQ(countOf("serial COM1 write"), 7);
}

TEST_F(EngineTest, LimitedAttemptsSucceedOnTheFifth) {
  for (int silentRequests : {4, 5}) {
    SCOPED_TRACE(silentRequests);
    SetUp();
    txsim::SimulatorOptions options;
    options.faults.answerAfter = silentRequests;
    useSimulator(options);
    AttemptCounter attempts(kRecognitionAttempts);
    bool recognised = false;
    bool exhausted = false;
    ExchangeOptions engineOptions;
    engineOptions.timerId = kRecognitionTimer;
    engineOptions.firstTickDelay = kRecognitionFirstTickDelay;
    ExchangeEngine engine(timers, lines,
                          {hartRequest(
                              hart::kReadIdentity,
                              [&](const FrameBuffer&) {
                                recognised = true;
                                return Outcome{};
                              },
                              [&](std::size_t) {
                                if (attempts.failed())
                                  return repeatRequest(0, kRecognitionRetryDelay);
                                exhausted = true;
                                return Outcome{};
                              })},
                          engineOptions);
    ASSERT_TRUE(engine.start());
    timers.runUntil(60000, [&](int id) { engine.onTimer(id); });
    EXPECT_EQ(recognised, silentRequests == 4);
    EXPECT_EQ(exhausted, silentRequests == 5);
    EXPECT_EQ(timeOf("serial COM1 write"), 1000);
    engine.end();
    TearDown();
  }
}

TEST_F(EngineTest, VerifyAndRepeatSendsABlockAtMostItsLimit) {
  useSimulator();
  linkSettings().turnaroundDelay = 300;
  RepeatBudget range(4);
  const std::uint8_t data[9] = {0, 0x43, 0x48, 0, 0, 0x42, 0xC9, 0, 0};  // max 200, min 100.5
  ExchangeOptions engineOptions;
  engineOptions.readDelay = kProgrammingReadDelay;
  ExchangeRequest write{
      "Programowanie zakresu",
      [&](FrameBuffer& buffer) { return buildHartFrame(buffer, 0, hart::kWriteRange, data); },
      replyOfLength(hart::kWriteRange.reply),
      [&](const FrameBuffer& reply, std::size_t) {
        decodeHartFloat(reply[17], reply[18], reply[19], reply[20], FloatLayout::Ieee);
        // The echoed lower value's integer part must equal the one sent.
        if (static_cast<int>(lastDecodedValue()) == 100.5) {
          range.passed();
          return Outcome{};
        }
        return range.retry() ? Outcome{0, 100} : Outcome{};
      },
      [&](std::size_t) {
        return range.retry() ? Outcome{0, 100} : Outcome{};
      }};
  ExchangeEngine engine(timers, lines, {write}, engineOptions);
  range.begin();
  ASSERT_TRUE(engine.start());
  timers.runUntil(60000, [&](int id) { engine.onTimer(id); });
  EXPECT_EQ(countOf("serial COM1 write"), 4);
  EXPECT_TRUE(range.failedBlock());
  const w16::Milliseconds first = timeOf("serial COM1 write");
  EXPECT_EQ(timeOf("serial COM1 read"), first + 900) << "600 ms to the read in the write sequence";
}

TEST_F(EngineTest, APortThatCannotOpenStartsNothing) {
  linkSettings().portIndex = 6;  // COM7: neither a peer nor a link
  ExchangeEngine engine(timers, lines, {});
  EXPECT_FALSE(engine.start());
  EXPECT_EQ(lines.status, (std::vector<std::string>{"Bład w otwarciu portu"}));
  EXPECT_TRUE(timers.idle());
}

}  // namespace
}  // namespace kvtx

// The same exchange driven by a real dialog's window timers and the message loop.
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_loop.h"

namespace kvtx {
namespace {

class ExchangeDialog final : public w16::Dialog, public TimerHost, public ExchangeView {
 public:
  explicit ExchangeDialog(std::vector<ExchangeRequest> requests)
      : w16::Dialog(w16::testing::UiTest::dialogWith(
            {w16::testing::UiTest::item(w16::ControlClass::Static, 143, 0),
             w16::testing::UiTest::item(w16::ControlClass::Static, 144, 0)})),
        engine(*this, *this, std::move(requests)) {}
  void setTimer(int id, int milliseconds) override { w16::Dialog::setTimer(id, milliseconds); }
  void killTimer(int id) override { w16::Dialog::killTimer(id); }
  void setStatusLine(std::string_view text) override { setItemText(143, text); }
  void setErrorLine(std::string_view text) override { setItemText(144, text); }
  void onTimer(int id) override { engine.onTimer(id); }
  ExchangeEngine engine;
};

class DialogEngineTest : public w16::testing::UiTest {};

TEST_F(DialogEngineTest, HartTimingThroughTheMessageLoop) {
  linkSettings() = LinkSettings{};
  linkSettings().portIndex = 0;
  linkState() = LinkState{};
  txsim::Simulator simulator{txsim::SimulatorOptions{}};
  w16::VirtualSerialLine line("COM1", simulator);
  std::string serial;
  ExchangeRequest identity{
      "Czytanie danych",
      [](FrameBuffer& buffer) { return buildHartFrame(buffer, 0, hart::kReadIdentity); },
      replyOfLength(hart::kReadIdentity.reply),
      [&](const FrameBuffer& reply, std::size_t) {
        serial = std::to_string(deviceId(reply[21], reply[22], reply[23]));
        return Outcome{};
      },
      [](std::size_t) { return giveUp(); }};
  ExchangeDialog dialog({identity});
  ASSERT_TRUE(dialog.createModeless());
  ASSERT_TRUE(dialog.engine.start());
  w16::waitFor(3000);
  EXPECT_EQ(serial, "2800");
  EXPECT_EQ(dialog.itemText(143), "Czytanie danych");
  const auto serialLines = linesOf({"serial COM1 write", "serial COM1 RTS 0", "serial COM1 read"});
  ASSERT_EQ(serialLines.size(), 4u);
  EXPECT_EQ(serialLines[0], at(0, "serial COM1 RTS 0")) << "RTS off from the opening";
  EXPECT_TRUE(serialLines[1].starts_with(at(500, "serial COM1 write")));
  EXPECT_EQ(serialLines[2], at(800, "serial COM1 RTS 0"));
  EXPECT_TRUE(serialLines[3].starts_with(at(1300, "serial COM1 read")));
  dialog.engine.end();
  dialog.destroy();
}

}  // namespace
}  // namespace kvtx

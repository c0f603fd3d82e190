// The engine's mechanisms that the step tables of the coming dialogs need, each on the virtual
// clock with its timing stated ("write + 300" is 300 ms after the request went out).
#include "kvtx/link/modbus_frame.h"
#include "tests/kvtx/link/engine/engine_fixture.h"

namespace kvtx {
namespace {

using testing::EngineTest;

constexpr RequestRow kPrimaryValue{hart::kReadPrimaryValue, modbus::readRegisters(0x00DC, 4)};
constexpr RequestRow kTableCount{hart::kReadTableCount, std::nullopt};
constexpr RequestRow kModeRegister{std::nullopt,
                                   modbus::writeRegister(modbus::reg::kModeRegister, 8)};

Outcome end(const Reply&) { return endSequence(); }

// The table dialog's own waits (300 after the send, 400 after the turnaround, 100 to the next
// request) and its HART polarity, here on an RS485 line.
TEST_F(EngineTest, PerStepWaitsAndHartPolarityInEveryMode) {
  settings.mode = LinkMode::Rs485;
  useSimulator();
  int reads = 0;
  ExchangeEngine& table = engine(
      {{.row = kTableCount,
        .afterSend = Interval::of(300),
        .afterTurnaround = Interval::of(400),
        .accept = Acceptance::Any,
        .onReply =
            [&](const Reply&) { return ++reads < 2 ? nextRequest(0, 100) : endSequence(); }}},
      {.polarity = LinePolarity::Hart});
  ASSERT_TRUE(table.start());
  runUntil(10000);
  EXPECT_EQ(eventsOf("serial COM1 RTS"),
            (std::vector<std::string>{"0 serial COM1 RTS 0", "500 serial COM1 RTS 1",
                                      "800 serial COM1 RTS 0", "1300 serial COM1 RTS 1",
                                      "1600 serial COM1 RTS 0"}))
      << "write, write + 300 (RTS dropped to receive, as in HART), write + 700 read, + 100";
  EXPECT_EQ(timeOf("serial COM1 write", 501), 1300);
}

// The RS485 settings dialog waits the turnaround delay plus 100 ms: at 9600 bit/s, 120 ms.
TEST_F(EngineTest, AWaitOfTheTurnaroundDelayPlusSome) {
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 2;
  settings.turnaroundDelay = rs485TurnaroundDelay(2);
  useSimulator();
  ExchangeEngine& program = engine({{.row = kPrimaryValue,
                                     .afterSend = Interval::turnaround(100),
                                     .afterTurnaround = Interval::turnaround(100),
                                     .onReply = end,
                                     .onMissing = end}});
  ASSERT_TRUE(program.start());
  runUntil(5000);
  EXPECT_EQ(timeOf("serial COM1 RTS 1", 501), 620) << "write + 120";
  EXPECT_EQ(timeOf("serial COM1 read", 501), 740) << "write + 240";
}

// Programming's turnaround waits 600 ms, the output dialog's send 30 ms after the queue is out.
TEST_F(EngineTest, ADrainAfterTheWriteThenThirtyMilliseconds) {
  useSimulator();
  ExchangeEngine& set = engine({{.row = {hart::kFixedOutput, std::nullopt},
                                 .data =
                                     [] {
                                       return std::vector<std::uint8_t>{0x41, 0x40, 0, 0};
                                     },
                                 .afterSend = Interval::of(30),
                                 .afterTurnaround = Interval::of(kProgrammingReadDelay),
                                 .drain = true,
                                 .onReply = end,
                                 .onMissing = end}});
  ASSERT_TRUE(set.start());
  runUntil(5000);
  // 19 bytes at 1200 bit/s with parity leave in 174.2 ms.
  EXPECT_EQ(timeOf("serial COM1 write"), 500);
  EXPECT_EQ(timeOf("serial COM1 RTS 0", 501), 675 + 30) << "drained at write + 175, then + 30";
  EXPECT_EQ(timeOf("serial COM1 read", 501), 705 + 600);
  EXPECT_TRUE(set.lastReply().accepted());
}

// The calibration dialog waits for the user ("Wpisz wartość prądu") and goes on at the
// request the step table names when "Wyślij" is pressed.
TEST_F(EngineTest, PauseForTheUserAndResumeAtTheGivenRequest) {
  useSimulator();
  ExchangeEngine& calibration = engine({
      {.row = {hart::kFixedOutput, std::nullopt},
       .data =
           [] {
             return std::vector<std::uint8_t>{0x40, 0xB3, 0x33, 0x00};
           },
       .onReply = [](const Reply&) { return pauseAt(1, "Wpisz wartość prądu"); }},
      {.row = {hart::kMeasuredValueA, std::nullopt},
       .data =
           [] {
             return std::vector<std::uint8_t>{0x40, 0xB3, 0x33, 0x00};
           },
       .onReply = end},
  });
  ASSERT_TRUE(calibration.start());
  runUntil(20000);
  EXPECT_TRUE(calibration.paused());
  EXPECT_EQ(calibration.request(), 1);
  EXPECT_EQ(lines.status.back(), "Wpisz wartość prądu");
  EXPECT_EQ(countOf("serial COM1 write"), 1) << "nothing goes out while the user measures";
  calibration.resume(100);  // "Wyślij" at 20000: timer 1 with 100 ms
  runUntil(40000);
  EXPECT_EQ(timeOf("serial COM1 write", 1301), 20100) << "resume + 100";
  EXPECT_FALSE(calibration.running()) << "the sequence ended";
}

// The trim stage starts without a tick and waits for "Wyślij"; a send step whose typed value is
// no number sends nothing and waits again.
TEST_F(EngineTest, AStartWithoutATickAndAStepThatRefusesToSend) {
  useSimulator();
  bool valueIsANumber = false;
  int prepared = 0;
  ExchangeEngine& calibration =
      engine({{.row = {hart::kMeasuredValueA, std::nullopt},
               .prepare = [&]() -> std::optional<Outcome> {
                 ++prepared;
                 if (!valueIsANumber) return pauseAt(0);
                 return std::nullopt;
               },
               .data =
                   [] {
                     return std::vector<std::uint8_t>{0x40, 0xB3, 0x33, 0x00};
                   },
               .onReply = end}});
  ASSERT_TRUE(calibration.startPaused(0));
  EXPECT_TRUE(state.portOpen);
  EXPECT_TRUE(timers.idle()) << "no tick until the user starts it";
  calibration.resume(100);
  runUntil(5000);
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(calibration.paused());
  EXPECT_EQ(countOf("serial COM1 write"), 0) << "nothing sent for a value that is no number";
  valueIsANumber = true;
  calibration.resume(100);
  runUntil(10000);
  EXPECT_EQ(timeOf("serial COM1 write"), 5100);
  EXPECT_FALSE(calibration.running());
}

// "Ustaw 5,6" sends straight from the button handler; the turnaround follows on the timer.
TEST_F(EngineTest, ASendStartedFromAButtonHandler) {
  useSimulator();
  ExchangeEngine& service = engine({{.row = {hart::kFixedOutput, std::nullopt},
                                     .data = [] { return std::vector<std::uint8_t>(4, 0); },
                                     .onReply = end}});
  ASSERT_TRUE(link.openPort());
  state.portOpen = true;
  w16::clock().advanceTo(2000);
  service.sendNow(0);
  EXPECT_EQ(timeOf("serial COM1 write"), 2000) << "at once";
  runUntil(5000);
  EXPECT_EQ(timeOf("serial COM1 RTS 0", 2001), 2300);
  EXPECT_EQ(timeOf("serial COM1 read", 2001), 2800);
  EXPECT_TRUE(service.lastReply().accepted());
}

// The sensor serial number's write reads again and again, without sending again, until the
// echo comes: here 700 ms late, so the first read (write + 800) finds nothing.
TEST_F(EngineTest, ReadingAgainUntilTheReplyComesWithoutSendingAgain) {
  txsim::SimulatorOptions options;
  options.faults.late = 700;
  useSimulator(options);
  int reads = 0;
  ExchangeEngine& write = engine({{.row = {hart::kWriteSensorSerial, std::nullopt},
                                   .data =
                                       [] {
                                         return std::vector<std::uint8_t>{0, 1, 0};
                                       },
                                   .onReply =
                                       [&](const Reply&) {
                                         ++reads;
                                         return endSequence();
                                       },
                                   .onMissing =
                                       [&](const Reply&) {
                                         ++reads;
                                         return readAgain();
                                       }}});
  ASSERT_TRUE(write.start());
  runUntil(800);
  EXPECT_EQ(write.step(), 2) << "the read step, waiting";
  runUntil(5000);
  EXPECT_EQ(countOf("serial COM1 write"), 1);
  EXPECT_EQ(timeOf("serial COM1 read"), 1800) << "the second read, 500 ms after the first";
  EXPECT_EQ(reads, 2);
  EXPECT_TRUE(write.lastReply().accepted());
  EXPECT_FALSE(write.running());
}

// After an output point the RS485 calibration reads and drops its reply and sends the mode
// register at once, in the same tick: two sends before the one read that counts.
TEST_F(EngineTest, TwoSendsBeforeOneRead) {
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 3;
  settings.turnaroundDelay = rs485TurnaroundDelay(3);
  useSimulator();
  const std::vector<std::uint8_t> pointA = {0x81, 0x33, 0x33, 0x33};
  bool modeWritten = false;
  ExchangeEngine& calibration = engine({
      {.row = {std::nullopt, modbus::writeRegisters(modbus::reg::kOutputValue, 4)},
       .data = [&] { return pointA; },
       .accept = Acceptance::Any,
       .onReply = [](const Reply&) { return sendAtOnce(1); }},
      {.row = kModeRegister,
       .onReply =
           [&](const Reply&) {
             modeWritten = true;
             return endSequence();
           }},
  });
  ASSERT_TRUE(calibration.start());
  runUntil(5000);
  const auto writes = eventsOf("serial COM1 write");
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_TRUE(writes[0].starts_with("500 ")) << writes[0];
  EXPECT_TRUE(writes[1].starts_with("1005 ")) << "write + 505, the tick of the first read";
  EXPECT_EQ(timeOf("serial COM1 read"), 1005);
  EXPECT_EQ(timeOf("serial COM1 read", 1006), 1510) << "the second write + 505";
  EXPECT_TRUE(modeWritten);
  EXPECT_EQ(simulator->transmitter().modeRegister(), 8);
}

// Register 237 at the end of programming and mode register 0x0000 await no reply; the factory
// restore's first command has its turnaround, but its reply is never read.
TEST_F(EngineTest, SendsThatAwaitNoReplyOrDoNotExamineIt) {
  settings.mode = LinkMode::Rs485;
  useSimulator();
  ExchangeEngine& done =
      engine({{.row = {std::nullopt, modbus::writeRegister(modbus::reg::kProgrammingDone, 170)},
               .reply = ReplyRule::None,
               .onReply = [](const Reply&) { return endSequence("Koniec programowania"); }}});
  ASSERT_TRUE(done.start());
  runUntil(3000);
  EXPECT_EQ(eventsOf("serial COM1 RTS"),
            (std::vector<std::string>{"0 serial COM1 RTS 0", "500 serial COM1 RTS 0"}))
      << "RTS to send and no turn to receive";
  EXPECT_EQ(countOf("serial COM1 read"), 0);
  EXPECT_EQ(lines.status.back(), "Koniec programowania");
  EXPECT_TRUE(timers.idle());
  link.closePort();

  events.clear();
  settings.mode = LinkMode::Hart;
  const std::vector<std::uint8_t> one = {1};
  ExchangeEngine& restore = engine({{.row = {hart::kRestoreFactoryData, std::nullopt},
                                     .data = [&] { return one; },
                                     .afterSend = Interval::of(1000),
                                     .reply = ReplyRule::NotExamined,
                                     .onReply = [](const Reply&) { return nextRequest(1); }},
                                    {.row = {hart::kFixedOutput, std::nullopt},
                                     .data =
                                         [] {
                                           return std::vector<std::uint8_t>{0x41, 0x70, 0, 0};
                                         },
                                     .onReply = end}});
  ASSERT_TRUE(restore.start());
  runUntil(10000);
  const auto writes = eventsOf("serial COM1 write");
  ASSERT_EQ(writes.size(), 2u) << "restore, fixed output";
  const w16::Milliseconds first = timeOf("serial COM1 write");
  EXPECT_EQ(timeOf("serial COM1 RTS 0", first + 1), first + 1000) << "the turnaround";
  EXPECT_TRUE(writes[1].starts_with(std::to_string(first + 1500) + " "))
      << "the next send at turnaround + 500, with no read before it";
  EXPECT_EQ(timeOf("serial COM1 read"), first + 2300);
}

// The memory read-out's request goes straight through WriteComm: not in the line log; its
// closing byte too.
TEST_F(EngineTest, RawTransfersAndAnUnloggedClosingByteStayOutOfTheLineLog) {
  useSimulator();
  std::array<std::uint8_t, 300> dump{};
  dump.fill(0xFF);
  int received = 0;
  ExchangeEngine& memory = engine({
      {.action =
           [&] {
             const std::uint8_t request[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 'E'};
             link.writeRaw(request);
             return nextRequest(1, 2800);
           }},
      {.action =
           [&] {
             received = link.readRaw(std::span(dump).first(290));
             return endSequence();
           }},
  });
  ASSERT_TRUE(memory.start());
  runUntil(10000);
  EXPECT_EQ(received, 256);
  EXPECT_EQ(dump[255], simulator->transmitter().eeprom()[0]) << "address 0 is the last byte";
  link.closePort({.closingByte = ClosingByte::Unlogged, .receiveRts = false});
  EXPECT_EQ(state.lineLog.fill(), 0);
  EXPECT_EQ(countOf("serial COM1 write"), 2) << "the letter and the closing byte";
  EXPECT_EQ(countOf("serial COM1 RTS"), 1) << "only the opening";
}

// The service calibration reads the PV on timer 2 while its timer-1 sequence waits; every
// timer-1 tick kills timer 2 first.
TEST_F(EngineTest, ASecondEngineOnTimerTwoBesideAPausedSequence) {
  useSimulator();
  std::string pv;
  ExchangeEngine& sequence = engine({{.row = {hart::kFixedOutput, std::nullopt},
                                      .data =
                                          [] {
                                            return std::vector<std::uint8_t>{0x41, 0x40, 0, 0};
                                          },
                                      .onReply = [](const Reply&) { return pauseAt(0); }}},
                                    {.killsTimerOnTick = 2});
  ExchangeEngine& primary = engine({{.row = kPrimaryValue,
                                     .onReply =
                                         [&](const Reply& reply) {
                                           pv = reply.ieeeFloat(hart::primary_value::kValue).text;
                                           return endSequence();
                                         }}},
                                   {.timerId = 2});
  ASSERT_TRUE(sequence.start());
  runUntil(5000);
  ASSERT_TRUE(sequence.paused());
  primary.sendNow(0);  // "Odczytaj" at 5000
  runUntil(10000);
  EXPECT_EQ(pv, "25.");
  EXPECT_EQ(timeOf("serial COM1 read", 5000), 5800) << "timer 2: write + 300, + 500";
  EXPECT_EQ(sequence.request(), 0) << "the sequence's own step is untouched";
  EXPECT_TRUE(sequence.paused());
  // A Kalibruj while timer 2 runs: the next timer-1 tick ends the PV read.
  primary.sendNow(0);
  sequence.resume(5);
  runUntil(20000);
  EXPECT_FALSE(timers.active(2));
  EXPECT_EQ(countOf("serial COM1 write"), 4);
}

}  // namespace
}  // namespace kvtx

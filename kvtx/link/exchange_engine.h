#pragma once
// The one state machine that runs a dialog's requests on a window timer. A request takes three
// timer steps — send, line turnaround, read — and a dialog declares its requests as the rows
// of its step table: the request row (what goes on the line in each mode; the reply length
// follows from it), the status text, the waits, and what an accepted or a missing reply leads
// to. The engine does the common part: RTS by polarity, writeFrame, the comm-error report,
// clearing FrameBuffer before the read, readFrame, the HART status panel, the length and frame
// checks of the reply, the timer intervals. Each engine owns its step and its timer, so a
// dialog can run two (a sequence on timer 1, a read on timer 2) side by side.
//
// See docs/transmitter-dialogs.md for how a dialog is written on it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "kvtx/link/link_context.h"
#include "kvtx/link/reply.h"
#include "kvtx/link/request_row.h"

namespace kvtx {

// What the engine needs of its dialog's window: its timers (periodic, as window timers are:
// setting a timer again replaces its interval).
class TimerHost {
 public:
  virtual ~TimerHost() = default;
  virtual void setTimer(int id, int milliseconds) = 0;
  virtual void killTimer(int id) = 0;
};

// The dialog's status line ("Czytanie danych", ...) and its comm-error report.
class ExchangeView {
 public:
  virtual ~ExchangeView() = default;
  virtual void setStatusLine(std::string_view text) = 0;
  virtual void setErrorLine(std::string_view text) = 0;
  // Nonzero GetCommError flags of a send or read step (the dialogs show their text in the
  // error line, by the access level; the register dialogs in message boxes).
  virtual void showCommErrors(std::uint16_t flags) = 0;
};

inline constexpr int kSequenceTimer = 1;
inline constexpr int kRecognitionTimer = 2;
inline constexpr int kFirstTickDelay = 500;
inline constexpr int kRecognitionFirstTickDelay = 1000;
inline constexpr int kReadDelay = 500;
inline constexpr int kProgrammingReadDelay = 600;

// A wait of the timer: fixed, or the settings' turnaround delay plus some milliseconds.
struct Interval {
  int milliseconds = 0;
  bool addsTurnaroundDelay = false;

  static constexpr Interval of(int milliseconds) { return {milliseconds, false}; }
  static constexpr Interval turnaround(int extra = 0) { return {extra, true}; }
  int in(const LinkSettings& settings) const {
    return milliseconds + (addsTurnaroundDelay ? settings.turnaroundDelay : 0);
  }
};

// Where a read step (or a request that awaits no reply) leads.
struct Outcome {
  static constexpr int kEnd = -1;           // next: the sequence ends, the timer is killed
  static constexpr int kKeepInterval = -1;  // delay: the timer keeps its last interval
  static constexpr int kNow = -2;           // delay: the next send step runs in this tick
  int next = kEnd;                          // the request whose send step comes next
  int delay = kKeepInterval;                // ms until then
  std::string_view status = {};             // written into the status line when not empty
  bool pause = false;      // the timer is killed and the sequence waits at `next` for resume()
  bool readAgain = false;  // the read step of the same request comes again, not a send step
};

// The send step of `request` comes next, after `delay` ms (by default the timer's last
// interval), with `status` in the status line when given.
inline Outcome nextRequest(int request, int delay = Outcome::kKeepInterval,
                           std::string_view status = {}) {
  return {request, delay, status};
}
// The send step of `request` runs at once, in this tick: two sends before one read.
inline Outcome sendAtOnce(int request) { return {request, Outcome::kNow}; }
// The timer is killed; the sequence waits at `request` until the dialog resumes it.
inline Outcome pauseAt(int request, std::string_view status = {}) {
  return {request, Outcome::kKeepInterval, status, true};
}
// The read step runs again at the next tick (after `delay` ms when given): the request is not
// sent again and FrameBuffer is not cleared ("the step stays 2 and the next tick reads again").
inline Outcome readAgain(int delay = Outcome::kKeepInterval) {
  Outcome outcome{Outcome::kEnd, delay};
  outcome.readAgain = true;
  return outcome;
}
// The sequence ends: the timer is killed.
inline Outcome endSequence(std::string_view status = {}) {
  return {Outcome::kEnd, Outcome::kKeepInterval, status};
}

// FrameBuffer before a request is built: the ten 0xFF every send step starts with (the rest as
// it was), all 100 bytes 0xFF, or nothing (the last reply stays for the request to use).
enum class BufferFill { Preamble, Whole, None };

enum class ReplyRule {
  Read,         // turnaround, then the read step
  NotExamined,  // turnaround, then straight to the next send step: the reply is not read
  None,         // no turnaround and no read: the outcome follows the send at once
};

enum class Acceptance {
  ByLength,    // the length of the row's reply in the mode, then the frame checks
  AnyInRs485,  // by length in HART; in RS485 any read, even an empty one
  Any,         // any read, even an empty one
};

// Where the status bytes of a read go to the status panel: in HART mode after every read of at
// least one byte (the rule), in both modes, or never (the dialog calls it itself).
enum class HartStatusRule { HartMode, BothModes, Never };

// The ExchangeStep numbers of a request as its step table names them; -1 takes 3 x its index
// for the send step, and the next two numbers for the turnaround and the read.
struct ExchangeSteps {
  int send = -1;
  int turnaround = -1;
  int read = -1;
};

// One row of a dialog's step table. Fields are given in this order (designated initializers).
struct ExchangeRequest {
  RequestRow row = {};
  // Runs first in the send step: the step's own texts and fields ("Kalibracja wyjścia ", the
  // typed value taken). An outcome it returns is followed instead of the send (a typed value
  // that is no number: the sequence waits again).
  std::function<std::optional<Outcome>()> prepare = {};
  std::string_view status = {};  // written by the send step; empty leaves the line as it is
  // A write's data (HART data field, register values, vendor data), taken at the send step.
  std::function<std::vector<std::uint8_t>()> data = {};
  BufferFill fill = BufferFill::Preamble;
  Interval afterSend = Interval::turnaround();          // send -> turnaround
  Interval afterTurnaround = Interval::of(kReadDelay);  // turnaround -> read
  bool drain = false;  // after the write, GetCommError until the output queue is empty
  ReplyRule reply = ReplyRule::Read;
  Acceptance accept = Acceptance::ByLength;
  // The status panel after this step's read, when it differs from the engine's rule (the trim
  // replies of the calibration show their status in both modes).
  std::optional<HartStatusRule> hartStatus = {};
  // The step's own test of a reply that passed its length and frame checks ("status byte 1 =
  // 0", "the data byte equals the count"); false makes it rejected.
  std::function<bool(const Reply&)> check = {};
  std::function<Outcome(const Reply&)> onReply = {};    // accepted (and for ReplyRule::None)
  std::function<Outcome(const Reply&)> onMissing = {};  // anything else
  // A step that is no request: the dialog's own action in place of the send step.
  std::function<Outcome()> action = {};
  ExchangeSteps steps = {};
  // Runs once the request is written ("the polling address becomes the new one when the
  // request is built": the frame went to the old one).
  std::function<void()> onSent = {};
};

struct ExchangeOptions {
  int timerId = kSequenceTimer;
  int firstTickDelay = kFirstTickDelay;
  std::string_view openFailureText = {};  // status line when start() cannot open the port
  LinePolarity polarity = LinePolarity::ByMode;
  HartStatusRule hartStatus = HartStatusRule::HartMode;
  ClosingSteps stopClosing = {};  // the closing sequence of stop()
  int killsTimerOnTick = 0;       // another timer every tick of this one kills first (0: none)
};

class ExchangeEngine {
 public:
  ExchangeEngine(LinkContext& link, TimerHost& timers, ExchangeView& view,
                 std::vector<ExchangeRequest> requests, ExchangeOptions options = {});

  // Opens the port unless it is open already (failure: the open-failure text in the status
  // line, false), then FrameBuffer all 0xFF, running, and the first tick at `request`.
  bool start(int request = 0);
  // As start(), without the first tick: the sequence waits at `request` for resume().
  bool startPaused(int request);
  // Stop button: running cleared and the closing sequence; the pending tick kills the timer.
  void stop();
  // The timer killed and running cleared; the port is left as it is.
  void halt();
  // A paused sequence goes on at its request after `delay` ms.
  void resume(int delay);
  // The send step of `request` comes after `delay` ms (running again when it was not).
  void goTo(int request, int delay);
  // The send step of `request` now, from a button handler; the turnaround follows on the timer.
  void sendNow(int request);
  // One timer tick; ticks of other timers are ignored.
  void onTimer(int id);
  // The row of `request` from now on: a request whose registers the user chooses.
  void setRow(int request, RequestRow row);

  bool running() const { return running_; }
  bool paused() const { return paused_; }
  // The request whose step comes next, and that step's ExchangeStep number.
  int request() const { return request_; }
  int step() const;
  // The last read step's reply, and the last GetCommError flags of a send or read step.
  const Reply& lastReply() const { return lastReply_; }
  std::uint16_t commErrorWord() const { return commErrorWord_; }
  int timerId() const { return options_.timerId; }
  LinkContext& link() const { return link_; }

 private:
  enum class Phase { Send, Turnaround, Read };

  // start() without the tick: the port, FrameBuffer, the request, running.
  bool begin(int request);
  void send(int request);
  void turnaround(int request);
  void read(int request);
  Reply evaluate(const ExchangeRequest& entry, std::size_t count);
  // What a request that awaits no reply, or does not examine it, hands to its onReply.
  Reply notAwaited() const;
  void follow(const Outcome& outcome);
  void reportCommErrors();
  bool validRequest(int request) const;

  LinkContext& link_;
  TimerHost& timers_;
  ExchangeView& view_;
  std::vector<ExchangeRequest> requests_;
  ExchangeOptions options_;
  bool running_ = false;
  bool paused_ = false;
  int request_ = 0;
  Phase phase_ = Phase::Send;
  int chained_ = 0;  // sends run at once in this tick
  // The protocol of the last frame, and what it addressed and asked, for the checks of its reply.
  LinkMode sentProtocol_ = LinkMode::Hart;
  bool sentFrame_ = false;
  std::uint8_t sentAddress_ = 0;
  std::uint8_t sentCommand_ = 0;
  Reply lastReply_;
  std::uint16_t commErrorWord_ = 0;
};

}  // namespace kvtx

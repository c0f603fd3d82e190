#pragma once
// The one state machine that runs a dialog's requests on its timer. A request takes three
// timer steps (send, line turnaround, read); ExchangeStep = 3 x request + phase, so the step
// numbers are those of the dialogs' step tables. Each dialog declares its requests (status
// text, builder, acceptance, decoder, missing-reply rule); the engine does the common part:
// RTS by mode, writeFrame, GetCommError texts, clearing FrameBuffer before the read, readFrame,
// the status panel, the timer intervals.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "kvtx/link/link_state.h"
#include "kvtx/link/serial_port.h"

namespace kvtx {

// What the engine needs of its dialog's window: its timers (periodic, as window timers are:
// setting a timer again replaces its interval).
class TimerHost {
 public:
  virtual ~TimerHost() = default;
  virtual void setTimer(int id, int milliseconds) = 0;
  virtual void killTimer(int id) = 0;
};

// The dialog's status line ("Czytanie danych", ...) and error line (comm-error texts).
class ExchangeView {
 public:
  virtual ~ExchangeView() = default;
  virtual void setStatusLine(std::string_view text) = 0;
  virtual void setErrorLine(std::string_view text) = 0;
};

inline constexpr int kSequenceTimer = 1;
inline constexpr int kRecognitionTimer = 2;
inline constexpr int kFirstTickDelay = 500;
inline constexpr int kRecognitionFirstTickDelay = 1000;
inline constexpr int kReadDelay = 500;
inline constexpr int kProgrammingReadDelay = 600;
inline constexpr std::string_view kNoReplyText = "Brak odpowiedzi";

// Where a read step leads.
struct Outcome {
  static constexpr int kEnd = -1;           // the sequence ends: the timer is killed
  static constexpr int kKeepInterval = -1;  // the timer keeps its last interval
  int next = kEnd;                          // index of the request whose send step comes next
  int delay = kKeepInterval;                // ms until then
  std::string_view status = {};             // written into the status line when not empty
};

struct ExchangeRequest {
  std::string_view status;  // written by the send step; empty leaves the line as it is
  // Builds the request at the start of FrameBuffer and returns the count to send.
  std::function<std::size_t(FrameBuffer&)> build;
  // Whether a read of `count` bytes is the reply (by default: never).
  std::function<bool(const FrameBuffer&, std::size_t count)> accepts;
  std::function<Outcome(const FrameBuffer&, std::size_t count)> onReply;
  std::function<Outcome(std::size_t count)> onMissing;
};

// Acceptance by length alone, the rule of every reply.
inline std::function<bool(const FrameBuffer&, std::size_t)> replyOfLength(std::size_t length) {
  return [length](const FrameBuffer&, std::size_t count) { return count == length; };
}

struct ExchangeOptions {
  int timerId = kSequenceTimer;
  int firstTickDelay = kFirstTickDelay;
  int readDelay = kReadDelay;
  bool hartStatusInBothModes = false;
  std::string_view openFailureText = "Bład w otwarciu portu";
  ServiceAccess access = ServiceAccess::Without;
  ClosingSteps closing;
};

class ExchangeEngine {
 public:
  ExchangeEngine(TimerHost& timers, ExchangeView& view, std::vector<ExchangeRequest> requests,
                 ExchangeOptions options = {});

  // Opens the port unless it is open already (failure: the open-failure text in the status
  // line, false), then step 0, FrameBuffer all 0xFF, running, the first tick.
  bool start();
  // Stop button: running cleared and the closing sequence; the pending tick kills the timer.
  void stop();
  // Dialog destruction: timer killed and the closing sequence, when this engine runs.
  void end();
  // One timer tick; ticks of other timers are ignored.
  void onTimer(int id);

  bool running() const { return running_; }
  // What the last read step got, and the last GetCommError flags of a send or read step.
  std::size_t lastReadCount() const { return lastReadCount_; }
  std::uint16_t commErrorWord() const { return commErrorWord_; }
  int timerId() const { return options_.timerId; }
  const ExchangeOptions& options() const { return options_; }
  void setAccess(ServiceAccess access) { options_.access = access; }

 private:
  void send(std::size_t request);
  void turnaround(std::size_t request);
  void read(std::size_t request);
  void showCommErrors();
  void setStep(std::size_t request, int phase);

  TimerHost& timers_;
  ExchangeView& view_;
  std::vector<ExchangeRequest> requests_;
  ExchangeOptions options_;
  bool running_ = false;
  std::size_t lastReadCount_ = 0;
  std::uint16_t commErrorWord_ = 0;
};

// Missing-reply rules.

// "repeat": status "Brak odpowiedzi" and back to a request (its own or the first).
inline Outcome repeatRequest(int request, int delay = Outcome::kKeepInterval,
                             std::string_view status = kNoReplyText) {
  return {request, delay, status};
}

// "give up": status "Brak odpowiedzi" and the sequence ends.
inline Outcome giveUp() { return {Outcome::kEnd, Outcome::kKeepInterval, kNoReplyText}; }

// "count and blank": consecutive empty reads (a reply of a wrong length does not count).
class MissCounter {
 public:
  // Returns the count after this read: 0 after a good reply, one more after an empty read,
  // unchanged after a reply of a wrong length.
  int record(std::size_t received, bool accepted) {
    if (accepted)
      misses_ = 0;
    else if (received == 0)
      ++misses_;
    return misses_;
  }
  void reset() { misses_ = 0; }
  int misses() const { return misses_; }
  bool blank() const { return misses_ > kBlankAfter; }
  bool giveUp() const { return misses_ > kGiveUpAfter; }
  static constexpr int kBlankAfter = 3;
  static constexpr int kGiveUpAfter = 6;

 private:
  int misses_ = 0;
};

// "limited attempts": a one-shot request tried a fixed number of times.
class AttemptCounter {
 public:
  explicit AttemptCounter(int limit) : limit_(limit) {}
  void reset() { attempts_ = 0; }
  // Counts one failed attempt; true when attempts are left.
  bool failed() { return ++attempts_ < limit_; }
  int attempts() const { return attempts_; }

 private:
  int limit_;
  int attempts_ = 0;
};
inline constexpr int kRecognitionAttempts = 5;
inline constexpr int kRecognitionRetryDelay = 200;

// "verify and repeat": a written block sent again while its check fails, at most `limit` sends;
// the error flag stays set when the last send failed too.
class RepeatBudget {
 public:
  explicit RepeatBudget(int limit) : limit_(limit) {}
  void begin() { sends_ = 1; }
  // The check passed: the flag is cleared.
  void passed() { failed_ = false; }
  // The check failed: true when the block is to be sent again.
  bool retry() {
    failed_ = true;
    if (sends_ >= limit_) return false;
    ++sends_;
    return true;
  }
  bool failedBlock() const { return failed_; }
  int sends() const { return sends_; }

 private:
  int limit_;
  int sends_ = 0;
  bool failed_ = false;
};

}  // namespace kvtx

/*
 * Steps a table of requests through send, turnaround and read, one phase per timer tick, over a
 * shared link and its FrameBuffer. onTimer() runs the current phase; send() and turnaround() set
 * the wait for the next one, and read() judges the reply. The callbacks answer with an Outcome,
 * and follow() turns it into the next request, a pause, another read or the end. start(),
 * startPaused(), goTo() or sendNow() must set the engine running first, since a tick that finds it
 * stopped only kills the timer.
 */
#include "kvtx/link/exchange_engine.h"

#include <algorithm>
#include <string>

namespace kvtx {

namespace {

// Sends run at once (Outcome::kNow) one after another in one tick at most this often; a
// longer chain is a step table that never waits, and ends.
constexpr int kMostSendsAtOnce = 8;

}  // namespace

ExchangeEngine::ExchangeEngine(LinkContext& link, TimerHost& timers, ExchangeView& view,
                               std::vector<ExchangeRequest> requests, ExchangeOptions options)
    : link_(link),
      timers_(timers),
      view_(view),
      requests_(std::move(requests)),
      options_(options) {}

bool ExchangeEngine::validRequest(int request) const {
  return request >= 0 && static_cast<std::size_t>(request) < requests_.size();
}

int ExchangeEngine::step() const {
  if (!validRequest(request_)) return -1;
  const ExchangeSteps& steps = requests_[static_cast<std::size_t>(request_)].steps;
  // Without numbers of its own, request 2 has steps 6, 7 and 8. With only send given as 10, the
  // others become 11 and 12.
  const int send = steps.send >= 0 ? steps.send : 3 * request_;
  switch (phase_) {
    case Phase::Send:
      return send;
    case Phase::Turnaround:
      return steps.turnaround >= 0 ? steps.turnaround : send + 1;
    case Phase::Read:
      break;
  }
  return steps.read >= 0 ? steps.read : send + 2;
}

bool ExchangeEngine::start(int request) {
  if (!begin(request)) return false;
  timers_.setTimer(options_.timerId, options_.firstTickDelay);
  return true;
}

bool ExchangeEngine::startPaused(int request) {
  if (!begin(request)) return false;
  paused_ = true;
  return true;
}

// When the port cannot be opened, the request, the phase and the running flag stay as they were.
// The index is not tested here: the first tick kills the timer when it is out of range.
bool ExchangeEngine::begin(int request) {
  LinkState& state = link_.state();
  if (!state.portOpen) {
    if (!link_.openPort()) {
      if (!options_.openFailureText.empty()) view_.setStatusLine(options_.openFailureText);
      return false;
    }
    state.portOpen = true;
  }
  request_ = request;
  phase_ = Phase::Send;
  state.frameBuffer.fill(0xFF);
  running_ = true;
  paused_ = false;
  return true;
}

void ExchangeEngine::stop() {
  if (!running_) return;
  // The timer is left alone here; onTimer() kills it at the next tick because running_ is false.
  running_ = false;
  link_.closePort(options_.stopClosing);
}

void ExchangeEngine::halt() {
  timers_.killTimer(options_.timerId);
  running_ = false;
  paused_ = false;
}

void ExchangeEngine::resume(int delay) {
  if (!running_) return;
  paused_ = false;
  timers_.setTimer(options_.timerId, delay);
}

void ExchangeEngine::goTo(int request, int delay) {
  running_ = true;
  paused_ = false;
  request_ = request;
  phase_ = Phase::Send;
  timers_.setTimer(options_.timerId, delay);
}

void ExchangeEngine::sendNow(int request) {
  running_ = true;
  paused_ = false;
  // A button handler comes in outside onTimer(), which otherwise resets this count.
  chained_ = 0;
  send(request);
}

void ExchangeEngine::onTimer(int id) {
  if (id != options_.timerId) return;
  if (options_.killsTimerOnTick != 0) timers_.killTimer(options_.killsTimerOnTick);
  if (!running_ || !validRequest(request_)) {
    timers_.killTimer(options_.timerId);
    return;
  }
  chained_ = 0;
  switch (phase_) {
    case Phase::Send:
      send(request_);
      break;
    case Phase::Turnaround:
      turnaround(request_);
      break;
    case Phase::Read:
      read(request_);
      break;
  }
}

void ExchangeEngine::setRow(int request, RequestRow row) {
  // The row is replaced in place and the table keeps its size, so entry references held by a
  // running step stay valid. An unknown index is ignored.
  if (validRequest(request)) requests_[static_cast<std::size_t>(request)].row = row;
}

void ExchangeEngine::reportCommErrors() {
  // Overwritten at every report, so a step without errors sets it back to 0.
  commErrorWord_ = link_.readCommError();
  if (commErrorWord_ != 0) view_.showCommErrors(commErrorWord_);
}

void ExchangeEngine::send(int request) {
  if (!validRequest(request)) {
    timers_.killTimer(options_.timerId);
    return;
  }
  request_ = request;
  phase_ = Phase::Send;
  const ExchangeRequest& entry = requests_[static_cast<std::size_t>(request)];
  // An action takes the place of the whole send: no frame is built and FrameBuffer stays
  // untouched.
  if (entry.action) {
    follow(entry.action());
    return;
  }
  if (entry.prepare) {
    if (const std::optional<Outcome> instead = entry.prepare()) {
      follow(*instead);
      return;
    }
  }
  if (!entry.status.empty()) view_.setStatusLine(entry.status);
  FrameBuffer& buffer = link_.frameBuffer();
  if (entry.fill == BufferFill::Whole)
    buffer.fill(0xFF);
  else if (entry.fill == BufferFill::Preamble)
    std::fill_n(buffer.begin(), hart::kPreambleLength, std::uint8_t{0xFF});
  // Cleared first, so that a build that yields no frame leaves no old address and command to check
  // a reply against.
  sentFrame_ = false;
  const std::vector<std::uint8_t> data = entry.data ? entry.data() : std::vector<std::uint8_t>{};
  // A row may fix its own protocol; otherwise the link's mode decides. The reply is judged by this
  // value, even if the mode changes before the read.
  sentProtocol_ = entry.row.protocolIn(link_.mode()).value_or(link_.mode());
  const std::size_t count = entry.row.build(buffer, link_.mode(), link_.pollingAddress(), data);
  if (count > 0) {
    // The echo checks compare the reply with what this frame addressed and asked.
    const bool hart = sentProtocol_ == LinkMode::Hart;
    std::size_t at = 0;
    if (hart)
      while (at < count && buffer[at] == 0xFF) ++at;
    // HART: after ten 0xFF, at is 10, the address is byte 11 and the command byte 12, so at least
    // 13 bytes are needed. Modbus: at is 0, and the two are bytes 0 and 1 of at least 3.
    sentFrame_ = at + 2 < count;
    if (sentFrame_) {
      sentAddress_ = buffer[at + (hart ? 1 : 0)];
      sentCommand_ = buffer[at + (hart ? 2 : 1)];
    }
  }
  // The line must be turned to transmit before the frame is written.
  link_.setLineDirection(LineTurn::Transmit, options_.polarity);
  link_.writeFrame(static_cast<int>(count));
  if (entry.onSent) entry.onSent();
  reportCommErrors();
  if (entry.drain) (void)link_.drainOutput();
  if (entry.reply == ReplyRule::None) {
    // The phase is still Send here, so a readAgain outcome has no effect and its next request
    // decides.
    follow(entry.onReply ? entry.onReply(notAwaited()) : endSequence());
    return;
  }
  phase_ = Phase::Turnaround;
  timers_.setTimer(options_.timerId, entry.afterSend.in(link_.settings()));
}

void ExchangeEngine::turnaround(int request) {
  const ExchangeRequest& entry = requests_[static_cast<std::size_t>(request)];
  // Fields of a short reply then read as zeros.
  link_.frameBuffer().fill(0);
  link_.setLineDirection(LineTurn::Receive, options_.polarity);
  const int wait = entry.afterTurnaround.in(link_.settings());
  if (entry.reply == ReplyRule::NotExamined) {
    // The next send step follows the turnaround's wait, where the reply would have been read.
    Outcome outcome = entry.onReply ? entry.onReply(notAwaited()) : endSequence();
    // Without this the timer would keep the interval set after the send, not the one meant to
    // follow the turnaround.
    if (outcome.delay == Outcome::kKeepInterval) outcome.delay = wait;
    follow(outcome);
    return;
  }
  phase_ = Phase::Read;
  timers_.setTimer(options_.timerId, wait);
}

// Goes only to onReply; lastReply_ keeps the result of the last real read.
Reply ExchangeEngine::notAwaited() const {
  Reply reply;
  reply.bytes = link_.frameBuffer();
  reply.mode = sentProtocol_;
  reply.status = ReplyStatus::NotAwaited;
  return reply;
}

Reply ExchangeEngine::evaluate(const ExchangeRequest& entry, std::size_t count) {
  Reply reply;
  reply.bytes = link_.frameBuffer();
  reply.count = count;
  reply.mode = sentProtocol_;
  const bool any = entry.accept == Acceptance::Any ||
                   (entry.accept == Acceptance::AnyInRs485 && reply.mode == LinkMode::Rs485);
  // Tested before the count, so an empty read is accepted too, and the length and frame checks are
  // skipped. The entry's own check below still applies.
  if (any) {
    reply.status = ReplyStatus::Accepted;
  } else if (count == 0) {
    reply.status = ReplyStatus::Nothing;
  } else if (!entry.row.acceptsLength(reply.mode, count)) {
    reply.status = ReplyStatus::WrongLength;
  } else {
    reply.status = ReplyStatus::Accepted;
    // The echo checks need a sent frame to compare with; without one, a fitting length is enough.
    if (sentFrame_ && link_.settings().replyChecks == ReplyChecks::On) {
      reply.check = sentProtocol_ == LinkMode::Rs485
                        ? checkModbusReply(reply.bytes, count, sentAddress_, sentCommand_)
                        : checkHartReply(reply.bytes, count, sentAddress_, sentCommand_);
      if (!reply.check.passed()) {
        reply.status = ReplyStatus::Refused;
        link_.note("reply refused: " + reply.check.text());
      }
    }
  }
  if (reply.accepted() && entry.check && !entry.check(reply)) reply.status = ReplyStatus::Rejected;
  return reply;
}

void ExchangeEngine::read(int request) {
  const ExchangeRequest& entry = requests_[static_cast<std::size_t>(request)];
  reportCommErrors();
  const auto count =
      static_cast<std::size_t>(std::max(link_.readFrame(static_cast<int>(kFrameBufferSize)), 0));
  const FrameBuffer& buffer = link_.frameBuffer();
  const HartStatusRule rule = entry.hartStatus.value_or(options_.hartStatus);
  const bool status = rule == HartStatusRule::BothModes ||
                      (rule == HartStatusRule::HartMode && link_.mode() == LinkMode::Hart);
  // Shown before the reply is judged, so one of the wrong length also reaches the panel.
  if (count > 0 && status)
    link_.showHartStatus(buffer[hart::kReplyStatus1Offset], buffer[hart::kReplyStatus2Offset]);
  lastReply_ = evaluate(entry, count);
  // The default outcome ends the sequence, so an entry without the matching callback stops here.
  Outcome outcome;
  if (lastReply_.accepted()) {
    if (entry.onReply) outcome = entry.onReply(lastReply_);
  } else if (entry.onMissing) {
    outcome = entry.onMissing(lastReply_);
  }
  follow(outcome);
}

void ExchangeEngine::follow(const Outcome& outcome) {
  if (!outcome.status.empty()) view_.setStatusLine(outcome.status);
  // Handled before the index test, because readAgain() leaves next at kEnd, which would end the
  // sequence.
  if (outcome.readAgain && phase_ == Phase::Read) {
    if (outcome.delay >= 0) timers_.setTimer(options_.timerId, outcome.delay);
    return;
  }
  // kEnd is -1 and fails this test, as does an index past the table.
  if (!validRequest(outcome.next)) {
    timers_.killTimer(options_.timerId);
    running_ = false;
    return;
  }
  request_ = outcome.next;
  phase_ = Phase::Send;
  if (outcome.pause) {
    timers_.killTimer(options_.timerId);
    // running_ stays true, which resume() requires.
    paused_ = true;
    return;
  }
  if (outcome.delay == Outcome::kNow) {
    // The tick's first send is not counted: eight more may follow it, and a ninth is not sent. The
    // limit also bounds the recursion between send() and follow().
    if (++chained_ > kMostSendsAtOnce) {
      timers_.killTimer(options_.timerId);
      return;
    }
    send(outcome.next);
    return;
  }
  // With kKeepInterval the periodic timer simply fires again at its last interval, after a read
  // usually the wait that led to that read.
  if (outcome.delay != Outcome::kKeepInterval) timers_.setTimer(options_.timerId, outcome.delay);
}

}  // namespace kvtx

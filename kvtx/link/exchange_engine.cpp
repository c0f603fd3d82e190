#include "kvtx/link/exchange_engine.h"

#include <algorithm>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/hart_status.h"

namespace kvtx {

namespace {

constexpr int kSend = 0;
constexpr int kTurnaround = 1;
constexpr int kRead = 2;

}  // namespace

ExchangeEngine::ExchangeEngine(TimerHost& timers, ExchangeView& view,
                               std::vector<ExchangeRequest> requests, ExchangeOptions options)
    : timers_(timers), view_(view), requests_(std::move(requests)), options_(options) {}

bool ExchangeEngine::start() {
  LinkState& state = linkState();
  if (!state.portOpen) {
    if (!openPort(linkSettings().portIndex)) {
      view_.setStatusLine(options_.openFailureText);
      return false;
    }
    state.portOpen = true;
  }
  state.exchangeStep = 0;
  state.frameBuffer.fill(0xFF);
  running_ = true;
  timers_.setTimer(options_.timerId, options_.firstTickDelay);
  return true;
}

void ExchangeEngine::stop() {
  if (!running_) return;
  running_ = false;
  closePort(options_.closing);
}

void ExchangeEngine::end() {
  timers_.killTimer(options_.timerId);
  if (!running_) return;
  running_ = false;
  closePort(options_.closing);
}

void ExchangeEngine::onTimer(int id) {
  if (id != options_.timerId) return;
  const int step = linkState().exchangeStep;
  const auto request = static_cast<std::size_t>(step / 3);
  if (!running_ || step < 0 || request >= requests_.size()) {
    timers_.killTimer(options_.timerId);
    return;
  }
  switch (step % 3) {
    case kSend:
      send(request);
      break;
    case kTurnaround:
      turnaround(request);
      break;
    default:
      read(request);
      break;
  }
}

void ExchangeEngine::setStep(std::size_t request, int phase) {
  linkState().exchangeStep =
      static_cast<std::int16_t>(3 * request + static_cast<std::size_t>(phase));
}

void ExchangeEngine::showCommErrors() {
  commErrorWord_ = readCommError();
  if (commErrorWord_ != 0) view_.setErrorLine(commErrorText(commErrorWord_, options_.access));
}

void ExchangeEngine::send(std::size_t request) {
  const ExchangeRequest& entry = requests_[request];
  if (!entry.status.empty()) view_.setStatusLine(entry.status);
  const std::size_t count = entry.build ? entry.build(linkState().frameBuffer) : 0;
  setLineDirection(LineTurn::Transmit);
  writeFrame(static_cast<int>(count));
  showCommErrors();
  setStep(request, kTurnaround);
  timers_.setTimer(options_.timerId, linkSettings().turnaroundDelay);
}

void ExchangeEngine::turnaround(std::size_t request) {
  // Fields of a short reply then read as zeros.
  linkState().frameBuffer.fill(0);
  setLineDirection(LineTurn::Receive);
  setStep(request, kRead);
  timers_.setTimer(options_.timerId, options_.readDelay);
}

void ExchangeEngine::read(std::size_t request) {
  const ExchangeRequest& entry = requests_[request];
  showCommErrors();
  const auto count =
      static_cast<std::size_t>(std::max(readFrame(static_cast<int>(kFrameBufferSize)), 0));
  lastReadCount_ = count;
  const FrameBuffer& reply = linkState().frameBuffer;
  if (count > 0 && (linkSettings().mode == LinkMode::Hart || options_.hartStatusInBothModes))
    showHartStatus(reply[hart::kReplyStatus1Offset], reply[hart::kReplyStatus2Offset]);
  const bool accepted = entry.accepts && entry.accepts(reply, count);
  Outcome outcome;
  if (accepted && entry.onReply)
    outcome = entry.onReply(reply, count);
  else if (!accepted && entry.onMissing)
    outcome = entry.onMissing(count);
  if (!outcome.status.empty()) view_.setStatusLine(outcome.status);
  if (outcome.next == Outcome::kEnd || outcome.next < 0 ||
      static_cast<std::size_t>(outcome.next) >= requests_.size()) {
    timers_.killTimer(options_.timerId);
    return;
  }
  setStep(static_cast<std::size_t>(outcome.next), kSend);
  if (outcome.delay != Outcome::kKeepInterval) timers_.setTimer(options_.timerId, outcome.delay);
}

}  // namespace kvtx

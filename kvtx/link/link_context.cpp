/*
 * Carries the traffic between the comm driver and the shared line state. openPort stores the
 * device id that the later calls use, and closePort ends the session. Frame transfers go through
 * the shared FrameBuffer and into the line log, so a reply overwrites the request; raw transfers
 * use the caller's memory. Writes of both kinds note the echo they will cause, and reads of both
 * kinds remove it before the data is used.
 */
#include "kvtx/link/link_context.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "w16/core/transcript.h"

namespace kvtx {

namespace {

constexpr unsigned kQueueSize = 500;
// What a drain may wait beyond the line time of the queue.
constexpr w16::Milliseconds kDrainSlack = 1000;

}  // namespace

LinkContext::LinkContext(CommDriver& driver, LinkState& state, LinkSettings& settings)
    : driver_(driver), state_(state), settings_(settings) {}

bool LinkContext::openPort() {
  const int portIndex = settings_.portIndex;
  const std::string device = commDeviceName(portIndex);
  const int id = driver_.openComm(device, kQueueSize, kQueueSize);
  if (id < 0) {
    if (accessProblemObserver_)
      if (const auto problem = driver_.accessProblem(device))
        accessProblemObserver_(device, *problem);
    return false;
  }
  w16::DCB dcb;
  (void)driver_.buildCommDcb(commSettingsString(portIndex, settings_), dcb);
  // setCommState gets no separate id, so the DCB has to name the device.
  dcb.Id = id;
  // The settings string cannot name 38400; the driver constant is put in directly.
  if (settings_.baudIndex == 4) dcb.BaudRate = w16::CBR_38400;
  dcb.fRtsDisable = true;
  dcb.fDtrDisable = false;
  dcb.fDtrflow = false;
  // Negative results mean failure. The device is closed again and state_.commId is not touched, so
  // a failed open leaves no device held.
  if (driver_.escapeCommFunction(id, w16::SETDTR) < 0 || driver_.setCommState(dcb) < 0) {
    driver_.closeComm(id);
    return false;
  }
  driver_.escapeCommFunction(id, w16::SETDTR);
  state_.commId = id;
  // Echo still due from an earlier session would otherwise be compared with the first bytes read
  // in this one.
  expectedEcho_.clear();
  return true;
}

// The order matters: the closing byte is written while the line still has its sending direction,
// then RTS may turn to receive, and the device goes last because the earlier steps need it.
void LinkContext::closePort(ClosingSteps steps) {
  (void)readCommError();
  // The logged form overwrites the first byte of FrameBuffer; the unlogged form leaves both buffer
  // and log alone.
  if (steps.closingByte == ClosingByte::Logged) {
    state_.frameBuffer[0] = 0xFF;
    writeFrame(1);
  } else if (steps.closingByte == ClosingByte::Unlogged) {
    const std::uint8_t closing = 0xFF;
    writeRaw(std::span(&closing, 1));
  }
  if (steps.receiveRts) setLineDirection(LineTurn::Receive);
  closeDevice();
  state_.portOpen = false;
}

void LinkContext::closeDevice() { driver_.closeComm(state_.commId); }

void LinkContext::logTransfer(LineDirection direction, int count) {
  state_.lineLog.append(
      direction, settings_.mode,
      std::span<const std::uint8_t>(state_.frameBuffer.data(), static_cast<std::size_t>(count)));
  if (lineLogObserver_) lineLogObserver_();
  // The entry just appended is the last one. The log can only be empty here if lineLogObserver_
  // cleared it. The span points into the log's own storage, so an observer that needs the bytes
  // later must copy them.
  if (transferObserver_ && !state_.lineLog.entries().empty()) {
    const LineLogEntry& entry = state_.lineLog.entries().back();
    transferObserver_(entry, state_.lineLog.bytesOf(entry));
  }
}

void LinkContext::expectEcho(std::span<const std::uint8_t> written) {
  if (settings_.adapterEcho == AdapterEcho::On)
    expectedEcho_.insert(expectedEcho_.end(), written.begin(), written.end());
}

// Compares the read with the echo still due and shifts the remainder to the front. The echo may
// arrive in pieces: with 8 bytes due, a read of 5 matching bytes returns 0 and leaves 3 due; a
// next read of those 3 plus 7 reply bytes returns 7. A count of zero or less passes through
// unchanged.
int LinkContext::dropEcho(std::uint8_t* bytes, int count) {
  if (expectedEcho_.empty() || count <= 0) return count;
  std::size_t matched = 0;
  while (matched < static_cast<std::size_t>(count) && matched < expectedEcho_.size() &&
         bytes[matched] == expectedEcho_[matched])
    ++matched;
  // A mismatch counts only when both sides still had bytes to compare; running out of either is a
  // normal partial or complete echo.
  const bool broken = matched < static_cast<std::size_t>(count) && matched < expectedEcho_.size();
  if (broken) {
    // Not the echo that was due: the rest of it will not come either.
    note("echo ended after " + std::to_string(matched) + " of " +
         std::to_string(expectedEcho_.size()) + " bytes");
    expectedEcho_.clear();
  } else {
    expectedEcho_.erase(expectedEcho_.begin(), expectedEcho_.begin() + static_cast<long>(matched));
  }
  if (matched == 0) return count;
  if (!broken) note("echo dropped " + std::to_string(matched) + " bytes");
  // Source and target overlap, which memcpy would not allow.
  std::memmove(bytes, bytes + matched, static_cast<std::size_t>(count) - matched);
  return count - static_cast<int>(matched);
}

// The echo expected covers just the bytes the driver accepted, while the log receives the whole
// clamped count.
int LinkContext::writeFrame(int count) {
  count = std::clamp(count, 0, static_cast<int>(kFrameBufferSize));
  const int written = driver_.writeComm(state_.commId, state_.frameBuffer.data(), count);
  if (written > 0)
    expectEcho(std::span<const std::uint8_t>(state_.frameBuffer.data(),
                                             static_cast<std::size_t>(written)));
  logTransfer(LineDirection::Transmitted, count);
  return written;
}

// The echo goes first, so it is never logged as received. Logging comes before the preamble is
// normalised, so the log keeps the bytes as they arrived. Errors and reads of pure echo both
// return 0.
int LinkContext::readFrame(int maximum) {
  maximum = std::clamp(maximum, 0, static_cast<int>(kFrameBufferSize));
  int count = driver_.readComm(state_.commId, state_.frameBuffer.data(), maximum);
  count = dropEcho(state_.frameBuffer.data(), count);
  if (count <= 0) return 0;
  logTransfer(LineDirection::Received, count);
  return static_cast<int>(
      normaliseHartPreamble(state_.frameBuffer, static_cast<std::size_t>(count)));
}

int LinkContext::writeRaw(std::span<const std::uint8_t> bytes) {
  const int written =
      driver_.writeComm(state_.commId, bytes.data(), static_cast<int>(bytes.size()));
  if (written > 0) expectEcho(bytes.first(static_cast<std::size_t>(written)));
  return written;
}

int LinkContext::readRaw(std::span<std::uint8_t> bytes) {
  const int count = driver_.readComm(state_.commId, bytes.data(), static_cast<int>(bytes.size()));
  return std::max(dropEcho(bytes.data(), count), 0);
}

void LinkContext::setLineDirection(LineTurn turn, LinePolarity polarity) {
  driver_.escapeCommFunction(state_.commId,
                             rtsRaised(turn, settings_.mode, polarity) ? w16::SETRTS : w16::CLRRTS);
}

std::uint16_t LinkContext::readCommError() {
  // Cleared first so that no queue counts of an earlier call remain.
  state_.comStat = {};
  return static_cast<std::uint16_t>(driver_.getCommError(state_.commId, &state_.comStat));
}

bool LinkContext::drainOutput() {
  (void)readCommError();
  if (state_.comStat.cbOutQue == 0) return true;
  const int left = driver_.drainCommOutput(state_.commId, kDrainSlack);
  (void)readCommError();
  // The status is read again because the drain changes the queue; both results must agree that
  // nothing is left.
  return left == 0 && state_.comStat.cbOutQue == 0;
}

void LinkContext::showHartStatus(std::uint8_t status1, std::uint8_t status2) {
  if (panel_ != nullptr) panel_->showStatusBytes(status1, status2);
}

void LinkContext::note(std::string_view what) const {
  if (!w16::transcript::enabled()) return;
  std::string line = "link " + commDeviceName(settings_.portIndex) + " ";
  line += what;
  w16::transcript::write(line);
}

LinkContext& programLink() {
  // Built on the first call. The two records it refers to are constructed before it and therefore
  // destroyed after it.
  static LinkContext link(w16CommDriver(), linkState(), linkSettings());
  return link;
}

}  // namespace kvtx

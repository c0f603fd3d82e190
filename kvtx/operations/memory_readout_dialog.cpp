/*
 * Fetches one page of transmitter memory by sending a single letter and taking the raw bytes that
 * come back. Four actions follow one another through nextRequest: send, turn the line round, take
 * the page, close the dialog. The byte array of the dump serves first as the send buffer and then
 * as the receive buffer, so it is refilled between the two. When the port is in use or does not
 * open, no step starts and the dialog stays open.
 */
#include "kvtx/operations/memory_readout_dialog.h"

#include <span>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/value_encoding.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"

namespace kvtx {
namespace {

using namespace resources::memory_readout_id;

// The steps of the read-out (ExchangeStep 0 ... 3), each an action of its own: no request of
// the frame codecs goes on the line.
enum Step : int { kSend, kTurn, kTake, kFinish };

constexpr int kFinishDelay = 100;
constexpr int kCountDigits = 4;

constexpr std::string_view kEepromCaption = "Odczyt EEPROM";
constexpr std::string_view kEndOfSending = "\r\nKoniec wysyłania";

}  // namespace

DialogCommand MemoryReadoutDialog::command(char letter) {
  // The letter is captured by value, because the command runs long after this call has returned.
  return [letter](w16::Window& owner) {
    LinkContext& link = programLink();
    if (link.settings().portIndex < 0) return;
    link.state().lineLog.clear();
    // Must come before the dialog runs: onInitDialog takes the caption and the request from the
    // chosen letter.
    memoryDump().choose(letter);
    MemoryReadoutDialog dialog(&owner, link);
    dialog.runModal();
    owner.invalidate();
    for (w16::Window* child : owner.children()) child->invalidate();
  };
}

MemoryReadoutDialog::MemoryReadoutDialog(w16::Window* owner, LinkContext& link, MemoryDump& dump)
    : TransmitterDialog(resources::dialog_id::kMemoryReadout, {kProgress, kStatusLine}, owner,
                        link),
      dump_(dump),
      readout_(addExchange(steps())) {
  // The closing byte goes straight through WriteComm, and RTS stays as it is.
  setClosing({.closingByte = ClosingByte::Unlogged, .receiveRts = false});
}

// The entries stand in the order of Step, since nextRequest and start select them by that number.
std::vector<ExchangeRequest> MemoryReadoutDialog::steps() {
  return {{.action = [this] { return sendRequest(); }, .steps = {.send = kSend}},
          {.action = [this] { return turnLine(); }, .steps = {.send = kTurn}},
          {.action = [this] { return takePage(); }, .steps = {.send = kTake}},
          {.action = [this] { return finish(); }, .steps = {.send = kFinish}}};
}

bool MemoryReadoutDialog::onInitDialog() {
  if (dump_.letter == 'E' || dump_.letter == 'F') setText(kEepromCaption);
  setItemText(kStatusLine, " ");
  progress_ = std::string(resources::text::kPortInitialisation) + " ";
  setItemText(kProgress, progress_);
  if (portInUse()) return true;
  if (!openPort()) {
    setItemText(kProgress, resources::text::kOpenFailure);
    return true;
  }
  dump_.bytes.fill(0xFF);
  link().setLineDirection(LineTurn::Transmit);
  // The letter alone, after the ten 0xFF of a HART preamble in HART mode.
  const std::size_t letterAt = rs485() ? 0 : hart::kPreambleLength;
  dump_.bytes[letterAt] = static_cast<std::uint8_t>(dump_.letter);
  // RS485 sends one byte, the letter at index 0. HART sends eleven: ten 0xFF left from the fill
  // above, then the letter at index 10.
  bytesToSend_ = letterAt + 1;
  readout_.start(kSend);
  return true;
}

void MemoryReadoutDialog::appendProgress(std::string_view text) {
  progress_ += text;
  setItemText(kProgress, progress_);
}

Outcome MemoryReadoutDialog::sendRequest() {
  link().writeRaw(std::span<const std::uint8_t>(dump_.bytes.data(), bytesToSend_));
  reportCommErrors();
  return nextRequest(kTurn, link().settings().turnaroundDelay);
}

Outcome MemoryReadoutDialog::turnLine() {
  // Wipes the request out of the shared array only after it was sent; places that a short reply
  // does not reach then read 0xFF.
  dump_.bytes.fill(0xFF);
  appendProgress(kEndOfSending);
  link().setLineDirection(LineTurn::Receive);
  return nextRequest(kTake, kReplyWait);
}

Outcome MemoryReadoutDialog::takePage() {
  reportCommErrors();
  const int count =
      link().readRaw(std::span<std::uint8_t>(dump_.bytes.data(), MemoryDump::kLargestReply));
  dump_.received(static_cast<std::size_t>(count));
  appendProgress(std::string(resources::text::kReceivedCount) +
                 significantDigits(count, kCountDigits));
  return nextRequest(kFinish, kFinishDelay);
}

Outcome MemoryReadoutDialog::finish() {
  // The engine is halted before the dialog ends, so no further step is due while it closes.
  readout_.halt();
  endDialog(w16::IDOK);
  return endSequence();
}

}  // namespace kvtx

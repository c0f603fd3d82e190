#include "kvtx/operations/line_monitor_dialog.h"

#include <algorithm>
#include <cstdio>

#include "kvtx/link/value_encoding.h"
#include "kvtx/shell/code_page.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/text_encoding.h"

namespace kvtx {
namespace {

using namespace resources::line_monitor_id;

// The steps of the monitor (ExchangeStep 0 ... 2), each an action of its own: the line test is
// no frame of the codecs, and listening only reads.
enum Step : int { kSendTest, kTurn, kListen };

constexpr std::size_t kLineTestLength = 7;  // six 0xFF and the character
constexpr int kTestDelay = 10;
constexpr int kTurnDelay = 100;
constexpr int kListenDelay = 100;
constexpr int kListenInterval = 200;
constexpr int kCountDigits = 4;

constexpr std::string_view kStart = "Start";
constexpr std::string_view kStop = "Stop";

}  // namespace

std::string LineMonitorDialog::appendBytes(std::string text, std::span<const std::uint8_t> bytes,
                                           std::size_t limit) {
  char entry[8];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(entry, sizeof entry, "%#2.2x,", byte);
    text += entry;
  }
  if (text.size() <= limit) return text;
  // The oldest entries go whole: the text starts after a comma, unless only the newest entry
  // would be left (a text typed without commas before it); then at a character's start.
  std::size_t cut = text.size() - limit;
  if (text[cut - 1] != ',') {
    const std::size_t comma = text.find(',', cut);
    if (comma + 1 < text.size()) cut = comma + 1;
  }
  while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
  text.erase(0, cut);
  return text;
}

LineMonitorDialog::LineMonitorDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kLineMonitor, {kNoLine, kStatusLine}, owner, link),
      monitoring_(addExchange(steps())) {
  // The closing byte goes out as always; RTS is left as it is.
  setClosing({.receiveRts = false});
}

std::vector<ExchangeRequest> LineMonitorDialog::steps() {
  return {{.action = [this] { return sendLineTest(); }, .steps = {.send = kSendTest}},
          {.action = [this] { return turnLine(); }, .steps = {.send = kTurn}},
          {.action = [this] { return listen(); }, .steps = {.send = kListen}}};
}

bool LineMonitorDialog::onInitDialog() {
  status_ = std::string(resources::text::kPortInitialisation) + " ";
  setItemText(kStatusLine, status_);
  monitor_.clear();
  setItemText(kMonitor, monitor_);
  if (portInUse()) return true;
  if (!openPort()) {
    monitor_ = resources::text::kOpenFailure;
    setItemText(kMonitor, monitor_);
    return true;
  }
  link().frameBuffer().fill(0xFF);
  link().setLineDirection(LineTurn::Receive);
  monitoring_.start(kListen);
  return true;
}

void LineMonitorDialog::onCommand(int id, int notify) {
  if (id == kStartStop && notify == w16::BN_CLICKED) {
    startOrStop();
    return;
  }
  if (id == kMonitor && notify == w16::EN_CHANGE) {
    if (!monitoring_.running()) lineTest();
    return;
  }
  if (id == w16::IDOK) monitoring_.halt();
  TransmitterDialog::onCommand(id, notify);
}

void LineMonitorDialog::startOrStop() {
  if (monitoring_.running()) {
    monitoring_.halt();
    setItemText(kStartStop, kStart);
  } else {
    setItemText(kStartStop, kStop);
    monitoring_.goTo(kListen, kTestDelay);
  }
}

void LineMonitorDialog::lineTest() {
  monitor_ = itemText(kMonitor);
  // Only on a line this dialog listens to (not when the port would not open).
  if (monitor_.empty() || !link().portOpen()) return;
  const std::string typed = w16::utf8ToAnsi(monitor_, kCodePage);
  FrameBuffer& buffer = link().frameBuffer();
  std::fill_n(buffer.begin(), kLineTestLength - 1, std::uint8_t{0xFF});
  buffer[kLineTestLength - 1] = static_cast<std::uint8_t>(typed.back());
  setItemText(kStartStop, kStop);
  link().setLineDirection(LineTurn::Transmit);
  monitoring_.goTo(kSendTest, kTestDelay);
}

void LineMonitorDialog::showFields() {
  setItemText(kMonitor, monitor_);
  // The caret after the newest byte, so the screen keeps it in view.
  if (w16::Control* monitor = item(kMonitor)) {
    const int end = static_cast<int>(w16::utf8Length(monitor_));
    monitor->setSelection(end, end);
  }
  setItemText(kStatusLine, status_);
}

Outcome LineMonitorDialog::sendLineTest() {
  showFields();
  link().writeFrame(static_cast<int>(kLineTestLength));
  reportCommErrors();
  return nextRequest(kTurn, kTurnDelay);
}

Outcome LineMonitorDialog::turnLine() {
  link().setLineDirection(LineTurn::Receive);
  return nextRequest(kListen, kListenDelay);
}

Outcome LineMonitorDialog::listen() {
  reportCommErrors();
  const int count = std::max(link().readFrame(static_cast<int>(kFrameBufferSize)), 0);
  monitor_ = appendBytes(
      std::move(monitor_),
      std::span<const std::uint8_t>(link().frameBuffer().data(), static_cast<std::size_t>(count)));
  status_ = std::string(resources::text::kReceivedCount) + significantDigits(count, kCountDigits);
  setItemText(kStatusLine, status_);
  showFields();
  return nextRequest(kListen, kListenInterval);
}

}  // namespace kvtx

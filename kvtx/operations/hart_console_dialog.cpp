/*
 * Sends a frame typed by the user and converts numbers to and from HART float bytes. send() parses
 * the text into the link's frame buffer and adds the checksum; three timed steps then write the
 * frame, turn the line and read the reply. instruction_ and conversion_ mirror the two edits:
 * takeTexts() has to run before they are parsed and showTexts() after they change. sent_ and
 * converted_ mark a finished text, which is replaced by a fresh template when its edit next gets
 * the focus.
 */
#include "kvtx/operations/hart_console_dialog.h"

#include <algorithm>
#include <array>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/value_encoding.h"
#include "kvtx/operations/hart_console_text.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/text_encoding.h"

namespace kvtx {
namespace {

using namespace resources::hart_console_id;

// The steps of one send (ExchangeStep 0 ... 2), each an action: the frame is the user's own,
// RTS was raised by the button, and the reply is read up to 50 bytes.
enum Step : int { kSendFrame, kTurn, kTakeReply };

constexpr int kStepDelay = 500;
constexpr int kCountDigits = 2;

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kInstructionTemplate =
    "Do wysłania:\r\n0xff, 0xff, 0xff, 0xff, 0xff, 0xff, ";
constexpr std::string_view kConversionStart = "Liczba do konwersji:\r\n";
constexpr std::string_view kSentCount = "\r\nIlosc TX: ";
constexpr std::string_view kReceivedCount = "\r\nIlosc RX: ";
constexpr std::string_view kReceived = "Odebrane:\r\n";
constexpr std::string_view kConverted = "\r\nliczba po konwersji: \r\n";
constexpr std::string_view kSeparator = ", ";

}  // namespace

HartConsoleDialog::HartConsoleDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kHartConsole, {kNoLine, kNoLine}, owner, link),
      console_(addExchange(steps())) {
  link.frameBuffer().fill(0xFF);
  // The closing byte goes out as always; RTS is left as it is.
  setClosing({.receiveRts = false});
}

std::vector<ExchangeRequest> HartConsoleDialog::steps() {
  return {{.action = [this] { return sendFrame(); }, .steps = {.send = kSendFrame}},
          {.action = [this] { return turnLine(); }, .steps = {.send = kTurn}},
          {.action = [this] { return takeReply(); }, .steps = {.send = kTakeReply}}};
}

bool HartConsoleDialog::onInitDialog() {
  instruction_ = std::string(resources::text::kPortInitialisation) + " " + std::string(kCrLf);
  conversion_ = kConversionStart;
  showTexts();
  if (portInUse()) return true;
  if (openPort()) {
    sent_ = false;
    link().frameBuffer().fill(0xFF);
    link().setLineDirection(LineTurn::Transmit);
    instruction_ = kInstructionTemplate;
  } else {
    // The texts remain usable without a port: conversions need none, and send() returns early when
    // the port is not open.
    instruction_ += resources::text::kOpenFailure;
  }
  showTexts();
  return true;
}

void HartConsoleDialog::onCommand(int id, int notify) {
  if (id == kInstruction && notify == w16::EN_SETFOCUS) {
    // This is what arms the button again: send() refuses while sent_ is set, and entering the edit
    // replaces the old exchange with the template.
    if (sent_) {
      instruction_ = kInstructionTemplate;
      showTexts();
      sent_ = false;
    }
    return;
  }
  if (id == kInstruction && notify == w16::EN_CHANGE) {
    filterInstruction();
    return;
  }
  if (id == kConversion && notify == w16::EN_SETFOCUS) {
    if (converted_) {
      conversion_ = kConversionStart;
      showTexts();
      converted_ = false;
    }
    return;
  }
  if (notify == w16::BN_CLICKED) {
    switch (id) {
      case kSend:
        send();
        return;
      case kToFloat:
        toFloat();
        return;
      case kToHart:
        toHart();
        return;
      default:
        break;
    }
  }
  TransmitterDialog::onCommand(id, notify);
}

void HartConsoleDialog::takeTexts() {
  instruction_ = itemText(kInstruction);
  conversion_ = itemText(kConversion);
}

void HartConsoleDialog::showTexts() {
  setItemText(kInstruction, instruction_);
  setItemText(kConversion, conversion_);
}

void HartConsoleDialog::filterInstruction() {
  takeTexts();
  const std::string filtered = console::filterInstruction(instruction_);
  // An unchanged text is not written back, which would disturb the caret and could raise another
  // change notification.
  if (filtered == instruction_) return;
  instruction_ = filtered;
  showTexts();
  if (w16::Control* edit = item(kInstruction)) {
    // The caret position is counted in characters, not bytes: "Do wysłania" has 11 characters but
    // 12 bytes in UTF-8, so size() would be too large.
    const int end = static_cast<int>(w16::utf8Length(instruction_));
    edit->setSelection(end, end);
  }
}

void HartConsoleDialog::send() {
  takeTexts();
  // Only through the console's own line: not when the port would not open.
  if (sent_ || !link().portOpen()) return;
  // The limit is one less than the buffer size, so buffer[n] below is still inside the buffer when
  // the longest frame is typed.
  const std::vector<std::uint8_t> bytes = console::parseBytes(instruction_, kLongestFrame);
  FrameBuffer& buffer = link().frameBuffer();
  std::copy(bytes.begin(), bytes.end(), buffer.begin());
  const std::size_t n = bytes.size();
  buffer[n] = hartChecksum(buffer, n);
  instruction_ += console::shortByteText(buffer[n]) + std::string(kSeparator);
  // With no bytes typed nothing is sent or shown. The checksum text just appended is dropped,
  // because the next takeTexts() reloads instruction_ from the edit.
  if (n == 0) return;
  sent_ = true;
  // The checksum counts as sent: 11 typed bytes give 12.
  bytesToSend_ = n + 1;
  instruction_ += std::string(kSentCount) +
                  significantDigits(static_cast<double>(bytesToSend_), kCountDigits) +
                  std::string(kCrLf);
  showTexts();
  // The line is switched to transmit a full step delay before sendFrame() writes.
  link().setLineDirection(LineTurn::Transmit);
  console_.goTo(kSendFrame, kStepDelay);
}

Outcome HartConsoleDialog::sendFrame() {
  link().writeFrame(static_cast<int>(bytesToSend_));
  (void)link().readCommError();
  return nextRequest(kTurn, kStepDelay);
}

Outcome HartConsoleDialog::turnLine() {
  // The sent frame shares the buffer with the reply, so it is wiped before anything is read. The
  // step delay since writeFrame() gives the bytes time to leave before the line turns to receive.
  link().frameBuffer().fill(0);
  showTexts();
  link().setLineDirection(LineTurn::Receive);
  return nextRequest(kTakeReply, kStepDelay);
}

Outcome HartConsoleDialog::takeReply() {
  console_.halt();
  (void)link().readCommError();
  // A negative result counts as no bytes, so the loop below is skipped and the status is left
  // alone.
  const int count = std::max(link().readFrame(kLongestReply), 0);
  const FrameBuffer& buffer = link().frameBuffer();
  if (count > 0)
    link().showHartStatus(buffer[hart::kReplyStatus1Offset], buffer[hart::kReplyStatus2Offset]);
  instruction_ +=
      std::string(kReceivedCount) + significantDigits(count, kCountDigits) + std::string(kCrLf);
  showTexts();
  instruction_ += kReceived;
  for (int i = 0; i < count; ++i)
    instruction_ +=
        console::shortByteText(buffer[static_cast<std::size_t>(i)]) + std::string(kSeparator);
  showTexts();
  return endSequence();
}

void HartConsoleDialog::toFloat() {
  takeTexts();
  // The conversion reads into its own bytes, so a frame on its way keeps FrameBuffer.
  std::array<std::uint8_t, 4> value{};
  const std::vector<std::uint8_t> bytes = console::parseBytes(conversion_, value.size());
  std::copy(bytes.begin(), bytes.end(), value.begin());
  conversion_ += kConverted;
  converted_ = true;
  conversion_ += decodeHartFloat(value, FloatLayout::Ieee).text;
  showTexts();
}

void HartConsoleDialog::toHart() {
  takeTexts();
  // The number is parsed before the result heading is appended, so only the user's text is read.
  const FloatBytes bytes = encodeHartFloat(console::parseNumber(conversion_), FloatLayout::Ieee);
  conversion_ += kConverted;
  converted_ = true;
  for (const std::uint8_t byte : bytes)
    conversion_ += console::paddedByteText(byte) + std::string(kSeparator);
  showTexts();
}

}  // namespace kvtx

/*
 * Reads a text from the transmitter into an edit and writes an edited one back. The read starts
 * with the dialog and repeats until a reply is accepted; the send button checks the length, copies
 * the text into sending_ and moves the same exchange to the write request. Both replies are
 * decoded by memoTextOf(), so the edit ends up with what the transmitter returned.
 */
#include "kvtx/operations/text_memo_dialog.h"

#include <algorithm>

#include "kvtx/shell/code_page.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"
#include "w16/ui/text_encoding.h"

namespace kvtx {
namespace {

using namespace resources::text_memo_id;

// The requests of the step table: the read at steps 0-2, the write at steps 3-5.
enum Request : int { kRead, kWrite };

// Both replies have a length of their own: the read's at least 5 bytes, the write's 13 + n.
constexpr RequestRow kReadRow{hart::Command{hart::kReadText, 0, hart::kAnyLength}, std::nullopt};
constexpr RequestRow kWriteRow{
    hart::Command{hart::kWriteText, hart::kVariableLength, hart::kAnyLength}, std::nullopt};

constexpr int kRepeatDelay = 500;
constexpr int kWriteDelay = 100;

constexpr std::string_view kReading = "Odczyt tekstu z przetwornika";
constexpr std::string_view kWriting = "Trwa zapisywanie.";
constexpr std::string_view kWritten = "Tekst został zapisany.";
constexpr std::string_view kWrongLength = "Za duzo znaków !";

}  // namespace

// The text is bounded by both the reply's own byte count and the bytes received, and ends early at
// a zero byte. A byte count of 12 promises 10 characters after the two status bytes; if only 8
// data bytes arrived, 8 are read.
std::string memoTextOf(const Reply& reply) {
  const std::size_t claimed = reply.byte(hart::kReplyByteCountOffset);
  const std::size_t told = claimed > 2 ? claimed - 2 : 0;
  // The sizes are unsigned, so a short reply must give 0 here instead of wrapping to a huge
  // length.
  const std::size_t arrived =
      reply.count > hart::replyLength(0) ? reply.count - hart::replyLength(0) : 0;
  std::string text;
  for (std::size_t i = 0; i < std::min(told, arrived); ++i) {
    const std::uint8_t byte = reply.byte(hart::kReplyDataOffset + i);
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return w16::ansiToUtf8(text, kCodePage);
}

TextMemoDialog::TextMemoDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kTextMemo, {kStatusLine, kNoLine}, owner, link),
      memo_(addExchange(requests(), {.hartStatus = HartStatusRule::Never})) {}

std::vector<ExchangeRequest> TextMemoDialog::requests() {
  return {
      {.row = kReadRow,
       .status = kReading,
       .check = [](const Reply& reply) { return reply.count >= hart::kReadTextMinimumReply; },
       .onReply =
           [this](const Reply& reply) {
             showStatus(reply);
             setItemText(kText, memoTextOf(reply));
             setItemText(kStatusLine, "");
             return endSequence();
           },
       .onMissing =
           [this](const Reply& reply) {
             // Even a reply that was not accepted can show its status, provided it is long enough
             // to contain the status bytes.
             if (reply.count >= hart::kReadTextMinimumReply) showStatus(reply);
             return nextRequest(kRead, kRepeatDelay);
           }},
      {.row = kWriteRow,
       .data = [this] { return sending_; },
       .check =
           [this](const Reply& reply) { return reply.count == hart::replyLength(sending_.size()); },
       .onReply =
           [this](const Reply& reply) {
             showStatus(reply);
             // The edit now shows the text as the transmitter echoed it.
             setItemText(kText, memoTextOf(reply));
             setItemText(kStatusLine, kWritten);
             return endSequence();
           },
       .onMissing = [](const Reply&) { return nextRequest(kWrite, kRepeatDelay); }},
  };
}

bool TextMemoDialog::onInitDialog() {
  if (portInUse()) return true;  // nothing is started
  // Without a started exchange there is nothing to show, so the dialog closes.
  if (!memo_.start(kRead)) {
    endDialog(w16::IDCANCEL);
    return true;
  }
  setItemText(kText, "");
  return true;
}

void TextMemoDialog::onCommand(int id, int notify) {
  if (id == kSend && notify == w16::BN_CLICKED) {
    send();
    return;
  }
  TransmitterDialog::onCommand(id, notify);
}

void TextMemoDialog::send() {
  // The length is checked after conversion because the limit applies to the bytes sent: an
  // accented letter takes two bytes in UTF-8 but may take one in the code page.
  const std::string text = w16::utf8ToAnsi(itemText(kText), kCodePage);
  link().frameBuffer().fill(0xFF);
  if (text.empty() || text.size() > kLongestText) {
    setItemText(kStatusLine, kWrongLength);
    return;
  }
  // The copy must be ready before the write is scheduled, since the request takes its data from
  // it.
  sending_.assign(text.begin(), text.end());
  setItemText(kStatusLine, kWriting);
  memo_.goTo(kWrite, kWriteDelay);
}

// The exchange is set up with HartStatusRule::Never, and the reply handlers call this themselves.
void TextMemoDialog::showStatus(const Reply& reply) {
  link().showHartStatus(reply.byte(hart::kReplyStatus1Offset),
                        reply.byte(hart::kReplyStatus2Offset));
}

}  // namespace kvtx

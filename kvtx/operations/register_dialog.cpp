/*
 * Runs the single request that the register dialogs send, from opening the port to showing the
 * reply. A derived dialog checks its edits and passes a row to sendRequest, which stores the data
 * and starts the exchange; the reply returns through the virtual showReply. Either outcome ends
 * the sequence, so a missing reply is reported once and not repeated.
 */
#include "kvtx/operations/register_dialog.h"

#include "kvtx/operations/register_values.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

using namespace resources::registers_id;

constexpr int kSendDelay = 50;
constexpr int kTurnDelay = 30;
constexpr int kReplyWait = 1000;
constexpr std::string_view kBadAddress = "Błędny adres";

}  // namespace

RegisterDialog::RegisterDialog(int templateId, w16::Window* owner, LinkContext& link)
    : TransmitterDialog(templateId, {0, 0}, owner, link), exchange_(addExchange(requests())) {
  setCommErrorForm(CommErrorForm::MessageBoxes);
  setClosing({.closingByte = ClosingByte::None, .receiveRts = false});
}

std::vector<ExchangeRequest> RegisterDialog::requests() {
  // The list is built in the constructor, before there are any values, so the data is fetched
  // through `this` and not copied here. The row is filled in by sendRequest for the same reason.
  return {{.data = [this] { return data_; },
           .fill = BufferFill::None,
           .afterSend = Interval::of(kTurnDelay),
           .afterTurnaround = Interval::of(kReplyWait),
           .drain = true,
           .onReply =
               [this](const Reply& reply) {
                 showReply(reply.bytes, reply.count);
                 return endSequence();
               },
           .onMissing =
               [](const Reply&) {
                 w16::frameworkMessageBox(resources::text::kNoReply);
                 return endSequence();
               }}};
}

bool RegisterDialog::onInitDialog() {
  if (!portInUse() && openPort()) {
    link().frameBuffer().fill(0xFF);
    link().setLineDirection(LineTurn::Receive);
  }
  setItemInt(kAddress, link().settings().pollingAddress);
  return true;
}

void RegisterDialog::onCommand(int id, int notify) {
  if (id == kAddress && notify == w16::EN_KILLFOCUS) {
    takePollingAddress(kAddress);
    return;
  }
  TransmitterDialog::onCommand(id, notify);
}

std::optional<std::uint16_t> RegisterDialog::takeAddress(int id) {
  const auto address = registerAddress(itemText(id));
  if (!address) badAddress();
  return address;
}

void RegisterDialog::badAddress() { w16::frameworkMessageBox(kBadAddress); }

void RegisterDialog::sendRequest(RequestRow row, std::vector<std::uint8_t> data) {
  // A press during a running exchange is ignored; going on would replace data_ and the row under
  // it.
  if (exchange_.running()) return;
  // The edit may still have the focus, with no EN_KILLFOCUS sent yet, so the address is taken
  // again before sending.
  takePollingAddress(kAddress);
  data_ = std::move(data);
  exchange_.setRow(0, row);
  setItemText(kResult, "");
  exchange_.goTo(0, kSendDelay);
}

}  // namespace kvtx

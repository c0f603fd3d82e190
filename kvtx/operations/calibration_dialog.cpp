/*
 * Moves numbers between the dialog's edits and the floats a derived dialog has bound, and runs the
 * primary value read on a timer of its own. The calibration sequence calls takeFieldsOrWaitAt()
 * before it sends, so a bad number holds it at that request. The read is a separate one-request
 * exchange that ends whether or not a reply comes.
 */
#include "kvtx/operations/calibration_dialog.h"

#include <algorithm>

#include "kvtx/operations/calibration_requests.h"
#include "resources/kvtx/kvtx_texts.h"

namespace kvtx {
namespace {

constexpr std::string_view kReadingPrimary = "Odczyt PV";

}  // namespace

CalibrationDialog::CalibrationDialog(int templateId, ExchangeLines lines,
                                     PrimaryValueLayout primary, w16::Window* owner,
                                     LinkContext& link)
    : TransmitterDialog(templateId, lines, owner, link),
      statusLine_(lines.status),
      primary_(primary),
      primaryRead_(addExchange(primaryValueRequests(), {.timerId = kPrimaryValueTimer,
                                                        .killsTimerOnTick = primary.timerKilled})) {
}

// Keeps the address only, so the bound float must stay in place as long as the dialog uses its
// fields.
void CalibrationDialog::bindFloat(int id, float& value) { fields_.emplace_back(id, &value); }

// Goes from members to edits: a number typed but not yet taken is replaced by the member's value.
void CalibrationDialog::showFields() {
  for (const auto& [id, value] : fields_) setItemFloat(id, *value);
  setItemText(primary_.edit, primaryText_);
}

bool CalibrationDialog::takeFields() {
  for (const auto& [id, value] : fields_) {
    const std::optional<float> taken = validateFloat(id);
    if (!taken) return false;
    *value = *taken;
  }
  return true;
}

std::optional<Outcome> CalibrationDialog::takeFieldsOrWaitAt(int request) {
  // Checked before anything is stored, because takeFields() brings up its message box at the first
  // bad field, too late to stop the timer.
  const bool allNumbers = std::all_of(fields_.begin(), fields_.end(), [this](const auto& field) {
    return itemFloat(field.first).has_value();
  });
  if (allNumbers) {
    (void)takeFields();
    return std::nullopt;
  }
  // No tick may come while the message box is up: the step would ask again, box over box.
  killTimer(kSequenceTimer);
  (void)takeFields();
  return pauseAt(request);
}

std::vector<ExchangeRequest> CalibrationDialog::primaryValueRequests() {
  return {{.row = calibration::kPrimaryValueRow,
           .status = kReadingPrimary,
           .fill = BufferFill::Whole,
           .onReply =
               [this](const Reply& reply) {
                 primaryText_ = calibration::primaryValueText(reply);
                 showFields();
                 return endSequence(" ");
               },
           .onMissing =
               [this](const Reply&) {
                 // primaryText_ still holds the blank from readPrimaryValue(), so a missing reply
                 // leaves that in the edit.
                 showFields();
                 return endSequence(" ");
               }}};
}

void CalibrationDialog::readPrimaryValue() {
  killTimer(kPrimaryValueTimer);
  if (!openPort()) {
    setItemText(statusLine_, resources::text::kOpenFailure);
    return;
  }
  // Wipes the previous reply, so that its bytes cannot pass for this one's.
  link().frameBuffer().fill(0xFF);
  primaryText_ = std::string(primary_.blank);
  showFields();
  primaryRead_.sendNow(0);
}

}  // namespace kvtx

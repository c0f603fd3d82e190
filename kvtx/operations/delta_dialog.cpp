/*
 * Shows the DELTA value, checks the edited number and stores it both for the running program and
 * in the settings, once command() has checked the access.
 */
#include "kvtx/operations/delta_dialog.h"

#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/kvtx_view.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {

namespace ids = resources::delta_id;

constexpr long kHighest = 200;

DeltaDialog::DeltaDialog(w16::Window* owner) : w16::Dialog(resources::dialog_id::kDelta, owner) {}

void DeltaDialog::command(w16::Window& owner) {
  if (!accessDecision().serviceCode) {
    w16::messageBox("Dostęp zabroniony", "", w16::MB_OK, &owner);
    return;
  }
  DeltaDialog dialog(&owner);
  dialog.runModal();
}

bool DeltaDialog::onInitDialog() {
  setItemInt(ids::kValue, deltaValue());
  return true;
}

void DeltaDialog::onOK() {
  // The framework's range check keeps the dialog open for anything but 0 ... 200.
  const std::optional<long> value = validateInt(ids::kValue, 0, kHighest);
  if (!value) return;
  // The running value is set first and holds even if the write to the profile fails, since that
  // result is dropped. At most 200, the number fits the cast.
  deltaValue() = static_cast<std::int16_t>(*value);
  (void)settings::write(settings::kDelta, static_cast<int>(*value));
  endDialog(w16::IDOK);
}

}  // namespace kvtx

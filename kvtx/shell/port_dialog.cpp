/*
 * Lets the user pick a serial port from a combo box whose item positions are the port indexes.
 * selectCurrentPort copies the index from the settings to the combo and remembers it in
 * shownPortIndex_; onPaint compares against that copy to notice a change from outside. The
 * settings are written in onOK alone, so cancelling needs no undo.
 */
#include "kvtx/shell/port_dialog.h"

#include <string>

#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"

namespace kvtx {

namespace {

using resources::port_id::kCombo;

constexpr std::string_view kItems[kPortCount] = {
    "com1 :", "com2 :", "com3 :", "com4 :", "com5:",  "com6:",
    "com7:",  "com8:",  "com9:",  "com10:", "com11:", "com12:"};

}  // namespace

std::span<const std::string_view> portComboItems() { return kItems; }

int portComboSelection(int portIndex) {
  return portIndex >= 0 && portIndex < kPortCount ? portIndex : -1;
}

std::int16_t portIndexFromSelection(int selection) {
  // Selection 11 gives index 11 (com12); 12 or a negative number gives -1.
  return static_cast<std::int16_t>(selection >= 0 && selection < kPortCount ? selection : -1);
}

PortDialog::PortDialog(w16::Window* owner, LinkSettings& settings)
    : w16::Dialog(resources::dialog_id::kPort, owner), settings_(settings) {}

bool PortDialog::onInitDialog() {
  if (w16::Control* combo = item(kCombo)) {
    for (std::string_view text : kItems) combo->addString(text);
  }
  // Comes after the items are added, because a selection needs an existing item.
  selectCurrentPort();
  return true;
}

void PortDialog::onPaint() {
  // A screen repaints far more often than the user confirms: only a changed port index moves the
  // combo, so the pending choice survives every repaint.
  if (settings_.portIndex != shownPortIndex_) selectCurrentPort();
  w16::Dialog::onPaint();
}

void PortDialog::selectCurrentPort() {
  // Remembered even if the combo is missing, so that onPaint does not repeat the attempt at each
  // repaint.
  shownPortIndex_ = settings_.portIndex;
  if (w16::Control* combo = item(kCombo))
    combo->setCurrentSelection(portComboSelection(settings_.portIndex));
}

void PortDialog::onOK() {
  const w16::Control* combo = item(kCombo);
  // A missing combo counts as no selection and stores -1.
  settings_.portIndex = portIndexFromSelection(combo != nullptr ? combo->currentSelection() : -1);
  endDialog(w16::IDOK);
}

}  // namespace kvtx

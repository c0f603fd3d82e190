/*
 * Offers the twelve serial ports in a combo box and keeps the chosen index in the shared link
 * settings. The dialog reads and writes linkSettings().portIndex directly; choosePort wraps it and
 * carries the index to the profile after OK. Cancelling leaves both as they were.
 */
#include "kvtx/shell/port_selection_dialog.h"

#include "kvtx/link/link_settings.h"
#include "kvtx/shell/kvtx_settings.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"

namespace kvtx {
namespace {

constexpr int kPortDialogId = 107;
constexpr int kPortCombo = 148;

// Item i is port index i.
constexpr std::string_view kPortItems[] = {"com1 :", "com2 :", "com3 :", "com4 :", "com5:", "com6:",
                                           "com7:",  "com8:",  "com9:",  "com10:", "com11:", "com12:"};

// An index outside 0 to 11 becomes -1, which leaves the combo without a selection.
int selectionOf(int portIndex) { return portIndex >= 0 && portIndex < kPortCount ? portIndex : -1; }

}  // namespace

PortSelectionDialog::PortSelectionDialog(w16::Window* owner) : w16::Dialog(kPortDialogId, owner) {}

bool PortSelectionDialog::onInitDialog() {
  if (w16::Control* combo = item(kPortCombo)) {
    // The items go in first and in index order, since the selection below addresses them by
    // position.
    for (const std::string_view text : kPortItems) combo->addString(text);
    combo->setCurrentSelection(selectionOf(linkSettings().portIndex));
  }
  return true;
}

void PortSelectionDialog::onPaint() {
  // Every repaint shows the current port index.
  if (w16::Control* combo = item(kPortCombo))
    combo->setCurrentSelection(selectionOf(linkSettings().portIndex));
  w16::Dialog::onPaint();
}

void PortSelectionDialog::onOK() {
  const w16::Control* combo = item(kPortCombo);
  const int selection = combo ? combo->currentSelection() : -1;
  // The range is tested on the int before it is narrowed to 16 bits; no selection is stored as -1.
  linkSettings().portIndex = static_cast<std::int16_t>(selection >= 0 && selection < kPortCount ? selection : -1);
  endDialog(w16::IDOK);
}

// The dialog opens on the index that linkSettings() holds at the call. By the time runModal
// returns IDOK, onOK has already put the new one there for the write below.
bool choosePort(w16::Window& owner) {
  PortSelectionDialog dialog(&owner);
  if (dialog.runModal() != w16::IDOK) return false;
  (void)settings::write(settings::kPort, linkSettings().portIndex);
  return true;
}

}  // namespace kvtx

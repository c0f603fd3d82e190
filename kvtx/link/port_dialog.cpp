/*
 * Lets the user pick the serial port and stores the choice in the shared link settings. The dialog
 * is built from a template made in code; at initialisation the combo is filled and set from
 * linkSettings(), and OK writes the selection back. A list position and a port index are the same
 * number, 0 for the first item and -1 for none, so the order of the item texts must follow the
 * port numbers. Painting compares the setting with the index last shown, so a change made
 * elsewhere while the dialog is open still reaches the combo.
 */
#include "kvtx/link/port_dialog.h"

#include "kvtx/link/link_settings.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"

namespace kvtx {

namespace {

constexpr std::string_view kItems[kPortCount] = {
    "com1 :", "com2 :", "com3 :", "com4 :", "com5:",  "com6:",
    "com7:",  "com8:",  "com9:",  "com10:", "com11:", "com12:"};

}  // namespace

std::span<const std::string_view> portComboItems() { return kItems; }

int portComboSelection(int portIndex) {
  return portIndex >= 0 && portIndex < kPortCount ? portIndex : -1;
}

std::int16_t portIndexFromSelection(int selection) {
  return static_cast<std::int16_t>(selection >= 0 && selection < kPortCount ? selection : -1);
}

w16::DialogTemplate portDialogTemplate() {
  using w16::ControlClass;
  w16::DialogTemplate dialog;
  dialog.style = w16::WS_POPUP | w16::WS_VISIBLE | w16::WS_CAPTION | w16::WS_SYSMENU |
                 w16::DS_MODALFRAME | w16::DS_SETFONT;
  dialog.rect = {20, 20, 160, 76};
  dialog.caption = std::string(kPortDialogCaption);
  dialog.fontFace = "MS Sans Serif";
  dialog.fontSize = 8;
  const std::uint32_t child = w16::WS_CHILD | w16::WS_VISIBLE;
  dialog.items = {
      {ControlClass::Static, child, -1, {10, 8, 140, 8}, std::string(kPortDialogPrompt)},
      {ControlClass::ComboBox,
       child | w16::CBS_DROPDOWNLIST | w16::WS_VSCROLL | w16::WS_TABSTOP,
       kPortCombo,
       {10, 22, 80, 120},
       ""},
      {ControlClass::Button,
       child | w16::BS_DEFPUSHBUTTON | w16::WS_TABSTOP,
       w16::IDOK,
       {10, 54, 50, 14},
       "OK"},
      {ControlClass::Button,
       child | w16::BS_PUSHBUTTON | w16::WS_TABSTOP,
       w16::IDCANCEL,
       {100, 54, 50, 14},
       "Anuluj"},
  };
  return dialog;
}

PortDialog::PortDialog(w16::Window* owner) : w16::Dialog(portDialogTemplate(), owner) {}

bool PortDialog::onInitDialog() {
  if (w16::Control* combo = item(kPortCombo)) {
    for (std::string_view text : kItems) combo->addString(text);
  }
  selectCurrentPort();
  return true;
}

void PortDialog::onPaint() {
  // A screen repaints far more often than the user confirms: only a changed port index moves the
  // combo, so the pending choice survives every repaint.
  if (linkSettings().portIndex != shownPortIndex_) selectCurrentPort();
  w16::Dialog::onPaint();
}

void PortDialog::selectCurrentPort() {
  // The raw setting is remembered, not the limited selection. An index outside the list therefore
  // shows no choice once, and onPaint does not select again at each repaint.
  shownPortIndex_ = linkSettings().portIndex;
  if (w16::Control* combo = item(kPortCombo))
    combo->setCurrentSelection(portComboSelection(linkSettings().portIndex));
}

void PortDialog::onOK() {
  const w16::Control* combo = item(kPortCombo);
  // Without a combo or a selection -1 is stored, an index for which commDeviceName gives "COM2".
  linkSettings().portIndex =
      portIndexFromSelection(combo != nullptr ? combo->currentSelection() : -1);
  endDialog(w16::IDOK);
}

}  // namespace kvtx

/*
 * Shows the text of SETUP.DAT on a grey window and drives the installer from its message loop.
 * onInitDialog posts IDOK to the dialog itself, and onOK answers it by running the steps. A failed
 * step closes the dialog with its result; a started interpreter leaves it open until onCancel ends
 * it with 0.
 */
#include "setup/bootstrap_dialog.h"

#include "resources/setup/setup_resources.h"
#include "setup/display_text.h"
#include "setupsupport/window_position.h"
#include "w16/ui/constants.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/text_encoding.h"

namespace setup {

BootstrapDialog::BootstrapDialog(BootstrapInstaller& installer)
    : w16::Dialog(resources::kBootstrapDialog), installer_(installer) {}

bool BootstrapDialog::onInitDialog() {
  setupsupport::PositionWindow(*this, 3, 3);
  displayText_ = w16::ansiToUtf8(ReadDisplayText());
  shared_.emplace(*this);
  // The steps run from the message loop, once the window is there to be seen.
  postCommand(w16::IDOK, 0);
  return true;
}

void BootstrapDialog::onPaint() {
  w16::PaintDC paint(*this);
  w16::DC& dc = paint.dc();
  w16::RECT client = {0, 0, rect().width + 1, rect().height + 1};
  dc.FillSolidRect(client, w16::RGB(192, 192, 192));
  dc.SetBkMode(w16::BackgroundMode::Transparent);
  dc.DrawText(displayText_, client, w16::DT_SINGLELINE | w16::DT_VCENTER | w16::DT_CENTER);
}

void BootstrapDialog::onOK() {
  if (stepsRun_) return;
  // Set before Run, so a further IDOK during or after the steps returns above.
  stepsRun_ = true;
  outcome_ = installer_.Run();
  if (outcome_.result != kInterpreterRuns) endDialog(outcome_.result);
}

void BootstrapDialog::onCancel() { endDialog(0); }

void BootstrapDialog::onDestroy() {
  // Built on this dialog, so it goes before the base class handles the destruction.
  shared_.reset();
  w16::Dialog::onDestroy();
}

}  // namespace setup

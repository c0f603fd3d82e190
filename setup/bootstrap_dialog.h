#pragma once
// SETUP's one window, "Setup" (template 500): centred, grey, with the first line of SETUP.DAT in
// its middle. Once it is on the screen it runs the installation steps (a posted IDOK); when the
// interpreter has started, the window stays until the interpreter (or the Escape key) sends it
// IDCANCEL. Other programs of the root find it by its title. The steps run once: Enter (IDOK
// again) while the interpreter works starts no second one.

#include <optional>
#include <string>

#include "setup/bootstrap_installer.h"
#include "setupsupport/shared_window.h"
#include "w16/ui/dialog.h"

namespace setup {

class BootstrapDialog : public w16::Dialog {
 public:
  explicit BootstrapDialog(BootstrapInstaller& installer);

  // The outcome of the steps; the dialog's end code is its result (0 once the interpreter
  // closed the window).
  const BootstrapOutcome& outcome() const { return outcome_; }

 protected:
  bool onInitDialog() override;
  void onPaint() override;
  void onOK() override;
  void onCancel() override;
  void onDestroy() override;

 private:
  BootstrapInstaller& installer_;
  BootstrapOutcome outcome_;
  std::string displayText_;
  bool stepsRun_ = false;
  std::optional<setupsupport::SharedWindow> shared_;
};

}  // namespace setup

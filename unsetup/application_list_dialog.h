#pragma once
// Dialog 1101, "Instaforge De-Installer": the applications of UNSETUP.INI in a sorted list. De-
// Install ends it with the selected application (empty when none is selected); Cancel with none.

#include <optional>
#include <string>
#include <vector>

#include "w16/ui/dialog.h"

namespace unsetup {

class ApplicationListDialog : public w16::Dialog {
 public:
  explicit ApplicationListDialog(std::vector<std::string> applications);

  // Runs the dialog: the application to remove, or nothing when the user cancelled.
  std::optional<std::string> Choose();

 protected:
  bool onInitDialog() override;
  void onOK() override;

 private:
  std::vector<std::string> applications_;  // ANSI, as UNSETUP.INI holds them
  std::string chosen_;
};

}  // namespace unsetup

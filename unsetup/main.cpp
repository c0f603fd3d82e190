// UNSETUP: removes an installed application by running the interpreter on the de-install
// script that the installation recorded in UNSETUP.INI. The command line is the application's
// name; without one the user chooses it from the applications of UNSETUP.INI. The exit status
// is 0 when the application was removed (or the user cancelled the choice), 1 when a check
// failed, 2 when the de-install script ended without completing the removal.

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "resources/unsetup/unsetup_resources.h"
#include "setupsupport/environment_info.h"
#include "setupsupport/files.h"
#include "setupsupport/message_box.h"
#include "setupsupport/profile_access.h"
#include "setupsupport/string_table.h"
#include "unsetup/application_list_dialog.h"
#include "unsetup/application_listing.h"
#include "unsetup/deinstaller.h"
#include "w16/core/clock.h"
#include "w16/core/process.h"
#include "w16/ui/color.h"
#include "w16/ui/dialog.h"
#include "w16/ui/display.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/resources.h"

namespace {

constexpr const char* kNoDisplay =
    "unsetup: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so its\n"
    "windows cannot be shown. Start it on a desktop, or run it headless:\n"
    "\n"
    "  W16_UI=headless W16_UI_SCRIPT_SCRX16=answers.ui unsetup \"KVTX WIN\"\n"
    "      (docs/headless.md, docs/distribution-disk.md)\n";

int removeApplication(const std::string& application) {
  const auto outcome = unsetup::Deinstaller().Remove(application);
  if (const auto* failure = std::get_if<unsetup::DeinstallFailure>(&outcome)) {
    setupsupport::ShowMessage(failure->message, 0, failure->first, failure->second);
    return 1;
  }
  return std::get<unsetup::DeinstallResult>(outcome) == unsetup::DeinstallResult::Removed ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (w16::displayMissing()) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  unsetup::resources::RegisterResources();
  setupsupport::SetStringTable([](unsigned id) { return w16::loadString(static_cast<int>(id)); });
  w16::registerThisProgram();
  if (w16::qt::installQtView()) w16::setClock(std::make_unique<w16::RealClock>());

  w16::Dialog::setColors(w16::rgb(192, 192, 192), w16::rgb(0, 0, 0));
  if (setupsupport::ReadProgramProfileInt("Application", "3dControls", 1) != 0)
    setupsupport::Load3D();

  std::string application = w16::commandLineFromArguments(argc, argv);
  int status = 0;
  if (application.empty()) {
    const std::string profile =
        setupsupport::AppendBackslash(setupsupport::WindowsDirectory()) + unsetup::kUnsetupProfile;
    unsetup::ApplicationListDialog dialog(unsetup::ReadApplicationListing(profile));
    if (const auto chosen = dialog.Choose()) status = removeApplication(*chosen);
  } else {
    status = removeApplication(application);
  }
  setupsupport::Unload3D();
  return status;
}

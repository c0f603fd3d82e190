// REGSVR: registers or unregisters a self-registering module on the w16 root (see
// docs/installer-desktop.md). "regsvr --install" makes it the REGSVR of the root.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "tools/regsvr/self_registration.h"
#include "w16/core/clock.h"
#include "w16/ui/constants.h"
#include "w16/ui/display.h"
#include "w16/ui/message_box.h"
#include "w16/ui/qt/qt_view.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--install") {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto installed = regsvr::installOnRoot(error ? std::filesystem::path(argv[0]) : self);
    if (!installed) {
      std::fprintf(stderr, "regsvr: %s\n", installed.error().c_str());
      return 1;
    }
    return 0;
  }
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  const auto request = regsvr::parseCommandLine(words);
  // A box where a user can see it; without a display the text goes to standard error.
  const auto tell = [](const std::string& text, unsigned icon) {
    if (w16::displayMissing()) {
      std::fprintf(stderr, "regsvr: %s\n", text.c_str());
      return;
    }
    if (w16::qt::installQtView()) w16::setClock(std::make_unique<w16::RealClock>());
    w16::messageBox(text, "RegSvr", w16::MB_OK | icon);
  };
  if (!request) {
    tell(request.error(), w16::MB_ICONEXCLAMATION);
    return 1;
  }
  const regsvr::Outcome outcome = regsvr::carryOut(*request);
  const int status = regsvr::exitStatus(outcome);
  if (!request->silent)
    tell(regsvr::message(outcome, request->file),
         status == 0 ? w16::MB_ICONINFORMATION : w16::MB_ICONEXCLAMATION);
  return status;
}

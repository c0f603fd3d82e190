#include "w16/ui/qt/application.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>

namespace w16::qt {

QApplication& ensureApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  const auto isSet = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  const char* ui = std::getenv("W16_UI");
  const bool headless = ui != nullptr && std::strcmp(ui, "headless") == 0;
  const bool display = isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
  // Without a display Qt would abort the process; painting offscreen still works.
  if (!isSet("QT_QPA_PLATFORM") && (headless || !display)) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "w16";
  static char* argv[] = {name, nullptr};
  // Kept for the whole process and never destroyed: widgets of the model may live until exit.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace w16::qt

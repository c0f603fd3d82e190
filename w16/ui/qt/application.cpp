#include "w16/ui/qt/application.h"

#include <errno.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "w16/ui/qt/win31_style.h"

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
  // The program's own name (kvtx, scrx16, ...): the window class and application name a task bar
  // groups the windows by.
  static int argc = 1;
  static char* argv[] = {program_invocation_short_name, nullptr};
  // Kept for the whole process and never destroyed: widgets of the model may live until exit.
  static QApplication* application = new QApplication(argc, argv);
  // Qt takes the user's locale for the C library too; the programs write and read numbers with
  // a decimal point whatever the locale ("25.0 °C", not "25,0"), as their C runtime always did.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QString::fromLocal8Bit(program_invocation_short_name));
  installWin31Look();
  return *application;
}

}  // namespace w16::qt

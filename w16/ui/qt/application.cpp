#include "w16/ui/qt/application.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>

namespace w16::qt {

QApplication& ensureApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  const char* ui = std::getenv("W16_UI");
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (ui != nullptr && std::strcmp(ui, "headless") == 0 && (platform == nullptr || *platform == 0))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "w16";
  static char* argv[] = {name, nullptr};
  // Kept for the whole process and never destroyed: widgets of the model may live until exit.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace w16::qt

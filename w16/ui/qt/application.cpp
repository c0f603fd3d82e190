#include "w16/ui/qt/application.h"

#include <QApplication>
#include <QPalette>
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
  static const bool grayText = [] {
    // Disabled labels in the system's gray text (128, 128, 128), as Windows draws them: Qt's own
    // disabled text is nearly the light grey of the dialogs, so a disabled radio button or
    // check box showed no label at all.
    QPalette palette = QApplication::palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    QApplication::setPalette(palette);
    return true;
  }();
  (void)grayText;
  return *application;
}

}  // namespace w16::qt

/*
 * Finds the Qt widget behind a model window, grabs its painting into an image and writes that as
 * PNG, reporting failures as a Status.
 */
#include "w16/ui/qt/screenshot.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "w16/ui/qt/qt_view.h"
#include "w16/ui/ui.h"

namespace w16::qt {

Status savePng(const QImage& image, const std::filesystem::path& file) {
  if (image.isNull()) return Error{"nothing to save"};
  // The format is named, so the file is a PNG whatever its extension.
  if (!image.save(QString::fromStdString(file.string()), "PNG"))
    return Error{"cannot write " + file.string()};
  return success();
}

Status saveWidgetPng(QWidget& widget, const std::filesystem::path& file) {
  // A widget not yet created may lack its final style and font; polishing applies them before the
  // grab.
  if (!widget.testAttribute(Qt::WA_WState_Created)) widget.ensurePolished();
  return savePng(widget.grab().toImage(), file);
}

QImage windowImage(const Window& window) {
  // Under another view, as in a headless run, the cast gives null and the caller gets a null
  // image, which savePng refuses.
  auto* view = dynamic_cast<QtView*>(&ui::view());
  QWidget* widget = view != nullptr ? view->widgetFor(window) : nullptr;
  if (widget == nullptr) return {};
  if (!widget->testAttribute(Qt::WA_WState_Created)) widget->ensurePolished();
  return widget->grab().toImage();
}

Status saveWindowPng(const Window& window, const std::filesystem::path& file) {
  auto* view = dynamic_cast<QtView*>(&ui::view());
  QWidget* widget = view != nullptr ? view->widgetFor(window) : nullptr;
  // Checked here so that the error differs from savePng's for an empty image.
  if (widget == nullptr) return Error{"the window is not shown by the Qt view"};
  return saveWidgetPng(*widget, file);
}

}  // namespace w16::qt

#pragma once
// Pictures of what is painted: images to PNG files (tests and the pictures of the docs).

#include <filesystem>

#include "w16/core/result.h"

class QImage;
class QWidget;

namespace w16 {
class Window;
}

namespace w16::qt {

Status savePng(const QImage& image, const std::filesystem::path& file);
// The picture of a window of the model as the Qt view shows it (null when it shows none).
QImage windowImage(const Window& window);
// Renders the widget and its children as they would appear on screen (also offscreen).
Status saveWidgetPng(QWidget& widget, const std::filesystem::path& file);
// Renders a window of the model as the Qt view shows it; fails when the Qt view is not the
// run's view or does not show the window.
Status saveWindowPng(const Window& window, const std::filesystem::path& file);

}  // namespace w16::qt

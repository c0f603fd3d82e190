#pragma once
// The Qt application object of the process, made on first need. Headless runs (W16_UI=headless)
// without a QT_QPA_PLATFORM of their own use the offscreen platform, so that painting,
// printing and screenshots work without a display.

class QApplication;

namespace w16::qt {

QApplication& ensureApplication();

}  // namespace w16::qt

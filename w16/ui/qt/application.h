#pragma once
// The Qt application object of the process, made on first need. Headless runs (W16_UI=headless)
// and runs without a display use the offscreen platform unless QT_QPA_PLATFORM names another,
// so that painting, printing and screenshots work anywhere.

class QApplication;

namespace w16::qt {

QApplication& ensureApplication();

}  // namespace w16::qt

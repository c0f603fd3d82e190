// The sample frame as a program: `sample_frame [picture.png]` shows the frame (or, with a file
// name, renders it offscreen to that PNG and ends). W16_UI=headless runs it with a UI script.

#include <cstdio>

#include "tests/samples/frame/sample_frame.h"
#include "w16/core/clock.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

int main(int argc, char** argv) {
  const bool picture = argc > 1;
  const bool onScreen = w16::qt::installQtView();
  if (onScreen && !picture) w16::setClock(std::make_unique<w16::RealClock>());
  sample::loadResources();
  sample::SampleFrame frame;
  if (!frame.create()) {
    std::fprintf(stderr, "sample_frame: the frame cannot be created\n");
    return 1;
  }
  w16::ui::setMainWindow(&frame);
  if (picture) {
    w16::pumpMessages();
    auto* view = dynamic_cast<w16::qt::QtView*>(&w16::ui::view());
    if (view == nullptr || view->widgetFor(frame) == nullptr) {
      std::fprintf(stderr, "sample_frame: pictures need the Qt view\n");
      return 1;
    }
    const auto saved = w16::qt::saveWidgetPng(*view->widgetFor(frame), argv[1]);
    if (!saved) {
      std::fprintf(stderr, "sample_frame: %s\n", saved.error().c_str());
      return 1;
    }
    return 0;
  }
  w16::waitUntil([&] { return !frame.isCreated(); });
  return 0;
}

#include "kvtx/trend/trend_display.h"

#include <algorithm>

#include "kvtx/operations/display_dialog.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/trend/trend_recorder.h"
#include "kvtx/trend/trend_window.h"
#include "resources/kvtx/kvtx_menu.h"
#include "w16/core/environment.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/ui.h"

namespace kvtx {

namespace {

constexpr int kGap = 8;

// To the right of the dialog and of the main window it stands over (which would otherwise
// cover the plots' corner), kept on the screen.
w16::Point besideOf(const w16::Window& dialog) {
  const w16::Rect& r = dialog.rect();
  const w16::ScreenSize screen = w16::screenSize();
  int right = r.right() + kGap;
  if (const w16::Window* main = w16::ui::mainWindow())
    if (main->rect().y < r.bottom() && main->rect().bottom() > r.y)
      right = std::max(right, main->rect().right() + kGap);
  const int x = right + TrendWindow::kWidth <= screen.width
                    ? right
                    : std::max(0, screen.width - TrendWindow::kWidth);
  return {x, std::max(0, r.y)};
}

}  // namespace

TrendRecorder& trendRecorder() {
  static TrendRecorder recorder;
  return recorder;
}

void registerTrendDisplay() {
  setDialogCommand(resources::menu_id::kDisplay, [](w16::Window& owner) {
    TrendWindow trend(trendRecorder());
    DisplayDialog dialog(&owner);
    dialog.setLiveValueObserver(&trendRecorder());
    // Once the dialog stands where it is shown, the trend goes beside it.
    w16::postTask(&dialog, [&] { trend.showAt(besideOf(dialog)); });
    dialog.runModal();
  });
}

}  // namespace kvtx

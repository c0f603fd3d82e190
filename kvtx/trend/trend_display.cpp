/*
 * Replaces the plain display command with one that also opens a trend window, both fed by a single
 * recorder that outlives them.
 */
#include "kvtx/trend/trend_display.h"

#include "kvtx/operations/display_dialog.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/shell/companion_place.h"
#include "kvtx/trend/trend_recorder.h"
#include "kvtx/trend/trend_window.h"
#include "resources/kvtx/kvtx_menu.h"
#include "w16/ui/message_loop.h"

namespace kvtx {

TrendRecorder& trendRecorder() {
  static TrendRecorder recorder;
  return recorder;
}

void registerTrendDisplay() {
  setDialogCommand(resources::menu_id::kDisplay, [](w16::Window& owner) {
    // Declared before the dialog, so it is destroyed after it; the posted task refers to both
    // locals and relies on runModal keeping them alive.
    TrendWindow trend(trendRecorder());
    DisplayDialog dialog(&owner);
    dialog.setLiveValueObserver(&trendRecorder());
    // Once the dialog stands where it is shown, the trend goes beside it.
    w16::postTask(&dialog,
                  [&] { trend.showAt(besideDialog(dialog, TrendWindow::kWidth), &dialog); });
    dialog.runModal();
  });
}

}  // namespace kvtx

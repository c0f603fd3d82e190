/*
 * Replaces the line monitor's command with one that runs the dialog modally and feeds a frame list
 * from the link's transfer observer.
 */
#include "kvtx/frames/line_monitor_frames.h"

#include "kvtx/frames/frame_list_window.h"
#include "kvtx/link/link_context.h"
#include "kvtx/operations/line_monitor_dialog.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/shell/companion_place.h"
#include "resources/kvtx/kvtx_menu.h"
#include "w16/ui/message_loop.h"

namespace kvtx {

void registerLineMonitorFrames() {
  setDialogCommand(resources::menu_id::kLineMonitor, [](w16::Window& owner) {
    FrameStream stream;
    FrameListWindow frames(stream);
    programLink().setTransferObserver(
        [&](const LineLogEntry& entry, std::span<const std::uint8_t> bytes) {
          stream.add(entry, bytes);
        });
    LineMonitorDialog dialog(&owner);
    // Posted beforehand because runModal() returns only when the dialog has ended.
    w16::postTask(&dialog,
                  [&] { frames.showAt(besideDialog(dialog, FrameListWindow::kWidth), &dialog); });
    dialog.runModal();
    // The observer holds references to this lambda's locals, so it is removed before they are
    // destroyed.
    programLink().setTransferObserver({});
  });
}

}  // namespace kvtx

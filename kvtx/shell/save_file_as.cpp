/*
 * Asks for a file name and writes the caller's text there, and supplies the offset that turns
 * clock times into local times. Cancelling is silent, while a failed write is reported in a box;
 * both return false.
 */
#include "kvtx/shell/save_file_as.h"

#include "w16/core/atomic_file.h"
#include "w16/core/clock.h"
#include "w16/core/dos_path.h"
#include "w16/core/local_time.h"
#include "w16/ui/commondialog.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {

namespace {

constexpr std::string_view kCannotWrite = "Nie można zapisać pliku.";

}  // namespace

bool saveFileAs(const SaveFileRequest& request, const std::function<std::string()>& contents) {
  w16::FileDialogRequest dialog;
  dialog.mode = w16::FileDialogMode::Save;
  dialog.filter = request.filter;
  dialog.defaultExtension = request.extension;
  dialog.fileName = request.fileName;
  dialog.owner = request.owner;
  const auto chosen = w16::GetSaveFileName(dialog);
  if (!chosen) return false;
  const auto host = w16::resolveDosPath(*chosen);
  // contents() is called last, when a name has been chosen and resolved, so a cancelled save does
  // not build the text.
  if (!host || !w16::replaceFileContents(*host, contents())) {
    w16::frameworkMessageBox(kCannotWrite, w16::MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// With local time 1,000,000 and the clock at 4,000 the result is 996,000; adding 4,000 gives the
// local time back.
std::int64_t localTimeOfClockStart() { return w16::localMilliseconds() - w16::clock().now(); }

}  // namespace kvtx

/*
 * Shows copy progress in a modeless dialog fed by the copy engine and the gauge commands. Creating
 * it through open runs onInitDialog, which readies gauge and labels; begin then sets the counting
 * mode the engine asks for.
 */
#include "scrx16/actions/copy_window.h"

#include "resources/scrx16/dialogs.h"
#include "scrx16/actions/dialog_placement.h"
#include "scrx16/actions/main_window.h"
#include "setupsupport/language.h"
#include "w16/ui/ui.h"

namespace scrx16 {

namespace ids = resources::control_id;
namespace text = setupsupport::language_text;

CopyWindow::CopyWindow(Interpreter& run, std::function<void()> onCancel)
    : w16::Dialog(resources::dialog_id::kCopy, w16::ui::mainWindow()),
      run_(run),
      onCancel_(std::move(onCancel)) {}

bool CopyWindow::open() { return createModeless(); }

bool CopyWindow::onInitDialog() {
  run_.state<DialogPlacement>().place(*this);
  gauge_.create(*this, ids::kGauge);
  gauge_.MoveOver(*this, ids::kGaugePlace);
  setItemText(ids::kSourceLabel, run_.host.languageText(text::kSourceFile));
  setItemText(ids::kTargetLabel, run_.host.languageText(text::kDestinationFile));
  setItemText(ids::kCancel, run_.host.languageText(text::kCancel));
  if (BackdropWindow* main = MainBackdrop(run_)) main->passFocusTo(this);
  return true;
}

void CopyWindow::takeFocus() { setFocus(ids::kCancel); }

void CopyWindow::onDestroy() {
  // Cleared so that the backdrop does not pass focus to a window that is going away.
  if (BackdropWindow* main = MainBackdrop(run_)) main->passFocusTo(nullptr);
  w16::Dialog::onDestroy();
}

void CopyWindow::begin(std::string_view caption, std::int32_t total) {
  setText(caption);
  // With 1, FCopyFile replaces this total by each file's length in bytes; with 5, it moves the
  // gauge by 1 after each completed file.
  perFile_ = total == 1;
  gauge_.SetTotal(total);
}

void CopyWindow::showFiles(std::string_view source, std::string_view target) {
  setItemText(ids::kSourceFile, source);
  setItemText(ids::kTargetFile, target);
}

void CopyWindow::showText(std::string_view text) { setItemText(ids::kCopyText, text); }

// Only the callback runs here; the window stays up until its owner destroys it.
void CopyWindow::onCancel() {
  if (onCancel_) onCancel_();
}

}  // namespace scrx16

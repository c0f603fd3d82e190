/*
 * Shows the application names in a sorted list and hands back the one selected. The names stay in
 * applications_ as they came; the list gets UTF-8 copies, and each entry's item data leads back to
 * its name. onOK stores the choice before it ends the dialog, and Choose reads it once runModal
 * returns.
 */
#include "unsetup/application_list_dialog.h"

#include <utility>

#include "resources/unsetup/unsetup_resources.h"
#include "setupsupport/window_position.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/text_encoding.h"

namespace unsetup {

ApplicationListDialog::ApplicationListDialog(std::vector<std::string> applications)
    : w16::Dialog(resources::kSelectionDialog), applications_(std::move(applications)) {}

std::optional<std::string> ApplicationListDialog::Choose() {
  if (runModal() != w16::IDOK) return std::nullopt;
  return chosen_;
}

bool ApplicationListDialog::onInitDialog() {
  setupsupport::PositionWindow(*this, 3, 3);
  w16::Control* list = item(resources::kApplicationList);
  if (list == nullptr) return true;
  // The list sorts what it shows; each entry keeps the position of its name as the profile
  // holds it.
  for (std::size_t i = 0; i < applications_.size(); ++i) {
    // Sorting may put the entry elsewhere than i, so its data goes to the index addString returns.
    const int index = list->addString(w16::ansiToUtf8(applications_[i]));
    list->setItemData(index, static_cast<long>(i));
  }
  return true;
}

void ApplicationListDialog::onOK() {
  const w16::Control* list = item(resources::kApplicationList);
  // A choice from an earlier run must not remain when nothing is selected.
  chosen_.clear();
  if (list != nullptr && list->currentSelection() >= 0) {
    const long position = list->itemData(list->currentSelection());
    if (position >= 0 && static_cast<std::size_t>(position) < applications_.size())
      chosen_ = applications_[static_cast<std::size_t>(position)];
  }
  endDialog(w16::IDOK);
}

}  // namespace unsetup

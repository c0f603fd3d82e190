// Any bytes as a 16-bit in-memory dialog template: parsing stays in bounds; a template that
// parses writes back into bytes that parse as the same template; and the dialog it describes
// can be built, worked by the user and destroyed, whatever its styles, sizes and texts.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "w16/core/clock.h"
#include "w16/ui/constants.h"
#include "w16/ui/dialog.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/headless_view.h"
#include "w16/ui/ui.h"

namespace {

bool sameItems(const w16::DialogTemplate& a, const w16::DialogTemplate& b) {
  if (a.items.size() != b.items.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const w16::DialogItemTemplate& x = a.items[i];
    const w16::DialogItemTemplate& y = b.items[i];
    if (x.controlClass != y.controlClass || x.style != y.style || x.id != y.id ||
        x.rect != y.rect || x.text != y.text)
      return false;
  }
  return true;
}

// Each control once in turn, the way a user might; a click may end the dialog.
void workTheDialog(w16::Dialog& dialog) {
  for (const w16::DialogItemTemplate& item : dialog.dialogTemplate().items) {
    if (!dialog.isCreated()) return;
    if (w16::Control* control = dialog.item(item.id)) control->focusByUser();
    if (w16::Control* control = dialog.item(item.id)) control->type("12");
    if (w16::Control* control = dialog.item(item.id)) control->choose(0);
    if (w16::Control* control = dialog.item(item.id)) control->scroll(w16::SB_PAGEDOWN, 0);
    if (w16::Control* control = dialog.item(item.id)) control->click();
  }
  if (dialog.isCreated()) dialog.pressTab();
  if (dialog.isCreated()) dialog.pressEnter();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parsed = w16::parseDialogTemplate(std::span<const std::uint8_t>(data, size));
  if (!parsed) return 0;
  const auto bytes = w16::encodeDialogTemplate(*parsed);
  if (!bytes) std::abort();  // texts read from the code page always go back into it
  const auto again = w16::parseDialogTemplate(*bytes);
  if (!again) std::abort();
  const bool menuKept =
      parsed->menu.rfind('#', 0) == 0 ? again->menu.empty() : again->menu == parsed->menu;
  if (again->style != parsed->style || again->rect != parsed->rect ||
      again->caption != parsed->caption || again->fontFace != parsed->fontFace ||
      again->fontSize != parsed->fontSize || !menuKept || !sameItems(*parsed, *again))
    std::abort();

  static const bool ready = [] {
    w16::setClock(std::make_unique<w16::VirtualClock>());
    w16::ui::installView(std::make_unique<w16::HeadlessView>());
    return true;
  }();
  (void)ready;
  w16::Dialog dialog(*parsed);
  if (dialog.createModeless()) workTheDialog(dialog);
  dialog.destroy();
  return 0;
}

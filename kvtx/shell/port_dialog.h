#pragma once
// The port selection dialog (107, "Port szeregowy"): a drop list of COM1 ... COM12. The caller
// reads the port index from the profile before it runs and writes it back after OK; Anuluj
// changes nothing.

#include <cstdint>
#include <span>
#include <string_view>

#include "kvtx/link/link_settings.h"
#include "w16/ui/dialog.h"

namespace kvtx {

// "com1 :" ... "com4 :", "com5:" ... "com12:"; item i is port index i.
std::span<const std::string_view> portComboItems();

// The item the combo shows for a port index: the index itself, -1 (none) outside 0-11.
int portComboSelection(int portIndex);

// OK: the combo's current selection (-1 when none) becomes the port index.
std::int16_t portIndexFromSelection(int selection);

// Runs on settings.portIndex: OK stores the chosen item there and ends with IDOK. The combo
// shows the current port when the dialog opens and whenever the port index changes while it is
// open; a repaint never undoes the item the user has chosen but not yet confirmed.
class PortDialog final : public w16::Dialog {
 public:
  explicit PortDialog(w16::Window* owner = nullptr, LinkSettings& settings = linkSettings());

 protected:
  bool onInitDialog() override;
  void onPaint() override;
  void onOK() override;

 private:
  void selectCurrentPort();

  LinkSettings& settings_;
  int shownPortIndex_ = -1;  // the port index the combo was last set to
};

}  // namespace kvtx

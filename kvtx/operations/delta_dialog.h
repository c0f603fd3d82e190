#pragma once
// Dialog 127, "DELTA": the DELTA value the programming dialog sends, 0 ... 200, kept in
// KVTX.INI. Only the holder of the service code may open it.

#include "w16/ui/dialog.h"

namespace kvtx {

class DeltaDialog final : public w16::Dialog {
 public:
  explicit DeltaDialog(w16::Window* owner = nullptr);

  // The menu command "Ustaw DELTA": "Dostęp zabroniony" without the service code, else the
  // dialog; OK stores the value in the run and in the profile.
  static void command(w16::Window& owner);

 protected:
  bool onInitDialog() override;
  void onOK() override;
};

}  // namespace kvtx

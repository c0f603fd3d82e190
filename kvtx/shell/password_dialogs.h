#pragma once
// Dialog 116 ("Hasło"): the password typed at start. Dialog 117 ("Zmień hasło"): stores a new
// password for one level and switches password handling on or off for the next start.

#include "w16/ui/dialog.h"

namespace kvtx {

class PasswordEntryDialog final : public w16::Dialog {
 public:
  explicit PasswordEntryDialog(w16::Window* owner = nullptr);

 protected:
  bool onInitDialog() override;
  void onOK() override;
};

inline constexpr std::string_view kPasswordEntryError = "Błąd we wprowadzaniu hasła";

class PasswordChangeDialog final : public w16::Dialog {
 public:
  explicit PasswordChangeDialog(w16::Window* owner = nullptr);

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  void onDestroy() override;

 private:
  void save();
  int level_ = -1;  // 0 serwis, 1 kalibracja, 2 programowanie; -1 none selected
  // The check box as last seen (its control is gone by the time onDestroy runs).
  bool handlingChecked_ = false;
};

}  // namespace kvtx

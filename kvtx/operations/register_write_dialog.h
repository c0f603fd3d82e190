#pragma once
// Dialog 130, "Rejestry - zapis": writes the values typed ("0x12,5,010") into one register
// (function 6, or 116 into the EEPROM) or into four from the start (function 16, or 116), and
// shows what the echo says.

#include "kvtx/operations/register_dialog.h"
#include "resources/kvtx/kvtx_ids.h"

namespace kvtx {

class RegisterWriteDialog final : public RegisterDialog {
 public:
  explicit RegisterWriteDialog(w16::Window* owner = nullptr, LinkContext& link = programLink())
      : RegisterDialog(resources::dialog_id::kRegistersWrite, owner, link) {}

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  void showReply(std::span<const std::uint8_t> reply, std::size_t count) override;

 private:
  void showEnd();
  void write();
  bool fourRegisters() const;
};

}  // namespace kvtx

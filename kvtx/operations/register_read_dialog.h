#pragma once
// Dialog 129, "Rejestry - odczyt": reads registers start ... end (at most 33) with function 3
// and shows their low bytes in hexadecimal; "Float_to_int" adds the exponent-first float of
// the first four.

#include "kvtx/operations/register_dialog.h"
#include "resources/kvtx/kvtx_ids.h"

namespace kvtx {

class RegisterReadDialog final : public RegisterDialog {
 public:
  explicit RegisterReadDialog(w16::Window* owner = nullptr, LinkContext& link = programLink())
      : RegisterDialog(resources::dialog_id::kRegistersRead, owner, link) {}

 protected:
  void onCommand(int id, int notify) override;
  void showReply(std::span<const std::uint8_t> reply, std::size_t count) override;

 private:
  void read();
};

}  // namespace kvtx

#pragma once
// What the register dialogs 129 ("Rejestry - odczyt") and 130 ("Rejestry - zapis") share: the
// port opened at the start, the polling-address edit, one request of the registers the user
// chose (sent 50 ms after the button, the output queue drained, the line turned 30 ms later,
// the reply read a second after that), comm errors as message boxes, "Brak odpowiedzi" as a
// message box, and a closing of CloseComm alone. The line keeps the RS485 polarity of every
// other dialog: RTS low to send, high to receive.

#include <span>
#include <string>

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class RegisterDialog : public TransmitterDialog {
 protected:
  RegisterDialog(int templateId, w16::Window* owner, LinkContext& link);

  bool onInitDialog() override;
  void onCommand(int id, int notify) override;

  // Sends `row` 50 ms from now, with `data` (the register values), after the result text was
  // emptied.
  void sendRequest(RequestRow row, std::vector<std::uint8_t> data = {});
  // The accepted reply, for the result text.
  virtual void showReply(std::span<const std::uint8_t> reply, std::size_t count) = 0;
  // The start and end edits as register addresses; "Błędny adres" when they are none.
  std::optional<std::uint16_t> takeAddress(int id);
  static void badAddress();

 private:
  std::vector<ExchangeRequest> requests();

  std::vector<std::uint8_t> data_;
  ExchangeEngine& exchange_;
};

}  // namespace kvtx

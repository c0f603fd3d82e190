#pragma once
// Dialog 123, "Wyślij tekst": reads the transmitter's text memo when it opens (HART command 217)
// and writes an edited text of 1 to 24 characters back (command 212). HART frames in both
// modes; only RTS follows the mode.

#include <cstdint>
#include <string>
#include <vector>

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class TextMemoDialog final : public TransmitterDialog {
 public:
  static constexpr std::size_t kLongestText = 24;

  explicit TextMemoDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;

 private:
  std::vector<ExchangeRequest> requests();
  void send();
  // The status bytes of a reply, to the status panel (in both modes).
  void showStatus(const Reply& reply);

  std::vector<std::uint8_t> sending_;  // the text on its way, in the program's code page
  ExchangeEngine& memo_;
};

// The text of a command 217 or 212 reply: byte count - 2 characters from offset 12, no more
// than arrived before the checksum, up to the first zero byte, in the program's code page.
std::string memoTextOf(const Reply& reply);

}  // namespace kvtx

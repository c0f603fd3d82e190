#pragma once
// Dialog 106, "Wyślij instrukcje" (HartConsoleDialog): the user types the bytes of a HART frame
// after a template of six 0xFF; "Wyślij" appends the checksum, sends the frame once and shows
// the bytes that came back. The right half converts between a decimal number and the four
// bytes of a HartFloat, both ways. Nothing in a reply is interpreted but its two status bytes.

#include <cstddef>
#include <string>

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class HartConsoleDialog final : public TransmitterDialog {
 public:
  // The most bytes a frame of the console has before its checksum: FrameBuffer holds them and
  // the checksum after them.
  static constexpr std::size_t kLongestFrame = kFrameBufferSize - 1;
  // A reply is read up to this many bytes.
  static constexpr int kLongestReply = 50;

  explicit HartConsoleDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;

 private:
  std::vector<ExchangeRequest> steps();
  Outcome sendFrame();
  Outcome turnLine();
  Outcome takeReply();
  void takeTexts();
  void showTexts();
  void send();
  void filterInstruction();
  void toFloat();
  void toHart();

  std::string instruction_;  // edit 149
  std::string conversion_;   // edit 150
  bool sent_ = false;        // a frame went out: "Wyślij" waits for the edit to be entered again
  bool converted_ = false;   // a result is shown: entering edit 150 starts a new number
  std::size_t bytesToSend_ = 0;
  ExchangeEngine& console_;
};

}  // namespace kvtx

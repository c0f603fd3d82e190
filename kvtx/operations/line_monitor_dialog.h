#pragma once
// Dialog 125, "Monitor linii" (LineMonitorDialog): listens to the open line and appends every
// byte received to its text as hexadecimal ("0xff,0x06,00,"), with the count of each reading.
// While listening is stopped, typing into the text sends the last character typed, after six
// 0xFF, as a line test; listening then goes on. Both modes; RTS follows the mode.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class LineMonitorDialog final : public TransmitterDialog {
 public:
  // The monitor text never grows beyond this many characters (6,000 bytes or more): when it
  // would, the oldest bytes leave it, whole.
  static constexpr std::size_t kTextLimit = 30000;

  explicit LineMonitorDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

  // `text` with `bytes` appended as "%#2.2x," each ("0xff,", "0x06,", "00,"), then cut from the
  // front at a byte's boundary to at most `limit` characters.
  static std::string appendBytes(std::string text, std::span<const std::uint8_t> bytes,
                                 std::size_t limit = kTextLimit);

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;

 private:
  std::vector<ExchangeRequest> steps();
  Outcome sendLineTest();
  Outcome turnLine();
  Outcome listen();
  void lineTest();
  void startOrStop();
  void showFields();

  std::string monitor_;  // the monitor text of edit 130
  std::string status_;   // line 143
  ExchangeEngine& monitoring_;
};

}  // namespace kvtx

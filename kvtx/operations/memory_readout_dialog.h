#pragma once
// Dialog 110, "Odczyt RAM" / "Odczyt EEPROM": reads one page of transmitter memory into the
// MemoryDump. The request is the memory letter alone (after ten 0xFF in HART mode), the reply
// the raw page; both go straight through the port, outside the frame buffer and the line log.
// The dialog only shows the progress and closes itself when the page is in.

#include <cstddef>
#include <string>
#include <string_view>

#include "kvtx/operations/transmitter_dialog.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/shell/memory_dump.h"

namespace kvtx {

class MemoryReadoutDialog final : public TransmitterDialog {
 public:
  // The read-out waits this long for the page after turning the line round.
  static constexpr int kReplyWait = 2800;

  // Reads the page of `dump.letter` (MemoryDump::choose) into `dump`.
  explicit MemoryReadoutDialog(w16::Window* owner = nullptr, LinkContext& link = programLink(),
                               MemoryDump& dump = memoryDump());

  // The menu command of `letter` ("R" RAM 0, "S" RAM 1, "E" and "F" the EEPROM pages): nothing
  // while no port is chosen; otherwise the line log emptied, the letter and its marker set, the
  // dialog run, and the main window repainted with its panes, so the view shows the page.
  static DialogCommand command(char letter);

 protected:
  bool onInitDialog() override;

 private:
  std::vector<ExchangeRequest> steps();
  Outcome sendRequest();
  Outcome turnLine();
  Outcome takePage();
  Outcome finish();
  void appendProgress(std::string_view text);

  MemoryDump& dump_;
  std::size_t bytesToSend_ = 0;
  std::string progress_;
  ExchangeEngine& readout_;
};

}  // namespace kvtx

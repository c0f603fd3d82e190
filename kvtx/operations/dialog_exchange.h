#pragma once
// A transmitter dialog as the exchange engine sees it: the dialog's window timers and its two
// lines, the status line and the error line, given by control id; and what every dialog's
// engine shares (the comm-error texts of the access level, the polling-address edit).

#include <string_view>

#include "kvtx/link/exchange_engine.h"
#include "w16/ui/dialog.h"

namespace kvtx {

class DialogExchange final : public TimerHost, public ExchangeView {
 public:
  DialogExchange(w16::Dialog& dialog, int statusLineId, int errorLineId)
      : dialog_(dialog), statusLineId_(statusLineId), errorLineId_(errorLineId) {}

  void setTimer(int id, int milliseconds) override { dialog_.setTimer(id, milliseconds); }
  void killTimer(int id) override { dialog_.killTimer(id); }
  void setStatusLine(std::string_view text) override { dialog_.setItemText(statusLineId_, text); }
  void setErrorLine(std::string_view text) override { dialog_.setItemText(errorLineId_, text); }

 private:
  w16::Dialog& dialog_;
  int statusLineId_;
  int errorLineId_;
};

// The engine options of a transmitter dialog: comm errors named in full for the service code.
ExchangeOptions dialogExchangeOptions();

// The polling address typed into an edit: a value outside 0..127 (or no number) becomes 0 and
// is written back; it becomes the address of the link settings and of the configuration.
int takePollingAddress(w16::Dialog& dialog, int editId);

}  // namespace kvtx

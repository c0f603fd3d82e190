#pragma once
// The one base of every transmitter dialog. It owns the dialog's exchange engines (a step table
// on timer 1 and, where the dialog needs one, a second on timer 2), forwards the window timers
// to them, gives them the dialog's status and error lines and the comm-error texts of the
// access level, and closes the port by the dialog's closing rule when the dialog ends. A dialog
// class then holds only its requests, its decoding and its texts.
//
// See docs/transmitter-dialogs.md.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kvtx/link/exchange_engine.h"
#include "kvtx/link/link_context.h"
#include "w16/ui/dialog.h"

namespace kvtx {

// The comm-error line: the flag names with the service code, "Błąd komunikacji" without it.
enum class ServiceAccess { Without, WithServiceCode };
std::string commErrorText(std::uint16_t flags, ServiceAccess access);

// The controls a dialog's exchanges write into: the status line ("Czytanie danych", ...) and
// the error line (comm-error texts). kNoLine where the dialog has none: its GetCommError
// results are read and not shown.
inline constexpr int kNoLine = 0;
struct ExchangeLines {
  int status;
  int error;
};

// How the comm errors of a send or read step are shown: their text in the error line, or one
// message box per flag (the register dialogs).
enum class CommErrorForm { ErrorLine, MessageBoxes };

class TransmitterDialog : public w16::Dialog {
 public:
  ~TransmitterDialog() override;

  LinkContext& link() const { return link_; }
  // Whether one of the dialog's sequences runs (a batch run waits for the end of them).
  bool exchangesRunning() const;

 protected:
  TransmitterDialog(int templateId, ExchangeLines lines, w16::Window* owner,
                    LinkContext& link = programLink());

  // An exchange engine over `requests`: the ticks of its timer (options.timerId) go to it.
  // Made in the dialog's member initializers: ExchangeEngine& sequence_ = addExchange(...).
  ExchangeEngine& addExchange(std::vector<ExchangeRequest> requests, ExchangeOptions options = {});

  bool rs485() const { return link_.mode() == LinkMode::Rs485; }
  // Another dialog (or this one) holds the port: the port-open flag is set.
  bool portInUse() const { return link_.portOpen(); }
  // Opens the port of the settings unless it is open, and sets the port-open flag. False when
  // it will not open (the dialog shows its own text).
  bool openPort();

  // The closing sequence the dialog's end runs while the port is open (by default the whole
  // sequence: GetCommError, the closing byte, RTS to receive, CloseComm, the flag cleared).
  void setClosing(ClosingSteps steps) { closing_ = steps; }
  // The port was found in use: this dialog's end leaves it alone.
  void leavePortAlone() { leavePortAlone_ = true; }
  // The sequence closes the device itself (CloseComm) when it ends; the dialog's end then only
  // clears the port-open flag.
  void closeDeviceNow();

  void setCommErrorForm(CommErrorForm form) { commErrorForm_ = form; }

  // GetCommError, for a step of the dialog's own (an action): nonzero flags go to the error
  // line as the engines show them. Returns the flags.
  std::uint16_t reportCommErrors();

  // The dialog's timers and lines, for an exchange of its own beside the engines (the
  // recognition step of programming).
  TimerHost& timerHost() { return host_; }
  ExchangeView& exchangeView() { return host_; }

  // The polling address typed into `editId`: a value outside 0..127 (or no number) becomes 0
  // and is written back; it becomes the address of the link settings and of the configuration.
  int takePollingAddress(int editId);

  void onTimer(int id) override;
  void onDestroy() override;

 private:
  // What the engines see of the dialog: its timers and its two lines.
  class Host final : public TimerHost, public ExchangeView {
   public:
    Host(TransmitterDialog& dialog, ExchangeLines lines) : dialog_(dialog), lines_(lines) {}
    void setTimer(int id, int milliseconds) override;
    void killTimer(int id) override;
    void setStatusLine(std::string_view text) override;
    void setErrorLine(std::string_view text) override;
    void showCommErrors(std::uint16_t flags) override;

   private:
    TransmitterDialog& dialog_;
    ExchangeLines lines_;
  };

  LinkContext& link_;
  Host host_;
  std::vector<std::unique_ptr<ExchangeEngine>> engines_;
  ClosingSteps closing_;
  CommErrorForm commErrorForm_ = CommErrorForm::ErrorLine;
  bool leavePortAlone_ = false;
  bool deviceClosed_ = false;
};

}  // namespace kvtx

#pragma once
// The recognition step of the programming dialog, on timer 2: command 0 until a 25-byte reply
// arrives (at most five attempts, 200 ms apart), then the identification rule and the port
// closed again. The dialog gives its timers and its two lines (status 142, error 143) and
// decides what recognition and failure show.

#include <functional>
#include <string_view>

#include "kvtx/link/exchange_engine.h"
#include "kvtx/link/reply_rules.h"
#include "kvtx/shell/transmitter_model.h"

namespace kvtx {

inline constexpr std::string_view kRecognitionText = "Rozpoznawanie przetwornika";
inline constexpr std::string_view kRecognitionNotice = "Nastąpi rozpoznanie przetwornika";
inline constexpr std::string_view kRecognisedText = "Przetwornik rozpoznany";
inline constexpr std::string_view kNotFoundText =
    "Przetwornik nie został odnaleziony Sprawdź podłączenie przetwornika lub ustaw prąd powyzej "
    "6 mA i spróbuj ponownie";

class TransmitterRecognition {
 public:
  struct Callbacks {
    // The reply was identified (the port is closed again).
    std::function<void(const IdentificationResult&)> recognised;
    // The fifth attempt failed too: the dialog shows kNotFoundText and closes as cancelled.
    std::function<void()> notFound;
  };

  TransmitterRecognition(LinkContext& link, TimerHost& timers, ExchangeView& view,
                         Callbacks callbacks);

  // Opens the port unless it is open and starts timer 2 with 1000 ms. False, with "Błąd w
  // otwarciu portu" in the status line, when the port cannot be opened.
  bool start();
  void onTimer(int id);
  // The dialog ends: the timer is killed and a port still open for recognition is closed.
  void end();

  bool recognised() const { return recognised_; }
  int attempts() const { return attempts_.attempts(); }

 private:
  Outcome accepted(const Reply& reply);
  Outcome missing();

  LinkContext& link_;
  TimerHost& timers_;
  ExchangeView& view_;
  Callbacks callbacks_;
  AttemptCounter attempts_{kRecognitionAttempts};
  bool recognised_ = false;
  bool holdsPort_ = false;  // the port is open for recognition
  ExchangeEngine engine_;
};

}  // namespace kvtx

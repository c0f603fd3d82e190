#pragma once
// What the guided (111) and the service (134) calibration dialogs have in common: their float
// fields, shown and taken as the framework's data exchange does, and the primary-value read
// ("Odczytaj") on timer 2 beside the calibration's own sequence on timer 1.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

inline constexpr int kPrimaryValueTimer = 2;

class CalibrationDialog : public TransmitterDialog {
 protected:
  struct PrimaryValueLayout {
    int edit;                // the read-only edit the value goes into
    std::string_view blank;  // what it shows while the read runs
    int timerKilled;         // the timer each tick of the read kills first (0: none)
  };

  CalibrationDialog(int templateId, ExchangeLines lines, PrimaryValueLayout primary,
                    w16::Window* owner, LinkContext& link);

  // A float member shown in and taken from the edit `id` (in the order bound).
  void bindFloat(int id, float& value);
  // "Show the fields": every bound value and the primary value's text into its edit.
  void showFields();
  // "Take the fields": false, after the framework's "Please enter a number.", when one holds
  // no number; the members taken before it keep their new values, the rest their old ones.
  bool takeFields();
  // takeFields() in a send step of the sequence on timer 1: a field that is no number sends
  // nothing, and the sequence waits at `request` for the user.
  std::optional<Outcome> takeFieldsOrWaitAt(int request);
  // The options of the calibration's sequence: every tick of it first kills the read's timer.
  static ExchangeOptions sequenceOptions() { return {.killsTimerOnTick = kPrimaryValueTimer}; }

  // The "Odczytaj" button.
  void readPrimaryValue();

 private:
  std::vector<ExchangeRequest> primaryValueRequests();

  int statusLine_;
  PrimaryValueLayout primary_;
  std::string primaryText_;
  std::vector<std::pair<int, float*>> fields_;
  ExchangeEngine& primaryRead_;
};

}  // namespace kvtx

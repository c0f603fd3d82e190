#pragma once
// The trend window beside the live display (dialog 104): the process value, the output and the
// internal temperature over time, one plot each, from the trend recorder (the last hour), with
// "Eksport CSV...", "Wyczyść" and "Zamknij". It is shown while the live display runs.

#include "kvtx/shell/companion_window.h"
#include "kvtx/trend/trend_recorder.h"
#include "w16/ui/chart.h"

namespace kvtx {

namespace trend_id {
inline constexpr int kPrimaryPlot = 101;
inline constexpr int kOutputPlot = 102;
inline constexpr int kTemperaturePlot = 103;
}  // namespace trend_id

class TrendWindow final : public CompanionWindow {
 public:
  static constexpr int kWidth = 520;
  static constexpr int kHeight = 660;

  explicit TrendWindow(TrendRecorder& recorder);
  ~TrendWindow() override;

  // Creates the window (named "trend") with its top-left corner at `topLeft`, or moves it there.
  // Shows the window at `topLeft`, owned by `owner` (the dialog it stands beside).
  void showAt(w16::Point topLeft, w16::Window* owner = nullptr);
  // The plots again from the recorder.
  void refresh();

  const w16::Chart& plot(int id) const;

 protected:
  void layoutContent(w16::Rect area) override;
  void exportContent() override;
  void clearContent() override;

 private:
  TrendRecorder& recorder_;
  w16::Chart primary_;
  w16::Chart output_;
  w16::Chart temperature_;
};

}  // namespace kvtx

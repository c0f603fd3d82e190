// Timer accuracy on the real clock, in the Qt view as the programs run (offscreen unless a
// display is asked for): a window chains its timer through the steps of live-display cycles
// (send, turnaround 300 ms, read 500 ms, next request 100 ms, 1000 ms between cycles), setting
// the next interval from each handler as the exchange engine does. Each step's delay, from the
// setTimer call to the handler, is compared with its interval: never shorter, and how much
// longer.
//
//   build/default/bench/timers/timers_bench [cycles]      (default 3, some 3.6 s each)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "w16/core/clock.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/window.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<w16::Milliseconds> displayCycles(int cycles) {
  std::vector<w16::Milliseconds> steps;
  for (int cycle = 0; cycle < cycles; ++cycle)
    for (int request = 0; request < 3; ++request) {
      steps.push_back(300);
      steps.push_back(500);
      steps.push_back(request < 2 ? 100 : 1000);
    }
  return steps;
}

class Stepper : public w16::Window {
 public:
  explicit Stepper(std::vector<w16::Milliseconds> steps) : steps_(std::move(steps)) {}

  void start() { next(); }
  // Each step's delay less its interval, in microseconds.
  const std::vector<double>& lateness() const { return lateness_; }

 protected:
  void onTimer(int id) override {
    const auto now = Clock::now();
    lateness_.push_back(std::chrono::duration<double, std::micro>(now - setAt_).count() -
                        1000.0 * static_cast<double>(steps_[lateness_.size()]));
    if (lateness_.size() == steps_.size()) {
      killTimer(id);
      w16::postQuitMessage(0);
      return;
    }
    next();
  }

 private:
  void next() {
    setAt_ = Clock::now();
    setTimer(1, steps_[lateness_.size()]);
  }

  std::vector<w16::Milliseconds> steps_;
  std::vector<double> lateness_;
  Clock::time_point setAt_;
};

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!w16::qt::installQtView()) {
    std::fprintf(stderr, "timers_bench: the Qt view is needed (W16_UI=headless is set)\n");
    return 1;
  }
  w16::setClock(std::make_unique<w16::RealClock>());
  const std::vector<w16::Milliseconds> steps = displayCycles(cycles);
  Stepper window(steps);
  if (!window.create({"Timers", w16::WS_OVERLAPPED, {0, 0, 200, 100}, 0, "Timers"})) return 1;
  window.start();
  w16::runMessageLoop();

  const std::vector<double>& late = window.lateness();
  const auto [low, high] = std::minmax_element(late.begin(), late.end());
  double sum = 0;
  for (double value : late) sum += value;
  const long early = std::count_if(late.begin(), late.end(), [](double v) { return v < 0; });
  const long overOne = std::count_if(late.begin(), late.end(), [](double v) { return v > 1000; });
  const std::size_t perCycle = steps.size() / static_cast<std::size_t>(cycles);
  std::printf(
      "%zu steps in %d cycles: delay - interval min %.0f us, mean %.0f us, max %.0f us; "
      "%ld early, %ld more than 1 ms late; drift %.0f us per cycle of %zu steps\n",
      late.size(), cycles, *low, sum / static_cast<double>(late.size()), *high, early, overOne,
      sum / cycles, perCycle);
  window.destroy();
  return early == 0 ? 0 : 1;
}

#pragma once
// The exchange engine on the virtual clock, against the simulator on the virtual line: window
// timers the test delivers in time order, the dialog's lines, the status panel, a LinkContext
// of the test's own, and the transcript as timed events.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kvtx/link/exchange_engine.h"
#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_context.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/transcript.h"

namespace kvtx::testing {

// Window timers on the virtual clock: periodic, setting one again restarts it.
class FakeTimers final : public TimerHost {
 public:
  void setTimer(int id, int milliseconds) override {
    timers_[id] = {w16::clock().now() + milliseconds, milliseconds};
  }
  void killTimer(int id) override { timers_.erase(id); }
  bool active(int id) const { return timers_.contains(id); }
  bool idle() const { return timers_.empty(); }

  // Delivers ticks in time order until `deadline` or until no timer is left.
  template <class Tick>
  void runUntil(w16::Milliseconds deadline, Tick tick) {
    while (!timers_.empty()) {
      auto next = timers_.begin();
      for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->second.due < next->second.due) next = it;
      if (next->second.due > deadline) break;
      const int id = next->first;
      w16::clock().advanceTo(next->second.due);
      next->second.due += next->second.interval;
      tick(id);
    }
    w16::clock().advanceTo(deadline);
  }

 private:
  struct Timer {
    w16::Milliseconds due;
    int interval;
  };
  std::map<int, Timer> timers_;
};

class Lines final : public ExchangeView {
 public:
  void setStatusLine(std::string_view text) override { status.emplace_back(text); }
  void setErrorLine(std::string_view text) override { errors.emplace_back(text); }
  void showCommErrors(std::uint16_t flags) override { setErrorLine(commErrorFlagText(flags)); }
  std::vector<std::string> status;
  std::vector<std::string> errors;
};

// The status bytes of every HART read, as the panel gets them.
class Panel final : public StatusPanelTarget {
 public:
  void showStatusBytes(std::uint8_t status1, std::uint8_t status2) override {
    shown.emplace_back(status1, status2);
  }
  std::vector<std::pair<std::uint8_t, std::uint8_t>> shown;
};

struct Event {
  w16::Milliseconds at;
  std::string what;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::setClock(std::make_unique<w16::VirtualClock>());
    settings = LinkSettings{};
    settings.portIndex = 0;
    state.portOpen = false;
    events.clear();
    link.setStatusPanel(&panel);
    w16::transcript::setSink([this](std::string_view line) {
      events.push_back({std::stoll(std::string(line.substr(0, 8))), std::string(line.substr(9))});
    });
  }
  void TearDown() override {
    w16::transcript::setSink({});
    if (state.portOpen) link.closePort();
    engines.clear();
  }

  void useSimulator(txsim::SimulatorOptions options = {}) {
    line.reset();
    simulator = std::make_unique<txsim::Simulator>(std::move(options));
    line = std::make_unique<w16::VirtualSerialLine>("COM1", *simulator);
  }
  void usePeer(w16::VirtualSerialPeer& peer) {
    line.reset();
    line = std::make_unique<w16::VirtualSerialLine>("COM1", peer);
  }

  ExchangeEngine& engine(std::vector<ExchangeRequest> requests, ExchangeOptions options = {}) {
    engines.push_back(
        std::make_unique<ExchangeEngine>(link, timers, lines, std::move(requests), options));
    return *engines.back();
  }
  // Delivers the ticks of every engine's timer until `deadline`.
  void runUntil(w16::Milliseconds deadline) {
    timers.runUntil(deadline, [&](int id) {
      for (const auto& each : engines) each->onTimer(id);
    });
  }

  // A HART request of the status text "Czytanie danych".
  static ExchangeRequest hartRequest(hart::Command command,
                                     std::function<Outcome(const Reply&)> decode,
                                     std::function<Outcome(const Reply&)> missing) {
    return {.row = {command, std::nullopt},
            .status = "Czytanie danych",
            .onReply = std::move(decode),
            .onMissing = std::move(missing)};
  }

  // Time of the first event that starts with `prefix` at or after `from`; -1 when none.
  w16::Milliseconds timeOf(std::string_view prefix, w16::Milliseconds from = 0) const {
    for (const Event& event : events)
      if (event.at >= from && event.what.starts_with(prefix)) return event.at;
    return -1;
  }
  int countOf(std::string_view prefix) const {
    int count = 0;
    for (const Event& event : events) count += event.what.starts_with(prefix) ? 1 : 0;
    return count;
  }
  // The events that start with `prefix`, as "<time> <what>".
  std::vector<std::string> eventsOf(std::string_view prefix) const {
    std::vector<std::string> result;
    for (const Event& event : events)
      if (event.what.starts_with(prefix))
        result.push_back(std::to_string(event.at) + " " + event.what);
    return result;
  }

  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};
  FakeTimers timers;
  Lines lines;
  Panel panel;
  std::vector<Event> events;
  std::unique_ptr<txsim::Simulator> simulator;
  std::unique_ptr<w16::VirtualSerialLine> line;
  std::vector<std::unique_ptr<ExchangeEngine>> engines;
};

}  // namespace kvtx::testing

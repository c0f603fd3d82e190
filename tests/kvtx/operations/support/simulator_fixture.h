#pragma once
// The writing dialogs' tests on the common fixture: the run's records reset (configuration,
// model, y=f(x) table, DELTA as a profile without one gives it), a simulator at an address of
// the test's choice, the RS485 line, a dialog run modally under a UI script, and the parts of
// the transcript the tests look at.

#include <string>
#include <string_view>
#include <vector>

#include "kvtx/shell/kvtx_view.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "tests/kvtx/operations/support/operation_fixture.h"
#include "w16/ui/message_box.h"

namespace kvtx::testing {

class SimulatorTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    transmitterConfig() = TransmitterConfig{};
    transmitterModel() = TransmitterModel{};
    characteristicTable() = CharacteristicTable{};
    deltaValue() = 5;
    w16::setProgramTitle("KVTX WIN");
  }

  txsim::Simulator& useTransmitter(const char* model, txsim::Faults faults = {},
                                   std::uint8_t address = 0) {
    txsim::TransmitterSetup setup;
    setup.pollingAddress = address;
    return useSimulator(model, faults, setup);
  }
  // The link in RS485 mode at `baudIndex` (19200 bit/s by default), as the mode switch sets it.
  void useRs485(std::int16_t baudIndex = 3) {
    settings.mode = LinkMode::Rs485;
    settings.baudIndex = baudIndex;
    settings.turnaroundDelay = baudIndex < 4 ? rs485TurnaroundDelay(baudIndex) : 5;
  }

  template <class Dialog>
  int run(std::string_view script) {
    useScript(script);
    Dialog dialog(nullptr, link);
    return dialog.runModal();
  }

  // The transcript from the first line that contains `first`.
  std::string transcriptFrom(std::string_view first) const {
    std::string part;
    for (const std::string& line : lines)
      if (!part.empty() || line.find(first) != std::string::npos) part += line + "\n";
    return part;
  }
  // The texts of the message boxes shown, in order.
  std::vector<std::string> boxes() const {
    std::vector<std::string> texts;
    for (const std::string& line : linesOf({"msgbox show"})) {
      const std::size_t start = line.find('"') + 1;
      texts.push_back(line.substr(start, line.find('"', start) - start));
    }
    return texts;
  }
};

}  // namespace kvtx::testing

#pragma once
// A transmitter dialog against the simulator on the virtual line COM1, on the virtual clock,
// in a fresh machine root: the run's records reset, the simulator made by each test, a dialog
// run modally under a UI script, and the transcript at hand.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kvtx/link/link_context.h"
#include "kvtx/shell/kvtx_view.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/golden.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/ui/message_box.h"

namespace kvtx::testing {

class SimulatorTest : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(w16::ensureRoot().ok());
    resources::registerResources();
    settings.portIndex = 0;
    transmitterConfig() = TransmitterConfig{};
    transmitterModel() = TransmitterModel{};
    characteristicTable() = CharacteristicTable{};
    deltaValue() = 5;  // what the view reads from a profile without one
    w16::setProgramTitle("KVTX WIN");
  }
  void TearDown() override {
    line.reset();
    UiTest::TearDown();
  }

  // A simulated transmitter of `model` on COM1.
  txsim::Simulator& useTransmitter(std::string_view model, txsim::Faults faults = {},
                                   std::uint8_t address = 0) {
    txsim::SimulatorOptions options;
    options.transmitter.model = *txsim::findModel(model);
    options.transmitter.pollingAddress = address;
    options.faults = faults;
    line.reset();
    simulator = std::make_unique<txsim::Simulator>(options);
    line = std::make_unique<w16::VirtualSerialLine>("COM1", *simulator);
    return *simulator;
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
    std::vector<std::string> part;
    for (const std::string& line : lines)
      if (!part.empty() || line.find(first) != std::string::npos) part.push_back(line);
    return w16::testing::joinLines(part);
  }
  // The last text the transcript shows for `path` ("105/142").
  std::string finalText(std::string_view path) const {
    const std::string prefix = "text " + std::string(path) + " \"";
    std::string text;
    for (const std::string& line : lines)
      if (line.compare(9, prefix.size(), prefix) == 0)
        text = line.substr(9 + prefix.size(), line.size() - 10 - prefix.size());
    return text;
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
  // The bytes of the writes to the line, in order.
  std::vector<std::string> writes() const {
    std::vector<std::string> bytes;
    for (const std::string& line : linesOf({"serial COM1 write"}))
      bytes.push_back(line.substr(line.find("write ") + 6));
    return bytes;
  }

  w16::testing::TempRoot root;
  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};
  std::unique_ptr<txsim::Simulator> simulator;
  std::unique_ptr<w16::VirtualSerialLine> line;
};

}  // namespace kvtx::testing

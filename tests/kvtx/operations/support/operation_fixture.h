#pragma once
// A transmitter dialog on the virtual line and the virtual clock: a fresh root, the program's
// templates, a LinkContext of the test's own on COM1, the simulator (or a peer of the test)
// behind it, and the transcript in `lines`.

#include <memory>
#include <string>
#include <vector>

#include "kvtx/link/link_context.h"
#include "kvtx/shell/access_decision.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/golden_file.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"

namespace kvtx::testing {

class OperationTest : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(w16::ensureRoot().ok());
    resources::registerResources();
    settings.portIndex = 0;
    accessDecision() = AccessDecision{};
  }

  // The simulator of `model` with these faults, attached to COM1 until the next call.
  txsim::Simulator& useSimulator(const char* model = "KVTX-22", txsim::Faults faults = {},
                                 txsim::TransmitterSetup setup = {}) {
    line_.reset();
    txsim::SimulatorOptions options;
    options.transmitter = setup;
    options.transmitter.model = *txsim::findModel(model);
    options.faults = faults;
    simulator_ = std::make_unique<txsim::Simulator>(options);
    line_ = std::make_unique<w16::VirtualSerialLine>("COM1", *simulator_);
    return *simulator_;
  }
  void usePeer(w16::VirtualSerialPeer& peer) {
    line_.reset();
    line_ = std::make_unique<w16::VirtualSerialLine>("COM1", peer);
  }
  txsim::Simulator& simulator() { return *simulator_; }

  // The texts control `id` of dialog `dialog` was given, in order.
  std::vector<std::string> textsOf(int dialog, int id) const {
    const std::string prefix = "text " + std::to_string(dialog) + "/" + std::to_string(id) + " \"";
    std::vector<std::string> texts;
    for (const std::string& line : lines)
      if (line.compare(9, prefix.size(), prefix) == 0)
        texts.push_back(line.substr(9 + prefix.size(), line.size() - 10 - prefix.size()));
    return texts;
  }
  std::string lastTextOf(int dialog, int id) const {
    const auto texts = textsOf(dialog, id);
    return texts.empty() ? std::string() : texts.back();
  }
  // The bytes of every "serial COM1 write" line, in order.
  std::vector<std::string> writes() const {
    std::vector<std::string> result;
    for (const std::string& line : linesOf({"serial COM1 write "}))
      result.push_back(line.substr(9 + std::string_view("serial COM1 write ").size()));
    return result;
  }

  void expectGolden(const std::string& name) const { w16::testing::expectGoldenLines(name, lines); }

  w16::testing::TempRoot root;
  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};

 private:
  std::unique_ptr<txsim::Simulator> simulator_;
  std::unique_ptr<w16::VirtualSerialLine> line_;
};

}  // namespace kvtx::testing

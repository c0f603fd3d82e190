#pragma once
// A batch read-out in the process: a fresh root, the records of the run emptied, and the
// read-out dialog run by the batch on the program's link (the simulator the test attaches to
// COM1 answers).

#include <gtest/gtest.h>

#include "kvtx/batch/batch_session.h"
#include "kvtx/batch/readout_run.h"
#include "kvtx/link/link_context.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "tests/support/temp_root.h"
#include "tools/txsim/identity.h"
#include "tools/txsim/simulator.h"
#include "w16/core/root.h"

namespace kvtx::testing {

inline txsim::SimulatorOptions transmitterOf(std::string_view model) {
  txsim::SimulatorOptions options;
  options.transmitter.model = *txsim::findModel(model);
  return options;
}

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    transmitterConfig() = TransmitterConfig{};
    transmitterModel() = TransmitterModel{};
    linkState() = LinkState{};
  }
  ReadoutResult read(BatchOptions options, w16::Milliseconds timeout = 30000) {
    options.portIndex = 0;
    EXPECT_TRUE(prepareBatchLink(options));
    return runReadout(timeout);
  }
  w16::testing::TempRoot root;
};

}  // namespace kvtx::testing

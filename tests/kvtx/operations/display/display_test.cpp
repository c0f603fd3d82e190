// The live display against the simulator on the virtual line, on the virtual clock: the cycle
// and its intervals, the value texts, and what silence does to the fields.
#include "kvtx/operations/display_dialog.h"

#include <set>

#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "tests/kvtx/operations/support/operation_fixture.h"

namespace kvtx {
namespace {

class LiveDisplay : public testing::OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    transmitterConfig() = TransmitterConfig{};
    transmitterModel() = TransmitterModel{};
  }

  void run(const char* model, const char* script, txsim::Faults faults = {}) {
    useSimulator(model, faults);
    useScript(script);
    DisplayDialog dialog(nullptr, link);
    dialog.runModal();
  }

  // The transcript lines that set the text of `control` of the dialog.
  std::vector<std::string> textsOf(int control) const {
    const std::string prefix = "text 104/" + std::to_string(control) + " ";
    std::vector<std::string> result;
    for (const std::string& line : lines)
      if (line.compare(9, prefix.size(), prefix) == 0) result.push_back(line);
    return result;
  }

  // The times at which requests with this HART command went out.
  std::vector<long long> sendTimes(int command) const {
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "02 80 %02X 00", command);
    std::vector<long long> times;
    for (const std::string& line : lines)
      if (line.find("serial COM1 write") != std::string::npos &&
          line.find(bytes) != std::string::npos)
        times.push_back(std::stoll(line.substr(0, 8)));
    return times;
  }
};

TEST_F(LiveDisplay, Pt100OnAKvtx21CyclesPrimaryValueAndOutputEverySecond) {
  run("KVTX-21-R", "wait 9000\nclick 1\n");
  EXPECT_EQ(sendTimes(147), (std::vector<long long>{500}));
  EXPECT_EQ(sendTimes(0), (std::vector<long long>{1400}));
  // PV, output, then PV again 1000 ms after the output was read; no temperature.
  EXPECT_EQ(sendTimes(1), (std::vector<long long>{2300, 5000, 7700}));
  EXPECT_EQ(sendTimes(2), (std::vector<long long>{3200, 5900, 8600}));
  EXPECT_TRUE(sendTimes(202).empty());
  EXPECT_EQ(textsOf(101), (std::vector<std::string>{at(3100, "text 104/101 \"25.0 °C\"")}));
  EXPECT_EQ(textsOf(102), (std::vector<std::string>{at(4000, "text 104/102 \"8.000 mA\"")}));
  EXPECT_EQ(textsOf(106), (std::vector<std::string>{at(1300, "text 104/106 \"Pt 100\"")}));
  // A resistance-input model has no internal temperature: the field and its label go.
  EXPECT_EQ(linesOf({"show 104/103"}), (std::vector<std::string>{at(2200, "show 104/103 0")}));
  EXPECT_EQ(textsOf(133), (std::vector<std::string>{at(2200, "text 104/133 \" \"")}));
  // Closing the dialog closes the port.
  EXPECT_EQ(linesOf({"serial COM1 close"}),
            (std::vector<std::string>{at(9000, "serial COM1 close")}));
}

TEST_F(LiveDisplay, SilenceBlanksTheFieldsAfterThreeAndAsksAfterSix) {
  txsim::Faults faults;
  faults.ignoredCommands = {1, 2, 202};
  // A KVTX-22 reads its internal temperature, the step where the question is asked.
  run("KVTX-22", "answer IDOK\nwait 14000\nclick 1\n", faults);
  // Misses: PV 1, output 2, temperature 3, PV 4 (the fields blank), output 5, temperature 6,
  // PV 7, output 8, temperature 9 (above six: the question).
  const auto pv = sendTimes(1);
  ASSERT_GE(pv.size(), 4u);
  EXPECT_EQ(textsOf(101), (std::vector<std::string>{at(pv[1] + 800, "text 104/101 \" \"")}));
  EXPECT_EQ(textsOf(102), (std::vector<std::string>{at(pv[1] + 800, "text 104/102 \" mA\"")}));
  EXPECT_EQ(textsOf(103), (std::vector<std::string>{at(pv[1] + 800, "text 104/103 \" °C\"")}));
  const auto boxes = linesOf({"msgbox show"});
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find("Sprawdź połączenie z przetwornikiem"), std::string::npos) << boxes[0];
  const auto temperature = sendTimes(202);
  ASSERT_GE(temperature.size(), 3u);
  EXPECT_EQ(std::stoll(boxes[0].substr(0, 8)), temperature[2] + 800);
  // After the answer the polling goes on: PV again 1000 ms later.
  EXPECT_EQ(pv[3], temperature[2] + 800 + 1000);
}

TEST_F(LiveDisplay, StartDoesNothingWhileAnotherDialogHoldsThePort) {
  state.portOpen = true;
  run("KVTX-22", "click 143\nwait 3000\nclick 1\n");
  EXPECT_TRUE(linesOf({"serial COM1 open", "serial COM1 write"}).empty());
  EXPECT_EQ(textsOf(132),
            (std::vector<std::string>{at(0, "text 104/132 \"Inicjalizacja połączenia\"")}));
}

TEST_F(LiveDisplay, StopClosesThePortAndStartOpensItAgain) {
  run("KVTX-22",
      "wait 1000\nclick 143\nexpect 143 \"Start\"\nwait 2000\nclick 143\nwait 1000\nclick 1\n");
  EXPECT_EQ(linesOf({"serial COM1 open"}),
            (std::vector<std::string>{at(0, "serial COM1 open"), at(3000, "serial COM1 open")}));
  // Stop came between the send and the read: no read happened before the port closed.
  EXPECT_TRUE(linesOf({"serial COM1 read"}).empty() ||
              std::stoll(linesOf({"serial COM1 read"})[0].substr(0, 8)) > 3000);
}

// A line that flips bits: the fields only ever show the values a clean line gives.
TEST_F(LiveDisplay, ThroughBitErrorsOnlyTrueValuesAreShown) {
  auto shown = [&](int bitErrorsOneIn) {
    lines.clear();
    txsim::Faults faults;
    faults.bitErrorsOneIn = bitErrorsOneIn;
    run("KVTX-22", "wait 60000\nclick 1\n", faults);
    std::set<std::string> texts;
    for (const int id : {101, 102, 103, 105, 106, 109})
      for (const std::string& line : textsOf(id)) texts.insert(line.substr(9));
    return texts;
  };
  const auto clean = shown(0);
  EXPECT_EQ(shown(40), clean);
  EXPECT_GE(linesOf({"link COM1 reply refused"}).size(), 5u);
}

}  // namespace
}  // namespace kvtx

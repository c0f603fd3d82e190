#pragma once
// The calibration dialogs against the simulator on the virtual line, on the virtual clock,
// with the records set as the read-out of that transmitter leaves them, and whole transcripts
// compared with the golden files in golden/ (W16_UPDATE_GOLDEN=1 writes them instead).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_context.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/value_encoding.h"
#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/calibration_choice.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"

namespace kvtx::testing {

// The simulator behind a line that spoils the checksum of the first answer to one HART command:
// the transmitter acted on the request, the configurator hears no good answer.
class SpoilingPeer final : public w16::VirtualSerialPeer {
 public:
  SpoilingPeer(txsim::Simulator& inner, std::uint8_t command) : inner_(inner), command_(command) {}
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t sentAt,
                                        const w16::SerialLineSettings& line) override {
    std::vector<w16::SerialReply> replies = inner_.receive(bytes, sentAt, line);
    if (!spoilt_ && bytes.size() > hart::kRequestCommandOffset &&
        bytes[hart::kRequestCommandOffset] == command_ && !replies.empty()) {
      replies.front().bytes.back() ^= 0xFF;
      spoilt_ = true;
    }
    return replies;
  }
  void lineControl(bool rts, bool dtr) override { inner_.lineControl(rts, dtr); }

 private:
  txsim::Simulator& inner_;
  std::uint8_t command_;
  bool spoilt_ = false;
};

class CalibrationTest : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(w16::ensureRoot().ok());
    resources::registerResources();
    settings.portIndex = 0;
    transmitterConfig() = TransmitterConfig{};
    transmitterModel() = TransmitterModel{};
    calibrationChoice() = CalibrationChoice{};
    calibrationValues() = CalibrationValues{};
    accessDecision() = AccessDecision{};
  }
  void TearDown() override {
    line.reset();
    UiTest::TearDown();
  }

  // The simulator of `model` on COM1 (on a line of `mode`), and the records as the read-out of
  // it leaves them.
  txsim::Simulator& connect(std::string_view model, LinkMode mode = LinkMode::Hart,
                            txsim::SimulatorOptions options = {}) {
    options.transmitter.model = *txsim::findModel(model);
    settings.mode = mode;
    line.reset();  // the old line first: its end detaches COM1
    simulator = std::make_unique<txsim::Simulator>(options);
    line = std::make_unique<w16::VirtualSerialLine>("COM1", *simulator);
    const txsim::Transmitter& transmitter = simulator->transmitter();
    IdentificationData data;
    data.serialNumber = 2800;
    data.softwareRevision = transmitter.model().softwareRevision;
    data.hardwareRevision = transmitter.model().hardwareRevision;
    identify(transmitterModel(), data);
    TransmitterConfig& config = transmitterConfig();
    config.modelName = transmitterModel().name;
    config.sensorType = transmitter.sensorCode();
    config.unitCode = transmitter.page('S')[61];
    if (transmitterModel().rqnsFamily)
      config.outputType = static_cast<std::int16_t>(
          outputTypeFromSensorByte(transmitter.eeprom()[124]).value_or(OutputType::Current0To20));
    return *simulator;
  }

  // From now on the line spoils the first answer to HART `command`.
  void spoilFirstAnswerTo(std::uint8_t command) {
    line.reset();
    spoiler = std::make_unique<SpoilingPeer>(*simulator, command);
    line = std::make_unique<w16::VirtualSerialLine>("COM1", *spoiler);
  }

  // The exponent-first float at `offset` of a page.
  static float floatAt(const txsim::Page& page, std::size_t offset) {
    return static_cast<float>(decodeHartFloat(page[offset], page[offset + 1], page[offset + 2],
                                              page[offset + 3], FloatLayout::ExponentFirst)
                                  .value);
  }
  float eepromFloat(std::size_t offset) const {
    return floatAt(simulator->transmitter().eeprom(), offset);
  }

  // Puts a float into the simulated EEPROM (low page) as function 116 writes it.
  void writeEepromFloat(std::uint16_t offset, double value) {
    const FloatBytes bytes = encodeHartFloat(value, FloatLayout::ExponentFirst);
    std::vector<std::uint8_t> frame{simulator->transmitter().pollingAddress(),
                                    116,
                                    0,
                                    static_cast<std::uint8_t>(offset),
                                    0,
                                    4,
                                    8};
    for (const std::uint8_t byte : bytes) frame.insert(frame.end(), {0, byte});
    const std::uint16_t crc = modbusCrc16(frame, frame.size());
    frame.insert(frame.end(),
                 {static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)});
    ASSERT_TRUE(simulator->transmitter().answerModbus(frame));
  }

  // Runs the dialog (on the test's link when it talks to the transmitter) with `script`.
  template <class Dialog>
  int run(std::string_view script) {
    useScript(script);
    if constexpr (std::is_constructible_v<Dialog, w16::Window*, LinkContext&>) {
      Dialog dialog(nullptr, link);
      return dialog.runModal();
    } else {
      Dialog dialog(nullptr);
      return dialog.runModal();
    }
  }

  std::string transcript() const {
    std::string text;
    for (const std::string& entry : lines) text += entry + "\n";
    return text;
  }

  void expectGolden(const std::string& name) const {
    const std::filesystem::path golden =
        std::filesystem::path(W16_TEST_DIR) / "golden" / (name + ".txt");
    if (std::getenv("W16_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << transcript();
    std::ifstream in(golden, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(transcript(), expected.str()) << "golden file " << golden;
  }

  // The frames written, as the transcript shows them after "write ".
  std::vector<std::string> writes() const {
    std::vector<std::string> result;
    for (const std::string& entry : linesOf({"serial COM1 write "}))
      result.push_back(entry.substr(9 + std::string_view("serial COM1 write ").size()));
    return result;
  }

  // The last text the transcript shows for `path` ("111/133").
  std::string lastText(std::string_view path) const {
    const std::string prefix = "text " + std::string(path) + " \"";
    std::string text;
    for (const std::string& entry : lines)
      if (entry.compare(9, prefix.size(), prefix) == 0)
        text = entry.substr(9 + prefix.size(), entry.size() - 10 - prefix.size());
    return text;
  }

  w16::testing::TempRoot root;
  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};
  std::unique_ptr<txsim::Simulator> simulator;
  std::unique_ptr<SpoilingPeer> spoiler;
  std::unique_ptr<w16::VirtualSerialLine> line;
};

}  // namespace kvtx::testing

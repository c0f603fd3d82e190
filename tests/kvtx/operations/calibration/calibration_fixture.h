#pragma once
// The calibration dialogs on the operation fixture: the simulator on the virtual line, the
// records set as the read-out of that transmitter leaves them, golden transcripts in golden/.

#include <memory>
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
#include "tests/kvtx/operations/support/operation_fixture.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"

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

class CalibrationTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    transmitterConfig() = TransmitterConfig{};
    transmitterModel() = TransmitterModel{};
    calibrationChoice() = CalibrationChoice{};
    calibrationValues() = CalibrationValues{};
  }

  // The simulator of `model` on COM1 (on a line of `mode`), and the records as the read-out of
  // it leaves them.
  txsim::Simulator& connect(std::string_view model, LinkMode mode = LinkMode::Hart,
                            txsim::SimulatorOptions options = {}) {
    settings.mode = mode;
    txsim::Simulator& transmitter =
        useSimulator(std::string(model).c_str(), options.faults, options.transmitter);
    const txsim::Transmitter& device = transmitter.transmitter();
    IdentificationData data;
    data.serialNumber = 2800;
    data.softwareRevision = device.model().softwareRevision;
    data.hardwareRevision = device.model().hardwareRevision;
    identify(transmitterModel(), data);
    TransmitterConfig& config = transmitterConfig();
    config.modelName = transmitterModel().name;
    config.sensorType = device.sensorCode();
    config.unitCode = device.page('S')[61];
    if (transmitterModel().rqnsFamily)
      config.outputType = static_cast<std::int16_t>(
          outputTypeFromSensorByte(device.eeprom()[124]).value_or(OutputType::Current0To20));
    return transmitter;
  }

  // From now on the line spoils the first answer to HART `command`.
  void spoilFirstAnswerTo(std::uint8_t command) {
    spoiler_ = std::make_unique<SpoilingPeer>(simulator(), command);
    usePeer(*spoiler_);
  }

  // The exponent-first float at `offset` of a page.
  static float floatAt(const txsim::Page& page, std::size_t offset) {
    return static_cast<float>(decodeHartFloat(page[offset], page[offset + 1], page[offset + 2],
                                              page[offset + 3], FloatLayout::ExponentFirst)
                                  .value);
  }
  float eepromFloat(std::size_t offset) {
    return floatAt(simulator().transmitter().eeprom(), offset);
  }

  // Puts a float into the simulated EEPROM (low page) as function 116 writes it.
  void writeEepromFloat(std::uint16_t offset, double value) {
    const FloatBytes bytes = encodeHartFloat(value, FloatLayout::ExponentFirst);
    std::vector<std::uint8_t> frame{simulator().transmitter().pollingAddress(),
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
    ASSERT_TRUE(simulator().transmitter().answerModbus(frame));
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

 private:
  std::unique_ptr<SpoilingPeer> spoiler_;
};

}  // namespace kvtx::testing

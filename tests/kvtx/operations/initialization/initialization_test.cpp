// The read-out's decoding rules, against a peer whose replies each case writes byte by byte.
#include "kvtx/operations/initialization_dialog.h"

#include <map>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_context.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "tests/kvtx/operations/support/operation_fixture.h"

namespace kvtx {
namespace {

using Data = std::vector<std::uint8_t>;

// Answers each HART command with the data bytes of the case (status bytes 00 00).
class ScriptedTransmitter final : public w16::VirtualSerialPeer {
 public:
  // Keyed by command number. A command without an entry is met with silence, so erasing one plays
  // a lost reply.
  std::map<int, Data> replies;
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    // Shorter writes get no answer, which also keeps the index 12 below inside the span.
    if (bytes.size() < 15) return {};
    const auto found = replies.find(bytes[12]);
    if (found == replies.end()) return {};
    // Five preamble bytes, the start byte of a short reply frame, the address, the command echoed
    // from the request, then the byte count. The count includes the two status bytes, so the 12
    // data bytes of an identity give 14.
    Data reply{0xFF, 0xFF,      0xFF,
               0xFF, 0xFF,      0x06,
               0x80, bytes[12], static_cast<std::uint8_t>(found->second.size() + 2),
               0x00, 0x00};
    reply.insert(reply.end(), found->second.begin(), found->second.end());
    // The checksum comes last because it is taken over the reply with all its data in place.
    reply.push_back(hartChecksum(reply, reply.size()));
    return {{reply, 20, 0}};
  }
};

// The last three bytes are the serial number, high byte first: 0x000AF0 is 2800. The hardware byte
// selects the model in these cases, 0x93 for KVTX-21-U and 0x91 for RQNS-21-U.
Data identity(std::uint8_t software, std::uint8_t hardware) {
  return {254, 0x5A, 0x0B, 5, 5, 1, software, hardware, 0, 0x00, 0x0A, 0xF0};
}
// The floats are passed as raw IEEE 754 bytes, high byte first: 0x42C80000 is 100 and 0x42BE0000
// is 95.
Data withFloats(std::uint8_t first, std::initializer_list<std::uint8_t> floats) {
  Data data;
  data.push_back(first);
  for (const std::uint8_t byte : floats) data.push_back(byte);
  return data;
}

class Initialization : public testing::OperationTest {
 protected:
  // The configuration and the model outlive a single dialog, so both are reset here; otherwise a
  // test could pass on values left by the one before. The replies describe a complete KVTX-21-U,
  // and a test replaces just the ones it is about before calling run().
  void SetUp() override {
    OperationTest::SetUp();
    transmitterConfig() = TransmitterConfig{};
    transmitterModel() = TransmitterModel{};
    peer.replies = {
        {0, identity(3, 0x93)},                                              // KVTX-21-U
        {147, {0x04}},                                                       // TC K
        {15, {0, 0, 0x20, 0x44, 0x16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 0 ... 600 °C
        {200, withFloats(0, {0x42, 0xC8, 0, 0, 0x42, 0xBE, 0, 0})},
        {201, {1, 0x70, 5}},
    };
  }
  // The line is declared before the dialog and so outlives it. The returned text is "Koniec" only
  // if the read-out finished within the 8000 ms before the click.
  std::string run() {
    w16::VirtualSerialLine line("COM1", peer);
    useScript("wait 8000\nclick 1\n");
    InitializationDialog dialog(nullptr, link);
    dialog.runModal();
    return finalText(143);
  }
  // The last text the transcript shows for control `id` of dialog 113.
  std::string finalText(int id) const { return lastTextOf(113, id); }

  ScriptedTransmitter peer;
};

// 0xA4 is 1010 0100. The low four bits are still 4, type K, as in the default 0x04; the added bits
// 7 and 5 together bring the break on minimum and the second sensor.
TEST_F(Initialization, SensorByteA4GivesBreakOnMinimumAndASecondSensor) {
  peer.replies[147] = {0xA4};
  EXPECT_EQ(run(), "Koniec");
  EXPECT_EQ(finalText(140), "Sygnalizacja przerwy: na min");
  EXPECT_EQ(finalText(131), "Typ czujnika:             TC typu K,2");
  EXPECT_EQ(transmitterConfig().breakSignalling, 1);
  EXPECT_EQ(transmitterConfig().sensorCountIndex, 1);
  EXPECT_EQ(transmitterConfig().sensorType, 4);
}

TEST_F(Initialization, ThresholdAboveWithItsSwitchBackPoint) {
  peer.replies[200] = withFloats(2, {0x42, 0xC8, 0, 0, 0x42, 0xBE, 0, 0});  // 100, 95
  run();
  EXPECT_EQ(finalText(136), "Próg:                        100. °C , max");
  EXPECT_EQ(finalText(137), "Histereza:                 95. °C");
  // The configuration holds the difference, 100 - 95 = 5, while control 137 shows the switch-back
  // point 95 itself.
  EXPECT_EQ(transmitterConfig().hysteresis, 5.0f);
  EXPECT_EQ(transmitterConfig().thresholdDirection, 2);
  EXPECT_EQ(transmitterConfig().thresholdActive, 1);
}

// The reply to command 200 carries a nonzero first byte and a full pair of values, yet the
// threshold must stay off: here the model decides, not the reply. The text is "brak", unlike the
// "nie aktywny" of a KVTX-21-U whose first byte is 0.
TEST_F(Initialization, AnRqnsTransmitterHasNoThreshold) {
  peer.replies[0] = identity(3, 0x91);  // RQNS-21-U
  peer.replies[147] = {0x14};           // bits 6-4 = 001: the 4...20 mA current output
  peer.replies[200] = withFloats(1, {0x42, 0xC8, 0, 0, 0x42, 0xBE, 0, 0});
  run();
  EXPECT_EQ(finalText(132), "Typ przetwornika:       RQNS-21-U");
  EXPECT_EQ(finalText(139), "Rodzaj wyjścia:          prądowe 4...20mA");
  EXPECT_EQ(finalText(136), "Próg:                        brak");
  EXPECT_EQ(transmitterConfig().thresholdActive, 0);
}

TEST_F(Initialization, EveryLineOfAKvtx21U) {
  EXPECT_EQ(run(), "Koniec");
  EXPECT_EQ(finalText(132), "Typ przetwornika:       KVTX-21-U");
  EXPECT_EQ(finalText(133), "Nr seryjny:                 2800");
  EXPECT_EQ(finalText(131), "Typ czujnika:             TC typu K");
  EXPECT_EQ(finalText(139), "Rodzaj wyjścia:          4...20mA");
  EXPECT_EQ(finalText(140), "Sygnalizacja przerwy: na max");
  EXPECT_EQ(finalText(134), "Zakres min:               0.00 °C");
  EXPECT_EQ(finalText(135), "Zakres max:              600. °C");
  // The reply does carry 100 and 95, but its first byte 0 switches the threshold off, so neither
  // value is shown.
  EXPECT_EQ(finalText(136), "Próg:                        nie aktywny");
  EXPECT_EQ(finalText(138), "Filtracja:                   1 sek ,rząd: 1");
  EXPECT_EQ(transmitterConfig().modelName, "KVTX-21-U");
  EXPECT_EQ(transmitterConfig().rangeMax, 600.0f);
  EXPECT_EQ(transmitterConfig().serialNumber, 2800u);
  EXPECT_FALSE(state.portOpen);
}

TEST_F(Initialization, MissingRepliesRepeatTheRequest) {
  peer.replies.erase(15);
  w16::VirtualSerialLine line("COM1", peer);
  useScript("wait 8000\nclick 1\n");
  InitializationDialog dialog(nullptr, link);
  dialog.runModal();
  // Command 15 is asked again and again; its two lines show " ".
  EXPECT_EQ(finalText(134), " ");
  EXPECT_EQ(finalText(135), " ");
  // The click arrives while the request is still being repeated, so this also checks that closing
  // halfway releases the port.
  EXPECT_NE(finalText(143), "Koniec");
  EXPECT_FALSE(state.portOpen);
}

// The flag belongs to whoever opened the port, so the dialog must neither clear it nor touch the
// line. The empty script shows that it closes without any input.
TEST_F(Initialization, APortHeldByAnotherDialogClosesTheDialogAtOnce) {
  state.portOpen = true;
  w16::VirtualSerialLine line("COM1", peer);
  useScript("");
  InitializationDialog dialog(nullptr, link);
  EXPECT_EQ(dialog.runModal(), 2);
  EXPECT_TRUE(state.portOpen);  // left alone
  EXPECT_TRUE(linesOf({"serial"}).empty());
}

TEST_F(Initialization, APortThatWillNotOpenIsReported) {
  settings.portIndex = 4;  // COM5: nothing there
  // Answers the message box. The result 2 is the same as for a port already held, so the text and
  // the box are what tell the two cases apart.
  useScript("answer IDOK\n");
  InitializationDialog dialog(nullptr, link);
  EXPECT_EQ(dialog.runModal(), 2);
  EXPECT_EQ(finalText(144), "Bład w otwarciu portu");
  const auto boxes = linesOf({"msgbox show"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Zmień port szeregowy "), std::string::npos);
}

// A line that flips bits: every reply the frame checks refuse is asked for again, and what the
// dialog and the configuration end with is what a clean line gives.
TEST_F(Initialization, ThroughBitErrorsNoCorruptedValueIsShownOrKept) {
  // 143 has to stay last: its index 10 is used below to check that the clean run finished.
  constexpr int kLines[] = {131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 143};
  auto readOut = [&](int bitErrorsOneIn, LinkMode mode) {
    // SetUp runs once per test but this lambda several times, so each run clears the transcript,
    // the configuration and the model itself.
    lines.clear();
    transmitterConfig() = TransmitterConfig{};
    transmitterModel() = TransmitterModel{};
    settings.mode = mode;
    txsim::SimulatorOptions options;
    options.transmitter.model = *txsim::findModel("KVTX-21-U");
    options.faults.bitErrorsOneIn = bitErrorsOneIn;
    txsim::Simulator simulator(options);
    w16::VirtualSerialLine line("COM1", simulator);
    // Far longer than the 8000 ms of the other tests, to leave time for the repeated requests.
    useScript("wait 60000\nclick 1\n");
    InitializationDialog dialog(nullptr, link);
    dialog.runModal();
    std::vector<std::string> texts;
    for (const int id : kLines) texts.push_back(finalText(id));
    const TransmitterConfig& config = transmitterConfig();
    // The stored values are compared as well, because the controls show rounded texts and a wrong
    // value could hide behind a right one.
    texts.push_back(std::to_string(config.serialNumber) + " " + std::to_string(config.rangeMin) +
                    " " + std::to_string(config.rangeMax) + " " +
                    std::to_string(config.sensorType) + " " + std::to_string(config.filterOrder));
    return texts;
  };
  for (const LinkMode mode : {LinkMode::Hart, LinkMode::Rs485}) {
    SCOPED_TRACE(mode == LinkMode::Hart ? "HART" : "RS485");
    const auto clean = readOut(0, mode);
    // Two read-outs that both stopped early could be equal and prove nothing, so the clean one
    // must have reached its end.
    ASSERT_EQ(clean[10], "Koniec");
    EXPECT_EQ(readOut(60, mode), clean);
    // Counts the refusals of the noisy run only, since readOut clears the transcript at its start.
    // Without them the equal texts could mean that no reply was ever damaged.
    EXPECT_GE(linesOf({"link COM1 reply refused"}).size(), 2u) << "the retries show";
  }
}

}  // namespace
}  // namespace kvtx

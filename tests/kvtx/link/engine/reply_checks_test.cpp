// The frame checks of a reply of the accepted length: a reply that fails one is refused, counts
// as a missing reply, and the line log's transcript line says why; with the checks off the
// length alone decides again.
#include <functional>

#include "kvtx/link/modbus_frame.h"
#include "tests/kvtx/link/engine/engine_fixture.h"

namespace kvtx {
namespace {

using testing::EngineTest;
using Bytes = std::vector<std::uint8_t>;

// The simulator's answers, changed on their way to the line.
class CorruptingPeer final : public w16::VirtualSerialPeer {
 public:
  // The simulator is built from options and moved in, so each peer answers from its own register
  // and device state.
  CorruptingPeer(txsim::SimulatorOptions options, std::function<void(Bytes&)> change)
      : simulator_(std::move(options)), change_(std::move(change)) {}
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t at,
                                        const w16::SerialLineSettings& line) override {
    // The request reaches the simulator unaltered and is answered as usual; only the reply bytes
    // are then changed in place. The other fields of each reply stay as the simulator set them.
    auto replies = simulator_.receive(bytes, at, line);
    for (auto& reply : replies) change_(reply.bytes);
    return replies;
  }

 private:
  txsim::Simulator simulator_;
  std::function<void(Bytes&)> change_;
};

// Where a HART answer's frame starts: after its preamble.
std::size_t delimiterOf(const Bytes& bytes) {
  // Gives the size of the reply if it holds nothing but 0xFF. The cases index the result directly,
  // so they rely on a real frame following the preamble. Counted from here, the address is at +1
  // and the command at +2.
  std::size_t at = 0;
  while (at < bytes.size() && bytes[at] == 0xFF) ++at;
  return at;
}

// One way to spoil a reply, with the result expected while the checks are on; the test derives the
// result for checks off from it.
struct CheckCase {
  const char* name;
  LinkMode mode;
  // Gets the whole reply, a HART preamble included, and may change its length.
  std::function<void(Bytes&)> change;
  ReplyStatus status;
  const char* transcript;  // the line log's line, or empty for none
};

class ReplyCheck : public EngineTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ReplyCheck, RefusesTheReplyAndSaysWhy) {
  const CheckCase& c = GetParam();
  // Both settings run inside one test, so each pass needs its own fixture state: SetUp() is called
  // by hand here, and TearDown() at the end of the pass.
  for (const ReplyChecks checks : {ReplyChecks::On, ReplyChecks::Off}) {
    SCOPED_TRACE(checks == ReplyChecks::On ? "checks on" : "checks off");
    SetUp();
    settings.mode = c.mode;
    settings.replyChecks = checks;
    CorruptingPeer peer({}, c.change);
    usePeer(peer);
    std::vector<ReplyStatus> seen;
    // Serves as both callbacks, so the status is caught whether the engine takes the reply as good
    // or as missing.
    auto record = [&](const Reply& reply) {
      seen.push_back(reply.status);
      return endSequence();
    };
    ExchangeEngine& read = engine({{.row = {hart::kReadIdentity, modbus::kReadIdentity},
                                    .onReply = record,
                                    .onMissing = record}});
    ASSERT_TRUE(read.start());
    runUntil(5000);
    // Only the frame faults depend on the setting. A wrong length stays WrongLength with the
    // checks off, since the length is still compared.
    const bool frameFault = c.status == ReplyStatus::Refused;
    const ReplyStatus expected =
        frameFault && checks == ReplyChecks::Off ? ReplyStatus::Accepted : c.status;
    // Exactly one entry: a second callback for the same request would fail here too.
    EXPECT_EQ(seen, (std::vector<ReplyStatus>{expected}));
    // Of the statuses used here only Refused must set missing(); WrongLength must leave it false.
    EXPECT_EQ(read.lastReply().missing(), expected == ReplyStatus::Refused);
    const auto notes = eventsOf("link COM1");
    // The whole list is compared, so a refusal gives one line and no more. An accepted reply, a
    // wrong length or checks turned off must leave no line at all.
    if (*c.transcript != '\0' && checks == ReplyChecks::On)
      EXPECT_EQ(notes, (std::vector<std::string>{std::string("1300 link COM1 ") + c.transcript}));
    else
      EXPECT_TRUE(notes.empty());
    TearDown();
    // Reset while the peer, a local of this pass, still exists.
    line.reset();
  }
}

// In the refusal texts the first value is the one the reply carried, the second the one the check
// wanted. For a checksum or CRC the second is computed from the bytes as received: flipping 0x04
// in the data turns the computed F9 into FD while the carried F9 stays, and inverting the last
// byte turns the carried F9 into 06.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyCheck,
    ::testing::Values(
        CheckCase{"HartUnchanged", LinkMode::Hart, [](Bytes&) {}, ReplyStatus::Accepted, ""},
        CheckCase{"HartDelimiter", LinkMode::Hart, [](Bytes& b) { b[delimiterOf(b)] = 0x86; },
                  ReplyStatus::Refused, "reply refused: delimiter 86, expected 06"},
        CheckCase{"HartAddressEcho", LinkMode::Hart, [](Bytes& b) { b[delimiterOf(b) + 1] = 0x81; },
                  ReplyStatus::Refused, "reply refused: address 81, expected 80"},
        CheckCase{"HartCommandEcho", LinkMode::Hart, [](Bytes& b) { b[delimiterOf(b) + 2] = 0x01; },
                  ReplyStatus::Refused, "reply refused: command 01, expected 00"},
        // One flipped bit in the software revision: the checksum no longer matches.
        CheckCase{"HartDataBit", LinkMode::Hart, [](Bytes& b) { b[delimiterOf(b) + 12] ^= 0x04; },
                  ReplyStatus::Refused, "reply refused: checksum F9, expected FD"},
        CheckCase{"HartChecksum", LinkMode::Hart, [](Bytes& b) { b.back() ^= 0xFF; },
                  ReplyStatus::Refused, "reply refused: checksum 06, expected F9"},
        CheckCase{"HartOneByteShort", LinkMode::Hart, [](Bytes& b) { b.pop_back(); },
                  ReplyStatus::WrongLength, ""},
        CheckCase{"ModbusUnchanged", LinkMode::Rs485, [](Bytes&) {}, ReplyStatus::Accepted, ""},
        CheckCase{"ModbusAddress", LinkMode::Rs485, [](Bytes& b) { b[0] = 0x07; },
                  ReplyStatus::Refused, "reply refused: address 07, expected 00"},
        CheckCase{"ModbusFunction", LinkMode::Rs485, [](Bytes& b) { b[1] = 0x04; },
                  ReplyStatus::Refused, "reply refused: function 04, expected 03"},
        CheckCase{"ModbusDataBit", LinkMode::Rs485, [](Bytes& b) { b[10] ^= 0x01; },
                  ReplyStatus::Refused, "reply refused: CRC 1107, expected 2CC7"},
        // An exception reply has another length: a missing reply, as it always was.
        CheckCase{"ModbusException", LinkMode::Rs485,
                  [](Bytes& b) {
                    // Function 03 with its top bit set gives 83, followed by the exception code.
                    // With the CRC this makes 5 bytes where the identity read expects 17.
                    b = {0x00, 0x83, 0x02};
                    const std::uint16_t crc = modbusCrc16(b, b.size());
                    b.push_back(static_cast<std::uint8_t>(crc >> 8));
                    b.push_back(static_cast<std::uint8_t>(crc & 0xFF));
                  },
                  ReplyStatus::WrongLength, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Checksums print as two hex digits and CRCs as four, upper case and zero-padded. A default
// FrameCheck stands for no fault and has no text.
TEST(ReplyCheckText, NamesTheFieldWithBothValues) {
  EXPECT_EQ((FrameCheck{FrameFault::Crc, 0x1234, 0xABCD}).text(), "CRC 1234, expected ABCD");
  EXPECT_EQ((FrameCheck{FrameFault::Checksum, 0x05, 0xA0}).text(), "checksum 05, expected A0");
  EXPECT_EQ(FrameCheck{}.text(), "");
}

}  // namespace
}  // namespace kvtx

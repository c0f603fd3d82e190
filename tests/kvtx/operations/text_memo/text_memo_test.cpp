// Dialog 123 against the simulator on the virtual line: the text read at opening, 1 to 24
// characters written, the refusals, and the rules for missing or wrong replies. Whole
// transcripts are compared with the golden files beside this test (W16_UPDATE_GOLDEN=1 writes
// them).
#include "kvtx/operations/text_memo_dialog.h"

#include "kvtx/link/hart_frame.h"
#include "tests/kvtx/operations/support/operation_fixture.h"

namespace kvtx {
namespace {

using testing::OperationTest;
constexpr int k123 = 123;

// Reads "TAG"; echoes the first `shortEchoes` writes one character short, then whole.
class ShortEchoTransmitter final : public w16::VirtualSerialPeer {
 public:
  int shortEchoes = 2;
  int writes = 0;
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    if (bytes.size() < 15) return {};
    std::vector<std::uint8_t> text{'T', 'A', 'G'};
    if (bytes[12] == hart::kWriteText) {
      text.assign(bytes.begin() + 14, bytes.begin() + 14 + bytes[13]);
      if (++writes <= shortEchoes) text.pop_back();
    }
    std::vector<std::uint8_t> reply{0xFF, 0xFF,      0xFF,
                                    0xFF, 0xFF,      0x06,
                                    0x80, bytes[12], static_cast<std::uint8_t>(text.size() + 2),
                                    0,    0};
    reply.insert(reply.end(), text.begin(), text.end());
    reply.push_back(hartChecksum(reply, reply.size()));
    return {{reply, 20, 0}};
  }
};

class TextMemo : public OperationTest {
 protected:
  int run(const std::string& script) {
    useScript(script);
    TextMemoDialog dialog(nullptr, link);
    return dialog.runModal();
  }
};

// "KVTX" read at opening; 24 characters go out as a 39-byte frame and come back; 25 characters
// and an empty field are refused with "Za duzo znaków !" and send nothing.
TEST_F(TextMemo, ReadsWritesTwentyFourCharactersAndRefusesTwentyFive) {
  txsim::Simulator& transmitter = useSimulator();
  run("wait 2000\ntype 101 \"ABCDEFGHIJKLMNOPQRSTUVWX\"\nclick 132\nwait 2000\n"
      "type 101 \"ABCDEFGHIJKLMNOPQRSTUVWXY\"\nclick 132\nwait 1000\ntype 101 \"\"\nclick 132\n"
      "wait 1000\nclick 2\n");
  expectGolden("read_write_and_refuse");
  const auto sent = writes();
  ASSERT_EQ(sent.size(), 3u) << "the read, the write, the closing byte";
  EXPECT_EQ(sent[1].size(), 39u * 3 - 1) << "39 bytes";
  EXPECT_EQ(transmitter.transmitter().text(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(textsOf(k123, 131),
            (std::vector<std::string>{"Odczyt tekstu z przetwornika", "", "Trwa zapisywanie.",
                                      "Tekst został zapisany.", "Za duzo znaków !"}));
}

// A transmitter without a text answers with byte count 2: the field stays empty, the line is
// cleared.
TEST_F(TextMemo, NoTextLeavesTheFieldEmpty) {
  txsim::TransmitterSetup setup;
  setup.text = "";
  useSimulator("KVTX-22", {}, setup);
  run("wait 2000\nclick 2\n");
  EXPECT_TRUE(textsOf(k123, 101).empty());
  EXPECT_EQ(textsOf(k123, 131), (std::vector<std::string>{"Odczyt tekstu z przetwornika", ""}));
}

// An echo of the wrong length sends the text again, until one of the right length comes.
TEST_F(TextMemo, AShortEchoSendsTheTextAgain) {
  ShortEchoTransmitter peer;
  usePeer(peer);
  run("wait 2000\ntype 101 \"NEW\"\nclick 132\nwait 5000\nclick 2\n");
  EXPECT_EQ(peer.writes, 3);
  EXPECT_EQ(textsOf(k123, 101), (std::vector<std::string>{"TAG", "NEW"}));
  EXPECT_EQ(lastTextOf(k123, 131), "Tekst został zapisany.");
}

// On an RS485 line the dialog still speaks HART, with the RS485 polarity; a silent transmitter
// is asked again 500 ms after each empty read (at 500, 1505, 2510, 3515 at 19200 bit/s).
TEST_F(TextMemo, HartOnAnRs485LineAndRepeatedReads) {
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 3;
  settings.turnaroundDelay = 5;
  txsim::Faults faults;
  faults.silent = true;
  useSimulator("KVTX-22", faults);
  run("wait 4000\nclick 2\n");
  const std::string read = "FF FF FF FF FF FF FF FF FF FF 02 80 D9 00 5B";
  EXPECT_EQ(writes(), (std::vector<std::string>{read, read, read, read, "FF"}));
  EXPECT_EQ(linesOf({"serial COM1 RTS"}).at(1), at(500, "serial COM1 RTS 0"));
  EXPECT_EQ(linesOf({"serial COM1 write"}).at(3), at(3515, "serial COM1 write " + read));
}

// Texts go out in the Central European code page, one byte each; a character it lacks as '?'.
TEST_F(TextMemo, TextsAreSentInTheProgramsCodePage) {
  txsim::Simulator& transmitter = useSimulator();
  run("wait 2000\ntype 101 \"Kocioł 3 ü ñ\"\nclick 132\nwait 2000\nclick 2\n");
  EXPECT_EQ(transmitter.transmitter().text(), "Kocio\xB3 3 \xFC ?");
  EXPECT_EQ(lastTextOf(k123, 101), "Kocioł 3 ü ?");
}

TEST_F(TextMemo, APortThatWillNotOpenClosesTheDialog) {
  settings.portIndex = 4;  // COM5: nothing there
  EXPECT_EQ(run(""), w16::IDCANCEL);
  EXPECT_TRUE(linesOf({"serial COM5 write", "serial COM5 close"}).empty());
}

}  // namespace
}  // namespace kvtx

// Dialog 106 against the simulator on the virtual line: a typed frame with its checksum sent
// once, the reply shown byte by byte, the input filter as the user types, the two conversions.
// Whole transcripts are compared with the golden files beside this test (W16_UPDATE_GOLDEN=1
// writes them).
#include "kvtx/operations/hart_console_dialog.h"

#include "tests/kvtx/operations/support/operation_fixture.h"

namespace kvtx {
namespace {

using testing::OperationTest;
constexpr int k106 = 106;
const std::string kTemplate = "do wysłania:\\r\\n0xff, 0xff, 0xff, 0xff, 0xff, 0xff, ";

// Answers anything with 17 bytes 0x01 ... 0x11.
class SeventeenBytes final : public w16::VirtualSerialPeer {
 public:
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    if (bytes.size() == 1) return {};  // the closing byte
    std::vector<std::uint8_t> reply(17);
    for (std::size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<std::uint8_t>(i + 1);
    return {{reply, 20, 0}};
  }
};

class HartConsole : public OperationTest {
 protected:
  int run(const std::string& script) {
    useScript(script);
    HartConsoleDialog dialog(nullptr, link);
    return dialog.runModal();
  }
  static std::string typeInstruction(const std::string& bytes) {
    return "type 149 \"" + kTemplate + bytes + "\"\n";
  }
};

// Command 0 at address 0 typed after the template: eleven bytes with the checksum 0x82, the
// identity's 25 bytes shown; a letter g cuts the text; "-> float" of 0x42, 0xc8, 0x00, 0x00 is
// 100. and "-> HART" of 100 is 0x42, 0xc8, 00, 00.
TEST_F(HartConsole, SendsAFrameAndConvertsBothWays) {
  useSimulator();
  run("wait 500\n" + typeInstruction("0x2, 0x80, 0x0, 0x0,") + "click 132\nwait 2000\n" +
      "focus 149\n" + typeInstruction("0x2, 0x8g") +
      "type 150 \"Liczba do konwersji:\\r\\n0x42, 0xc8, 0x00, 0x00\"\nclick 133\n"
      "focus 150\ntype 150 \"Liczba do konwersji:\\r\\n100\"\nclick 134\nclick 2\n");
  expectGolden("frame_and_conversions");
  EXPECT_EQ(writes(), (std::vector<std::string>{"FF FF FF FF FF FF 02 80 00 00 82", "FF"}));
  EXPECT_EQ(simulator().history(), (std::vector<std::string>{"HART 0"}));
  const auto instruction = textsOf(k106, 149);
  EXPECT_NE(std::find(instruction.begin(), instruction.end(), kTemplate + "0x2, 0x8"),
            instruction.end())
      << "cut at the g";
  EXPECT_TRUE(textsOf(k106, 150)[2].ends_with("\\r\\nliczba po konwersji: \\r\\n100."));
  EXPECT_TRUE(
      lastTextOf(k106, 150).ends_with("\\r\\nliczba po konwersji: \\r\\n0x42, 0xc8, 00, 00, "));
}

// One send per entry: Enter in the edit sends (the default button), again nothing until the
// edit is entered again, which brings the template back (the bytes typed are gone).
TEST_F(HartConsole, OneSendPerEntryOfTheInstructionEdit) {
  useSimulator();
  run("wait 500\n" + typeInstruction("0x2, 0x80, 0x1, 0x0,") + "key Enter\nwait 2000\n" +
      "click 132\nwait 2000\nkey Shift+Tab\nkey Shift+Tab\nexpect 149 \"" + kTemplate +
      "\"\nkey Enter\nwait 2000\nclick 2\n");
  EXPECT_EQ(writes(), (std::vector<std::string>{"FF FF FF FF FF FF 02 80 01 00 83",
                                                "FF FF FF FF FF FF 00 00", "FF"}))
      << "the frame, then the template alone: six 0xFF, 00 and the checksum 00";
  EXPECT_TRUE(lastTextOf(k106, 149).starts_with(kTemplate + "  , \\r\\nilosc tx: 8.\\r\\n"));
}

// A capital A typed arrives as a small a and stays; a leading zero reads octal.
TEST_F(HartConsole, CapitalsArriveSmallAndALeadingZeroIsOctal) {
  useSimulator();
  run("wait 500\n" + typeInstruction("0x2, 0x80, 0xA, 010,") + "click 132\nwait 2000\nclick 2\n");
  EXPECT_EQ(writes().front(), "FF FF FF FF FF FF 02 80 0A 08 80");
}

// No reply: "Ilosc RX: 0." and no bytes; a reply of 17 bytes: 17. and the bytes.
TEST_F(HartConsole, WhatCameBackIsCountedAndListed) {
  txsim::Faults faults;
  faults.silent = true;
  useSimulator("KVTX-22", faults);
  run("wait 500\n" + typeInstruction("0x2, 0x80, 0x0, 0x0,") + "click 132\nwait 2000\nclick 2\n");
  EXPECT_TRUE(lastTextOf(k106, 149).ends_with("\\r\\nilosc rx: 0.\\r\\nodebrane:\\r\\n"));

  lines.clear();
  SeventeenBytes peer;
  usePeer(peer);
  run("wait 500\n" + typeInstruction("0x2, 0x80, 0x0, 0x0,") + "click 132\nwait 2000\nclick 2\n");
  EXPECT_TRUE(lastTextOf(k106, 149).ends_with(
      "\\r\\nilosc rx: 17.\\r\\nodebrane:\\r\\n0x1, 0x2, 0x3, 0x4, 0x5, 0x6, "
      "0x7, 0x8, 0x9, 0xa, 0xb, 0xc, 0xd, 0xe, 0xf, 0x10, 0x11, "));
}

// On an RS485 line the console's RTS follows the RS485 polarity (low to send).
TEST_F(HartConsole, Rs485Polarity) {
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 3;
  useSimulator();
  run("wait 500\n" + typeInstruction("0x2, 0x80, 0x0, 0x0,") + "click 132\nwait 2000\nclick 2\n");
  EXPECT_EQ(linesOf({"serial COM1 RTS"}),
            (std::vector<std::string>{at(0, "serial COM1 RTS 0"), at(0, "serial COM1 RTS 0"),
                                      at(500, "serial COM1 RTS 0"), at(1500, "serial COM1 RTS 1")}))
      << "opening, Wyślij, the turn to receive; none at the end";
}

TEST_F(HartConsole, APortThatWillNotOpenIsShownAndNothingIsSent) {
  settings.portIndex = 4;  // COM5: nothing there
  run("type 149 \"inicjalizacja 0x2, 0x0\"\nclick 132\nwait 2000\nclick 2\n");
  EXPECT_EQ(textsOf(k106, 149)[1], "inicjalizacja portu \\r\\nbład w otwarciu portu");
  EXPECT_TRUE(linesOf({"serial COM5 write", "timer set"}).empty());
}

}  // namespace
}  // namespace kvtx

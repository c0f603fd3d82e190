// Dialog 110 on the virtual line and the virtual clock: the raw request of each mode, the wait
// for the page, what a short or missing page leaves in the dump, and the closing byte that goes
// past the line log. Whole transcripts are compared with the golden files beside this test
// (W16_UPDATE_GOLDEN=1 writes them).
#include "kvtx/operations/memory_readout_dialog.h"

#include <algorithm>

#include "kvtx/operations/operation_commands.h"
#include "kvtx/shell/command_table.h"
#include "resources/kvtx/kvtx_menu.h"
#include "tests/kvtx/operations/support/operation_fixture.h"
#include "w16/core/comm.h"

namespace kvtx {
namespace {

// Answers every request with `count` bytes 0x00 ... (count - 1) & 0xFF, with these comm errors.
class ShortPage final : public w16::VirtualSerialPeer {
 public:
  explicit ShortPage(std::size_t count, std::uint16_t errors = 0)
      : count_(count), errors_(errors) {}
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t>, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    std::vector<std::uint8_t> bytes(count_);
    for (std::size_t i = 0; i < count_; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return {{bytes, 20, errors_}};
  }

 private:
  std::size_t count_;
  std::uint16_t errors_;
};

class MemoryReadout : public testing::OperationTest {
 protected:
  // Runs the dialog for `letter` against `peer` until it closes by itself.
  int run(char letter, w16::VirtualSerialPeer& peer, const char* script = "") {
    usePeer(peer);
    dump.choose(letter);
    useScript(script);
    MemoryReadoutDialog dialog(nullptr, link, dump);
    return dialog.runModal();
  }
  int run(char letter, const char* model) { return run(letter, useSimulator(model)); }

  MemoryDump dump;
};

// HART, "0x00-0xff": ten 0xFF and "E" on the line, the caption "Odczyt EEPROM", the page in
// after 2800 ms, the dialog closed 100 ms later with the closing byte written past the log.
TEST_F(MemoryReadout, HartEepromLowPage) {
  EXPECT_EQ(run('E', "KVTX-22"), w16::IDOK);
  expectGolden("hart_eeprom_low");
  const txsim::Page page = simulator().transmitter().page('E');
  EXPECT_TRUE(std::equal(page.rbegin(), page.rend(), dump.bytes.begin()));
  EXPECT_TRUE(std::all_of(dump.bytes.begin() + 256, dump.bytes.end(),
                          [](std::uint8_t byte) { return byte == 0xFF; }));
  EXPECT_EQ(dump.markers, (MemoryMarkers{.eepromLow = true}));
  EXPECT_EQ(state.lineLog.fill(), 0) << "nothing of the read-out is logged";
  EXPECT_FALSE(state.portOpen);
}

// RS485 at 19200 bit/s, "RAM 1": the letter "S" alone, 5 ms turnaround.
TEST_F(MemoryReadout, Rs485Ram1) {
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 3;
  settings.turnaroundDelay = 5;
  EXPECT_EQ(run('S', "KVTX-21-U"), w16::IDOK);
  expectGolden("rs485_ram1");
  EXPECT_EQ(simulator().history(), (std::vector<std::string>{"memory S"}));
  EXPECT_EQ(dump.markers, (MemoryMarkers{.ram1 = true}));
}

// A page of 100 bytes: "Ilość RX: 100.", the EEPROM-low and RAM-0 markers cleared, bytes
// 100 ... 299 still 0xFF. The RAM-1 marker stays.
TEST_F(MemoryReadout, AShortPageClearsTheMarkersAndLeavesTheRestErased) {
  for (const char letter : {'E', 'R', 'S'}) {
    lines.clear();
    ShortPage peer(100);
    EXPECT_EQ(run(letter, peer), w16::IDOK);
    EXPECT_EQ(dump.markers, (MemoryMarkers{.ram1 = letter == 'S'})) << letter;
    EXPECT_EQ(dump.bytes[99], 99);
    EXPECT_TRUE(std::all_of(dump.bytes.begin() + 100, dump.bytes.end(),
                            [](std::uint8_t byte) { return byte == 0xFF; }));
    if (letter == 'R') expectGolden("short_page");
  }
}

// More than the read takes: 290 bytes come in, the rest stays in the driver.
TEST_F(MemoryReadout, AnOverlongAnswerFillsAtMost290Bytes) {
  ShortPage peer(295);
  run('E', peer);
  EXPECT_EQ(dump.bytes[289], 289 & 0xFF);
  EXPECT_EQ(dump.bytes[290], 0xFF);
  EXPECT_EQ(dump.markers, MemoryMarkers{});
  EXPECT_EQ(lastTextOf(110, 130), "Inicjalizacja portu \\r\\nKoniec wysyłania\\r\\nIlość RX: 290.");
}

// Silence: "Ilość RX: 0." and the dialog still closes by itself.
TEST_F(MemoryReadout, NoAnswerShowsACountOfZero) {
  EXPECT_EQ(run('R', useSimulator("KVTX-22", {.silent = true})), w16::IDOK);
  EXPECT_EQ(lastTextOf(110, 130), "Inicjalizacja portu \\r\\nKoniec wysyłania\\r\\nIlość RX: 0.");
  EXPECT_EQ(dump.markers, MemoryMarkers{});
}

// Comm errors go to line 143 in the form of the access level.
TEST_F(MemoryReadout, CommErrorsShowInTheStatusLine) {
  ShortPage peer(256, w16::CE_FRAME);
  run('E', peer);
  EXPECT_EQ(textsOf(110, 143), (std::vector<std::string>{" ", "Błąd komunikacji"}));
  EXPECT_EQ(linesOf({"text 110/143"}).back(), at(3600, "text 110/143 \"Błąd komunikacji\""));
}

// A port that does not open: the progress text says so, nothing goes on the line, and the
// dialog waits for "Zamknij".
TEST_F(MemoryReadout, APortThatWillNotOpenWaitsForZamknij) {
  settings.portIndex = 4;
  useScript("wait 10000\nclick 1\n");
  dump.choose('E');
  MemoryReadoutDialog dialog(nullptr, link, dump);
  EXPECT_EQ(dialog.runModal(), w16::IDOK);
  expectGolden("port_will_not_open");
}

// The four menu commands: nothing without a chosen port; otherwise the line log emptied, the
// letter of the item, and the dialog.
TEST_F(MemoryReadout, MenuCommandsNeedAChosenPort) {
  using namespace resources::menu_id;
  registerOperationCommands();
  w16::Window owner;
  ASSERT_TRUE(owner.create({.text = "owner", .name = "main"}));
  LinkSettings& program = programLink().settings();
  const LinkSettings saved = program;
  program.portIndex = -1;
  programLink().state().lineLog.append(LineDirection::Transmitted, LinkMode::Hart,
                                       std::vector<std::uint8_t>{0xFF});
  for (const int id : {kRam0, kRam1, kEepromLow, kEepromHigh}) (*dialogCommand(id))(owner);
  EXPECT_TRUE(linesOf({"dialog"}).empty());
  EXPECT_EQ(programLink().state().lineLog.fill(), 2);

  program.portIndex = 0;
  ShortPage peer(256);
  usePeer(peer);
  const struct {
    int id;
    const char* request;
  } kCases[] = {{kRam0, "52"}, {kRam1, "53"}, {kEepromLow, "45"}, {kEepromHigh, "46"}};
  for (const auto& c : kCases) {
    lines.clear();
    (*dialogCommand(c.id))(owner);
    EXPECT_EQ(programLink().state().lineLog.fill(), 0);
    EXPECT_EQ(writes().front(), "FF FF FF FF FF FF FF FF FF FF " + std::string(c.request));
  }
  program = saved;
  clearDialogCommands();
}

}  // namespace
}  // namespace kvtx

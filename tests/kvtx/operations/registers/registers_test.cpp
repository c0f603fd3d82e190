// The RS485 dialogs against the simulator: the line settings programmed into register 126, raw
// registers read and written, their address checks and value texts, and the refusal of the
// register commands in HART mode.
#include "kvtx/operations/operation_commands.h"
#include "kvtx/operations/register_read_dialog.h"
#include "kvtx/operations/register_values.h"
#include "kvtx/operations/register_write_dialog.h"
#include "kvtx/operations/rs485_settings_dialog.h"
#include "kvtx/shell/command_table.h"
#include "resources/kvtx/kvtx_menu.h"
#include "tests/kvtx/operations/support/simulator_fixture.h"

namespace kvtx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The text is split at commas and each piece gives one byte, so an empty piece counts as 0 and an
// empty text still gives one byte. A leading 0 means octal ("010" is 8). 256 keeps only its low
// byte, 0, and the stray letter in "9q9" is skipped, leaving 99.
TEST(RegisterValues, PiecesAreReadAsCReadsIntegers) {
  EXPECT_EQ(parseRegisterValues("0x12,5,010"), (Bytes{18, 5, 8}));
  EXPECT_EQ(parseRegisterValues(" 0xFF , 256,, 9q9"), (Bytes{255, 0, 0, 99}));
  EXPECT_EQ(parseRegisterValues(""), (Bytes{0}));
  EXPECT_EQ(parseRegisterValues("0X1f"), (Bytes{31}));
}

// Unlike the values, an address is decimal only and is refused outright when malformed; it runs
// from 0 to 511. A block names its first and last register, both included, and they may differ by
// at most 32.
TEST(RegisterValues, AddressesAndBlocks) {
  EXPECT_EQ(registerAddress(" 511 "), 511);
  for (const char* text : {"512", "-1", "", "1x", "0x10"})
    EXPECT_FALSE(registerAddress(text)) << text;
  EXPECT_TRUE(validRegisterBlock(312, 317));
  EXPECT_TRUE(validRegisterBlock(0, 32));
  EXPECT_FALSE(validRegisterBlock(0, 33));
  EXPECT_FALSE(validRegisterBlock(317, 312));
  // A Modbus read reply: address, function 3, byte count 4, two registers of two bytes, then the
  // CRC. Only the low byte of each register is shown, 0x0A and 0x00. The "#" flag gives no prefix
  // to a zero, hence "00" and not "0x00". A reply cut off after the byte count gives an empty
  // text.
  const Bytes reply{1, 3, 4, 0, 0x0A, 0, 0, 0xC0, 0xDE};
  EXPECT_EQ(everySecondByte(reply, reply.size(), 4, "%#2.2x"), "0x0a,00,");
  EXPECT_EQ(everySecondByte(reply, 3, 4, "%#2.2x"), "");
}

class Registers : public testing::SimulatorTest {
 protected:
  // The polling address has to match the 1 these tests pass to useTransmitter, or the simulator
  // would not be the one addressed.
  void SetUp() override {
    SimulatorTest::SetUp();
    useRs485();
    settings.pollingAddress = 1;
  }
};

TEST_F(Registers, TheIdentityRegistersReadAtAddressOne) {
  useTransmitter("KVTX-21-U", {}, 1);
  run<RegisterReadDialog>(
      "type 101 \"312\"\ntype 102 \"317\"\nclick 132\nwait 2000\n"
      "expect 103 \"00,0x0a,0xf0,0x03,0x93,0x20,\"\n"
      "type 101 \"220\"\ntype 102 \"223\"\nclick 132\nwait 2000\nclick 133\nclick 2\n");
  w16::testing::expectGoldenText("read_312_to_317", transcriptFrom("dialog 129 create"));
  // The four low bytes are a float with its exponent first: 0x83 is 131, so 2^(131 - 127) = 16,
  // and mantissa 0x48 makes it 16 * 1.5625 = 25.
  EXPECT_EQ(lastTextOf(129, 103), "0x83,0x48,00,00,   = 25.");
}

TEST_F(Registers, AnAddressOutsideTheMapIsRefusedBeforeAnythingIsSent) {
  useTransmitter("KVTX-21-U", {}, 1);
  // 540 breaks both rules: it lies above 511, and it is 40 past the first register.
  run<RegisterReadDialog>(
      "type 101 \"500\"\ntype 102 \"540\"\nclick 132\nanswer IDOK\nwait 2000\nclick 2\n");
  EXPECT_EQ(boxes(), std::vector<std::string>{"Błędny adres"});
  EXPECT_TRUE(writes().empty());
}

TEST_F(Registers, NoReplyIsAMessage) {
  txsim::Faults faults;
  faults.silent = true;
  useTransmitter("KVTX-21-U", faults, 1);
  run<RegisterReadDialog>(
      "type 101 \"0\"\ntype 102 \"3\"\nclick 132\nanswer IDOK\nwait 2000\nclick 2\n");
  // Comparing the whole list also shows that the message comes once.
  EXPECT_EQ(boxes(), std::vector<std::string>{"Brak odpowiedzi"});
}

// Each error bit gets its own box, so the script has to answer twice. CE_BREAK (0x10) is reported
// before CE_OVERRUN (0x02), and no "Brak odpowiedzi" follows.
TEST_F(Registers, CommErrorsAreOneMessageBoxEach) {
  txsim::Faults faults;
  faults.commErrors = 0x0012;  // CE_OVERRUN | CE_BREAK
  useTransmitter("KVTX-21-U", faults, 1);
  run<RegisterReadDialog>(
      "type 101 \"0\"\ntype 102 \"3\"\nclick 132\nanswer IDOK\nanswer IDOK\nwait 2000\nclick 2\n");
  EXPECT_EQ(boxes(), (std::vector<std::string>{"Error CE_BREAK", "Error CE_OVERRUN"}));
}

TEST_F(Registers, ValuesWrittenIntoFourRegistersAndIntoOne) {
  txsim::Simulator& transmitter = useTransmitter("KVTX-21-U", {}, 1);
  run<RegisterWriteDialog>(
      "click 111\ntype 101 \"100\"\nexpect 102 \"103\"\nclick 119\ntype 103 \"0x12,5,010\"\n"
      "click 132\nwait 2000\nexpect 103 \"Ilosc zapisanych rejestrów:  4,\"\n"
      "click 110\nclick 119\ntype 101 \"200\"\ntype 103 \"0x12\"\nclick 132\nwait 2000\n"
      "click 2\n");
  w16::testing::expectGoldenText("write_values", transcriptFrom("dialog 130 create"));
  const txsim::Page& eeprom = transmitter.transmitter().eeprom();
  // Three values were typed for four registers: 0x12 is 18, 010 is octal 8, and the fourth
  // register holds 0.
  EXPECT_EQ((Bytes{eeprom[100], eeprom[101], eeprom[102], eeprom[103]}), (Bytes{18, 5, 8, 0}));
  EXPECT_EQ(lastTextOf(130, 103), "0x12,");
}

TEST_F(Registers, ProgrammingTheLineSettingsAt9600OddWrites130IntoRegister126) {
  useRs485(0);  // 1200 bit/s: the turnaround delay 250 ms
  txsim::Simulator& transmitter = useTransmitter("KVTX-21-U", {}, 1);
  // The script must be in place before runModal, which returns only when the dialog closes. It
  // waits for " OK" before its last click ends the dialog.
  useScript("click 138\nclick 118\nclick 132\nwait 1000\nexpect 131 \" OK\"\nclick 1\n");
  // Built here and not through run<>, because the result and choice() are read after the dialog
  // has closed.
  Rs485SettingsDialog dialog(nullptr, link);
  EXPECT_EQ(dialog.runModal(), w16::IDOK);
  w16::testing::expectGoldenText("program_9600_odd", transcriptFrom("dialog 128 create"));
  EXPECT_EQ(transmitter.transmitter().lineSettings(), 130);
  EXPECT_EQ(dialog.choice().baudIndex, 2);
  EXPECT_EQ(dialog.choice().parity, ParityChoice::Odd);
}

TEST_F(Registers, InHartModeTheRegisterCommandsOnlySayWhy) {
  // The commands receive only an owner window, so the mode has to be set on the program-wide link.
  programLink().settings().mode = LinkMode::Hart;
  registerOperationCommands();
  useScript("answer IDOK\nanswer IDOK\n");
  w16::Window owner;
  for (const int id : {resources::menu_id::kRegistersRead, resources::menu_id::kRegistersWrite})
    (*dialogCommand(id))(owner);
  // The command table outlives this test, so it is emptied again for the tests that follow.
  clearDialogCommands();
  EXPECT_EQ(boxes(),
            (std::vector<std::string>{"Opcja dostępna dla RS485", "Opcja dostępna dla RS485"}));
  // The message takes the place of dialogs 129 and 130: neither is even created.
  EXPECT_TRUE(linesOf({"dialog"}).empty());
}

}  // namespace
}  // namespace kvtx

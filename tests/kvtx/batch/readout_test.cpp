// kvtx read in the process: the read-out dialog run by the batch against the simulator on the
// virtual line, its JSON compared with golden files (W16_UPDATE_GOLDEN=1 writes them).
#include <gtest/gtest.h>

#include <algorithm>

#include "kvtx/batch/batch_session.h"
#include "kvtx/batch/programming_run.h"
#include "kvtx/batch/readout_report.h"
#include "kvtx/batch/readout_run.h"
#include "kvtx/link/link_context.h"
#include "kvtx/operations/display_dialog.h"
#include "kvtx/shell/port_access_notice.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/kvtx/batch/batch_fixture.h"
#include "tests/support/golden_file.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "tools/txsim/identity.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

using testing::transmitterOf;

class BatchReadout : public testing::BatchTest {
 protected:
  // Besides the result, this takes the shared record, model and link settings as they are at the
  // call. Call it before another read-out or a reset changes them.
  std::string json(const ReadoutResult& result) {
    return readoutJson(result, transmitterConfig(), transmitterModel(), linkSettings());
  }
};

TEST_F(BatchReadout, AKvtx22OverHart) {
  // The simulator is declared before the line that uses it, so it is destroyed after it. Both must
  // be in place before read(), which always takes COM1.
  txsim::Simulator transmitter(transmitterOf("KVTX-22"));
  w16::VirtualSerialLine line("COM1", transmitter);
  const ReadoutResult result = read({});
  EXPECT_TRUE(result.complete);
  EXPECT_TRUE(result.boxes.empty());
  w16::testing::expectGoldenText("kvtx22_hart", json(result));
  EXPECT_FALSE(linkState().portOpen) << "the dialog's end closes the port";
}

TEST_F(BatchReadout, AnRqns21UOverRs485At9600AtAddress5) {
  auto options = transmitterOf("RQNS-21-U");
  // The simulator's address and the one in the batch options below must agree, as must the baud
  // rate, where index 2 means 9600.
  options.transmitter.pollingAddress = 5;
  txsim::Simulator transmitter(options);
  w16::VirtualSerialLine line("COM1", transmitter);
  const ReadoutResult result =
      read({.mode = LinkMode::Rs485, .address = 5, .baudIndex = 2, .parity = ParityChoice::None});
  EXPECT_TRUE(result.complete);
  w16::testing::expectGoldenText("rqns21u_rs485", json(result));
}

TEST_F(BatchReadout, ASilentTransmitterRunsOutOfTime) {
  auto options = transmitterOf("KVTX-22");
  options.faults.silent = true;
  txsim::Simulator transmitter(options);
  w16::VirtualSerialLine line("COM1", transmitter);
  // The start is taken just before the read-out, so that the two bounds below measure the run
  // alone: not less than the 10000 ms allowed, and less than 2000 ms over.
  const w16::Milliseconds started = w16::clock().now();
  const ReadoutResult result = read({}, 10000);
  EXPECT_FALSE(result.complete);
  // This tells a run that used up its time from one whose port did not open; both are incomplete.
  EXPECT_FALSE(result.endedAtOnce);
  // The identity is asked again and again: the dialog is between "Czytanie danych" and
  // "Brak odpowiedzi" when the time is up.
  EXPECT_TRUE(result.status == "Czytanie danych" || result.status == "Brak odpowiedzi")
      << result.status;
  EXPECT_GE(w16::clock().now() - started, 10000);
  EXPECT_LT(w16::clock().now() - started, 12000);
  // Running out of time must close the port just as a normal end does.
  EXPECT_FALSE(linkState().portOpen);
}

TEST_F(BatchReadout, APortThatWillNotOpenEndsAtOnceWithTheDialogsBox) {
  // No simulator and no link: COM1 does not open.
  const ReadoutResult result = read({});
  EXPECT_TRUE(result.endedAtOnce);
  // The count is asserted first because the next line reads the first box.
  ASSERT_EQ(result.boxes.size(), 1u);
  EXPECT_EQ(result.boxes[0].text, "Zmień port szeregowy ");
}

// kvtx program in the process: the read-out, the record as a document would set it, the
// programming dialog's write with its verification, and a second read-out.
TEST_F(BatchReadout, ProgrammingWritesTheRecordAndTheNextReadOutReturnsIt) {
  txsim::Simulator transmitter(transmitterOf("KVTX-22"));
  w16::VirtualSerialLine line("COM1", transmitter);
  // This read-out must come first: it prepares the link, which runProgramming does not do here,
  // and fills the shared record that the lines below change.
  ASSERT_TRUE(read({}).complete);
  // A reference to the shared record, not a copy. runProgramming is given only a time limit, so
  // the values to write have to be set here.
  TransmitterConfig& config = transmitterConfig();
  config.sensorType = 1;
  config.rangeMin = -50.0f;
  config.rangeMax = 150.0f;
  config.thresholdActive = 1;
  config.thresholdDirection = 1;
  config.threshold = 100.0f;
  config.hysteresis = 5.0f;
  config.filterOrder = 2;
  config.filterTime = 2;
  config.breakSignalling = 1;
  const ProgrammingResult programming = runProgramming(30000);
  EXPECT_TRUE(programming.written);
  EXPECT_EQ(programming.status, "Koniec programowania");
  // One box comes before the transmitter is identified and one after the write, so their order is
  // part of the check.
  ASSERT_EQ(programming.boxes.size(), 2u);
  EXPECT_EQ(programming.boxes[0].text, "Nastąpi rozpoznanie przetwornika");
  EXPECT_EQ(programming.boxes[1].text, "Dane zostały zapisane");

  // The record still holds the values just written. Without this reset the golden comparison could
  // pass on them even if the second read-out brought nothing back.
  transmitterConfig() = TransmitterConfig{};
  const ReadoutResult again = read({});
  ASSERT_TRUE(again.complete);
  w16::testing::expectGoldenText("kvtx22_after_programming", json(again));
}

TEST_F(BatchReadout, ARangeThatNeverVerifiesEndsWithTheFailureBox) {
  auto options = transmitterOf("KVTX-22");
  // The simulator ignores command 35, so the range it reports never becomes the confirmed one,
  // while the read-out before it still works.
  options.faults.ignoredCommands = {35};
  txsim::Simulator transmitter(options);
  w16::VirtualSerialLine line("COM1", transmitter);
  ASSERT_TRUE(read({}).complete);
  const ProgrammingResult programming = runProgramming(60000);
  // The two flags differ on purpose: the data went out, but the verification did not succeed.
  EXPECT_TRUE(programming.sent);
  EXPECT_FALSE(programming.written);
  ASSERT_FALSE(programming.boxes.empty());
  EXPECT_EQ(programming.boxes.back().text, "Dane nie zostały zapisane prawidłowo");
  // The history lists ignored commands as well, so it shows how often the range was sent: four
  // times before the dialog gives up.
  EXPECT_EQ(std::count(transmitter.history().begin(), transmitter.history().end(), "HART 35"), 4);
}

// A driver whose port opens for nobody, for lack of permission.
class RefusingDriver final : public CommDriver {
 public:
  // Opening is the only call that fails. The others return 0 just to complete the interface.
  int openComm(std::string_view, unsigned, unsigned) override { return w16::IE_HARDWARE; }
  int buildCommDcb(std::string_view, w16::DCB&) override { return 0; }
  int setCommState(const w16::DCB&) override { return 0; }
  long escapeCommFunction(int, int) override { return 0; }
  int writeComm(int, const void*, int) override { return 0; }
  int readComm(int, void*, int) override { return 0; }
  int getCommError(int, w16::COMSTAT*) override { return 0; }
  int closeComm(int) override { return 0; }
  int drainCommOutput(int, w16::Milliseconds) override { return 0; }
  // The answer is the same for whatever port is asked about. The false at the end selects the text
  // that tells the user how to join the group.
  std::optional<w16::DeviceAccessProblem> accessProblem(std::string_view) override {
    return w16::DeviceAccessProblem{"/dev/ttyUSB0", "dialout", "jan", false};
  }
};

TEST(PortAccess, AnOpenRefusedForPermissionTellsTheObserverWhoOwnsTheDevice) {
  RefusingDriver driver;
  LinkState state;
  LinkSettings settings;
  settings.portIndex = 2;
  LinkContext link(driver, state, settings);
  // Without an observer a refused open must simply return false and not try to call one.
  EXPECT_FALSE(link.openPort()) << "no observer: only the failure";
  std::string told;
  // The observer runs inside openPort, so the text is filled by the time the second attempt
  // returns. Port index 2 reaches it as the name COM3.
  link.setAccessProblemObserver([&](std::string_view port, const w16::DeviceAccessProblem& p) {
    told = std::string(port) + " " + p.device.string() + " " + p.group;
  });
  EXPECT_FALSE(link.openPort());
  EXPECT_EQ(told, "COM3 /dev/ttyUSB0 dialout");
}

// In the program's window: the box with the fix comes before the dialog's own text.
class PortAccessInADialog : public w16::testing::UiTest {};

TEST_F(PortAccessInADialog, TheLiveDisplayExplainsTheRefusedPortFirst) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot());
  resources::registerResources();
  w16::setProgramTitle("KVTX WIN");
  // The script has to be set before runModal, which does not return until the dialog ends. Its
  // first line answers the message box and its second clicks control 1 to end the dialog.
  useScript("answer IDOK\nclick 1\n");
  RefusingDriver driver;
  LinkState state;
  LinkSettings settings;
  settings.portIndex = 0;
  LinkContext link(driver, state, settings);
  // This connects the link's refusals to the message box, so it must come before the dialog tries
  // to open the port.
  explainPortAccessProblems(link);
  DisplayDialog dialog(nullptr, link);
  dialog.runModal();
  // Only message boxes and the texts of control 132 are kept, in the order they appeared. The box
  // must fall between the dialog's first text and its error text.
  const auto shown = linesOf({"msgbox show", "text 104/132"});
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], at(0, "text 104/132 \"Inicjalizacja połączenia\""));
  // The transcript writes line breaks as \n, hence the doubled backslashes. The caption is the
  // program title set above, and style 0x0010 is the stop icon with a single OK button.
  EXPECT_EQ(shown[1],
            at(0,
               "msgbox show \"Brak uprawnień do portu COM1: urządzenie /dev/ttyUSB0 należy do "
               "grupy dialout.\\n\\nDodaj użytkownika jan do tej grupy:\\n    sudo usermod -a "
               "-G dialout jan\\na następnie wyloguj się i zaloguj ponownie.\" \"KVTX WIN\" "
               "style=0x0010"));
  EXPECT_EQ(shown[2], at(0, "text 104/132 \"Bład w otwarciu portu\""));
}

}  // namespace
}  // namespace kvtx

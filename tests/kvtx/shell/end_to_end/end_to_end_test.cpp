// Whole runs of the kvtx program: headless, on the virtual clock, against the simulator in the
// same process (--demo), driven by a UI script. Each transcript is compared with its golden
// file beside this test; W16_UPDATE_GOLDEN=1 writes the golden files instead.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pdf_text.h"
#include "tests/support/peer.h"
#include "tests/support/temp_root.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct RunResult {
  int status;
  std::string transcript;
};

class KvtxRun : public ::testing::Test {
 protected:
  void writeProfile(const std::string& text) {
    writeFile(root.driveC() / "WINDOWS" / "KVTX.INI", text);
  }

  RunResult run(const std::string& script, const std::string& options = {}) {
    const std::filesystem::path dir = root.path();
    writeFile(dir / "script.txt", script);
    const std::string command =
        "W16_UI=headless W16_CLOCK=virtual W16_UI_SCRIPT='" + (dir / "script.txt").string() +
        "' W16_TRANSCRIPT='" + (dir / "transcript.txt").string() +
        "' '" W16_BINARY_DIR "/kvtx/kvtx' --demo --steady --root '" + dir.string() + "' " +
        options + " >'" + (dir / "output.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), readFile(dir / "transcript.txt")};
  }

  void expectGolden(const std::string& name, const RunResult& result) {
    const std::filesystem::path golden =
        std::filesystem::path(W16_TEST_DIR) / "golden" / (name + ".txt");
    if (std::getenv("W16_UPDATE_GOLDEN")) writeFile(golden, result.transcript);
    EXPECT_EQ(result.status, 0) << readFile(root.path() / "output.txt");
    EXPECT_EQ(result.transcript, readFile(golden)) << "golden file " << golden;
  }

  w16::testing::TempRoot root;
};

TEST_F(KvtxRun, FreshRootAsksForThePortAndReadsAKvtx21U) {
  expectGolden(
      "fresh_root_hart_readout",
      run("select 148 0\nclick 1\nwait 6000\nexpect 113/143 \"Koniec\"\nclick 1\nmenu 57665\n",
          "--model KVTX-21-U"));
}

TEST_F(KvtxRun, TheSameReadOutOverRs485At19200) {
  writeProfile("[COM]\r\nCOM=0\r\n[Transmisja]\r\nRS485=1\r\n[BAUD]\r\nBAUD=3\r\n");
  expectGolden("rs485_readout", run("wait 6000\nexpect 113/143 \"Koniec\"\nclick 1\nmenu 57665\n",
                                    "--model KVTX-21-U --rs485"));
}

TEST_F(KvtxRun, LiveDisplayOfAPt100AfterTheReadOut) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  expectGolden("pt100_live_display", run("wait 6000\nclick 1\nmenu 61204\nwait 8000\nexpect "
                                         "104/101 \"25.0 °C\"\nclick 1\nmenu 57665\n",
                                         "--model KVTX-21-R"));
}

// The read-out, a new range and a threshold programmed into the KVTX-21-U of the demo, and the
// read-out again showing them.
TEST_F(KvtxRun, ProgrammingANewRangeAndReadingItBack) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  expectGolden("programming_read_back",
               run("wait 6000\nclick 1\nmenu 61205\nanswer IDOK\nwait 3000\n"
                   "type 105/102 \"50.5\"\ntype 105/103 \"500\"\nclick 105/119\n"
                   "click 105/121\nclick 105/132\nanswer IDOK\nwait 15000\n"
                   "expect 105/142 \"Koniec programowania\"\nclick 105/2\nmenu 61208\n"
                   "wait 6000\nexpect 113/134 \"Zakres min:               50.5 °C\"\n"
                   "click 1\nmenu 57665\n",
                   "--model KVTX-21-U"));
}

// After the read-out, the EEPROM low page and RAM 1 of a KVTX-22: the dialog shows the count
// and closes by itself each time.
TEST_F(KvtxRun, MemoryPagesAfterTheReadOut) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  expectGolden("memory_pages",
               run("wait 6000\nclick 1\nmenu 61211\nwait 3650\nexpect 110/130 \"Inicjalizacja "
                   "portu \\r\\nKoniec wysyłania\\r\\nIlość RX: 256.\"\nwait 1350\nmenu "
                   "32787\nwait 5000\nmenu 57665\n",
                   "--model KVTX-22"));
}

// "Kalibracja" without the service code: the stages chosen in dialog 112 ("all": input, output
// and compensation of the KVTX-21-U), then the guided calibration 111 runs them and closes.
TEST_F(KvtxRun, TheGuidedCalibrationFromTheMenu) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  expectGolden("guided_calibration",
               run("wait 6000\nclick 1\nmenu 61206\nanswer IDOK\nclick 112/115\nclick 112/1\n"
                   "wait 2000\nexpect 111/133 \"Ustaw 0 mV\"\nclick 111/143\n"
                   "wait 2000\nexpect 111/133 \"Ustaw 80 mV\"\nclick 111/143\n"
                   "wait 4000\nexpect 111/101 \"5.6\"\ntype 111/101 \"5.62\"\nclick 111/143\n"
                   "wait 3000\nexpect 111/101 \"18.4\"\ntype 111/101 \"18.37\"\n"
                   "click 111/143\nwait 3000\nexpect 111/132 \"Wpisz temperature\"\n"
                   "type 111/101 \"24.1\"\nclick 111/143\nwait 4000\nmenu 57665\n",
                   "--model KVTX-21-U"));
}

// With the service code typed at the start, "Kalibracja" opens the service calibration 134 and
// "Ustaw DELTA" its dialog, which refuses 201 and keeps 12 in KVTX.INI.
TEST_F(KvtxRun, TheServiceCodeOpensTheServiceCalibrationAndDelta) {
  writeProfile("[COM]\r\nCOM=0\r\n[PASSWORD]\r\nP0=1\r\nP1=serw1\r\nP2=kal2\r\nP3=prog3\r\n");
  expectGolden("service_calibration",
               run("type 116/101 \"vukd\"\nclick 116/1\nwait 6000\nclick 1\nmenu 61206\n"
                   "wait 1500\nclick 134/133\nwait 1500\nexpect 134/131 \"Dana zapisana\"\n"
                   "click 134/1\nwait 1500\nmenu 32782\nexpect 127/101 \"5\"\n"
                   "type 127/101 \"201\"\nanswer IDOK\nclick 127/1\ntype 127/101 \"12\"\n"
                   "click 127/1\nmenu 57665\n",
                   "--model KVTX-21-U"));
  EXPECT_NE(readFile(root.driveC() / "WINDOWS" / "KVTX.INI").find("[DELTA]\r\nDELTA=12"),
            std::string::npos);
}

// Drukuj after the read-out: the print dialog, the PDF file in the root's print folder under the
// document's name, holding what the read-out found.
TEST_F(KvtxRun, PrintsTheReadOutToAPdf) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  expectGolden("print_after_readout",
               run("wait 6000\nclick 1\nmenu 57607\nclick 1\nmenu 57665\n", "--model KVTX-21-U"));
  const auto pdf = root.path() / "print" / "Kvtx.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (!w16::testing::havePoppler())
    W16_PEER_MISSING() << "pdftotext missing: install poppler-utils";
  const std::string text = w16::testing::pdfText(pdf);
  for (const char* line : {"Konfiguracja przetwornika typu : KVTX-21-U", "Typ czujnika : TC typu K",
                           "Zakres max : 600. st.C", "Próg : nie aktywny"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;
}

// The simulator's own line and faults through demo mode: address 1 at 9600 bit/s odd, silent.
// The read-out asks for the identity again and again with "Brak odpowiedzi", the live display
// empties its fields and does the same.
TEST_F(KvtxRun, ASilentTransmitterAtAddress1And9600Odd) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  expectGolden("rs485_silent_address1_9600",
               run("wait 3150\nexpect 113/143 \"Brak odpowiedzi\"\nclick 1\nmenu 61204\nwait "
                   "1350\nexpect 104/132 \"Brak odpowiedzi\"\nclick 1\nmenu 57665\n",
                   "--rs485 --address 1 --baud 9600 --parity odd --silent"));
}

// Commands 1, 2 and 202 never answered: after the read-out the live display blanks its values
// after three misses and asks to check the connection after six (the answer waits for it).
TEST_F(KvtxRun, ALiveDisplayWhoseValuesNeverCome) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  expectGolden("display_values_missing",
               run("wait 6000\nexpect 113/143 \"Koniec\"\nclick 1\nanswer IDOK\nmenu "
                   "61204\nwait 13000\nclick 1\nmenu 57665\n",
                   "--model KVTX-22 --ignore-command 1 --ignore-command 2 --ignore-command 202"));
}

// A line that flips bits: the refused replies show in the transcript, and the read-out still
// ends with the values a clean line gives.
TEST_F(KvtxRun, AReadOutThroughBitErrors) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  expectGolden("readout_through_bit_errors",
               run("wait 20000\nexpect 113/143 \"Koniec\"\nexpect 113/135 \"Zakres max:  "
                   "            600. °C\"\nclick 1\nmenu 57665\n",
                   "--bit-errors 60 --seed 3"));
}

// The service commands from the menu, each on a line log emptied before it: the sensor data,
// the text memo, the line monitor and the HART console (command 0 typed after the template).
TEST_F(KvtxRun, TheServiceDialogsFromTheMenu) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  expectGolden(
      "service_dialogs",
      run("wait 6000\nclick 1\nmenu 61213\nwait 2000\nexpect 118/131 \"Numer seryjny "
          "czujnika:        256\"\nclick 1\nmenu 32786\nwait 2000\nexpect 123/101 "
          "\"KVTX\"\nclick 2\nmenu 32778\nwait 1000\nclick 1\nmenu 32775\nwait 500\ntype 149 "
          "\"do wysłania:\\r\\n0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x2, 0x80, 0x0, 0x0,\"\nkey "
          "Enter\nwait 2000\nclick 2\nmenu 57665\n",
          "--model KVTX-22"));
}

// The demo's live display is seen to live: the simulated process value drifts, deterministically.
TEST_F(KvtxRun, TheDemosLiveDisplayShowsTheValueChangingWithinTenSeconds) {
  writeProfile("[COM]\r\nCOM=0\r\n");
  const std::filesystem::path dir = root.path();
  writeFile(dir / "script.txt",
            "wait 6000\nclick 1\nmenu 61204\nwait 10000\nclick 1\nmenu 57665\n");
  const std::string command = "W16_UI=headless W16_UI_SCRIPT='" + (dir / "script.txt").string() +
                              "' W16_TRANSCRIPT='" + (dir / "transcript.txt").string() +
                              "' '" W16_BINARY_DIR "/kvtx/kvtx' --demo --root '" + dir.string() +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
  std::istringstream transcript(readFile(dir / "transcript.txt"));
  std::set<std::string> values;
  for (std::string line; std::getline(transcript, line);)
    if (line.find(" text 104/101 ") != std::string::npos)
      values.insert(line.substr(line.find('"')));
  EXPECT_GE(values.size(), 2u) << readFile(dir / "transcript.txt");
}

// The headless demo without --root (what scripts/run.sh runs without a display) makes its root in
// the temporary folder and removes it when the run ends, although a headless end does not unwind.
TEST_F(KvtxRun, TheHeadlessDemoRemovesItsTemporaryRoot) {
  const std::filesystem::path temporary = root.path() / "tmp";
  std::filesystem::create_directories(temporary);
  const std::string command = "TMPDIR='" + temporary.string() +
                              "' W16_UI=headless W16_TRANSCRIPT=/dev/null '" W16_BINARY_DIR
                              "/kvtx/kvtx' --demo >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "left in " << temporary;
}

// The demo roots left in a temporary folder (Qt keeps a runtime folder of its own there when
// XDG_RUNTIME_DIR is not set, which is not the demo's).
std::vector<std::string> demoRootsIn(const std::filesystem::path& folder) {
  std::vector<std::string> roots;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("kvtx-demo-"))
      roots.push_back(entry.path().filename().string());
  return roots;
}

// A demo without --root prints into the folder it was started in: the PDF outlives the
// temporary root, which goes as before.
TEST_F(KvtxRun, TheDemosPrintoutOutlivesItsTemporaryRoot) {
  const std::filesystem::path temporary = root.path() / "tmp";
  const std::filesystem::path here = root.path() / "here";
  std::filesystem::create_directories(temporary);
  std::filesystem::create_directories(here);
  writeFile(root.path() / "script.txt", "wait 6000\nclick 1\nmenu 57607\nclick 1\nmenu 57665\n");
  const std::string command =
      "cd '" + here.string() + "' && TMPDIR='" + temporary.string() +
      "' W16_UI=headless W16_UI_SCRIPT='" + (root.path() / "script.txt").string() +
      "' W16_TRANSCRIPT=/dev/null '" W16_BINARY_DIR "/kvtx/kvtx' --demo --steady >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(here / "Kvtx.pdf"));
  EXPECT_EQ(demoRootsIn(temporary), std::vector<std::string>{});
}

// A demo ended by a kill, Ctrl+C or its terminal closing removes its temporary root too, and
// ends by that signal.
TEST_F(KvtxRun, TheDemoEndedByASignalRemovesItsTemporaryRoot) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const std::filesystem::path temporary = root.path() / ("tmp" + std::to_string(signal));
    std::filesystem::create_directories(temporary);
    writeFile(root.path() / "wait.txt", "wait 600000\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("TMPDIR", temporary.c_str(), 1);
      ::setenv("W16_UI", "headless", 1);
      ::setenv("W16_CLOCK", "real", 1);
      ::setenv("W16_UI_SCRIPT", (root.path() / "wait.txt").c_str(), 1);
      ::setenv("W16_TRANSCRIPT", "/dev/null", 1);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::execl(W16_BINARY_DIR "/kvtx/kvtx", "kvtx", "--demo", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Once the demo has written its profile into the root, it is running.
    const auto started = [&] {
      for (const auto& entry : std::filesystem::directory_iterator(temporary))
        if (std::filesystem::exists(entry.path() / "drive_c" / "WINDOWS" / "KVTX.INI")) return true;
      return false;
    };
    for (int tries = 0; tries < 1000 && !started(); ++tries) ::usleep(10000);
    EXPECT_TRUE(started()) << "the demo did not start";
    ::usleep(100000);
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
    EXPECT_EQ(demoRootsIn(temporary), std::vector<std::string>{}) << "signal " << signal;
  }
}

TEST_F(KvtxRun, WithoutADisplayItSaysHowToRunInsteadOfShowingAWindowNobodySees) {
  const std::filesystem::path output = root.path() / "output.txt";
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u W16_UI '" W16_BINARY_DIR
      "/kvtx/kvtx' --demo >'" +
      output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string text = readFile(output);
  EXPECT_TRUE(text.starts_with("kvtx: there is no display here")) << text;
  EXPECT_NE(text.find("W16_UI=headless W16_TRANSCRIPT=/dev/stdout "), std::string::npos) << text;
}

}  // namespace

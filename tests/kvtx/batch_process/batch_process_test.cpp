// kvtx read, --ports and --map as a user runs them: the program against txsim on a
// pseudo-terminal, on the real clock, beside the same read-out in the program's window (headless).
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "kvtx/shell/document_format.h"
#include "tests/support/peer.h"
#include "tests/support/temp_root.h"
#include "tests/support/txsim_process.h"
#include "w16/core/root.h"
#include "w16/core/root_ports.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

class BatchProcess : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(w16::ensureRoot()); }

  // The program with `arguments` (and `environment` before it), on the test's root.
  ProgramRun kvtx(const std::string& arguments, const std::string& environment = {}) {
    const fs::path dir = root.path();
    const std::string command = environment + " '" W16_BINARY_DIR "/kvtx/kvtx' " + arguments +
                                " --root '" + dir.string() + "' >'" + (dir / "out.txt").string() +
                                "' 2>'" + (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), readFile(dir / "out.txt"), readFile(dir / "err.txt")};
  }

  w16::testing::TempRoot root;
};

// The last text each control of dialog 113 showed in a transcript.
std::map<int, std::string> dialogTexts(const std::string& transcript) {
  std::map<int, std::string> texts;
  std::istringstream lines(transcript);
  const std::string marker = " text 113/";
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(marker);
    if (at == std::string::npos) continue;
    const int id = std::stoi(line.substr(at + marker.size()));
    const auto open = line.find('"', at);
    texts[id] = line.substr(open + 1, line.size() - open - 2);
  }
  return texts;
}

// The number in a line of the read-out: "Zakres max:              600. °C" gives 600.
double numberIn(const std::string& line) {
  const auto colon = line.find(':');
  return std::stod(line.substr(line.find_first_not_of(' ', colon + 1)));
}

TEST_F(BatchProcess, ReadAgainstTxsimOnAPtyMatchesTheDialogsReadOutValueForValue) {
  w16::testing::TxsimProcess transmitter({"--model", "KVTX-21-U", "--serial", "4711"});
  ASSERT_FALSE(transmitter.linked().empty()) << "txsim did not link COM1";
  const fs::path document = root.path() / "tray.prg";
  const ProgramRun read = kvtx("read --port COM1 --json --out '" + document.string() + "'");
  ASSERT_EQ(read.status, 0) << read.err;
  const auto json = nlohmann::json::parse(read.out);

  // The same read-out in the program's window, on the same line and the same clock.
  std::ofstream(root.driveC() / "WINDOWS" / "KVTX.INI") << "[COM]\r\nCOM=0\r\n";
  std::ofstream(root.path() / "script.txt")
      << "wait 7000\nexpect 113/143 \"Koniec\"\nclick 1\nmenu 57665\n";
  const ProgramRun window = kvtx(
      "", "W16_UI=headless W16_CLOCK=real W16_UI_SCRIPT='" + (root.path() / "script.txt").string() +
              "' W16_TRANSCRIPT='" + (root.path() / "transcript.txt").string() + "'");
  ASSERT_EQ(window.status, 0) << window.err;
  const auto texts = dialogTexts(readFile(root.path() / "transcript.txt"));

  const std::pair<int, const char*> lines[] = {
      {132, "model"},           {133, "serialNumber"}, {131, "sensor"},   {139, "output"},
      {140, "breakSignalling"}, {134, "rangeMin"},     {135, "rangeMax"}, {136, "threshold"},
      {137, "hysteresis"},      {138, "filter"}};
  // A threshold that is off leaves the hysteresis line with the template's text.
  const std::map<int, std::string> initial = {{137, "Histereza:"}};
  for (const auto& [id, name] : lines) {
    const std::string shown = texts.count(id)     ? texts.at(id)
                              : initial.count(id) ? initial.at(id)
                                                  : "(never set)";
    EXPECT_EQ(json["lines"][name].get<std::string>(), shown) << name;
  }
  EXPECT_EQ(json["status"], "Koniec");
  EXPECT_EQ(json["model"], "KVTX-21-U");
  EXPECT_EQ(json["serialNumber"], 4711);
  EXPECT_DOUBLE_EQ(json["range"]["min"].get<double>(), numberIn(texts.at(134)));
  EXPECT_DOUBLE_EQ(json["range"]["max"].get<double>(), numberIn(texts.at(135)));
  EXPECT_EQ(json["sensor"]["name"], "TC typu K");

  // The document holds what was read.
  const std::string bytes = readFile(document);
  kvtx::TransmitterConfig config;
  kvtx::CharacteristicTable table;
  ASSERT_TRUE(kvtx::readDocument(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), config, table));
  EXPECT_EQ(config.modelName, "KVTX-21-U");
  EXPECT_EQ(config.serialNumber, 4711u);
  EXPECT_EQ(config.sensorType, json["sensor"]["code"].get<int>());
  EXPECT_FLOAT_EQ(config.rangeMax, json["range"]["max"].get<float>());
}

TEST_F(BatchProcess, ASilentTransmitterGivesStatusOneAfterTheTimeout) {
  w16::testing::TxsimProcess transmitter({"--silent"});
  ASSERT_FALSE(transmitter.linked().empty());
  const auto started = std::chrono::steady_clock::now();
  const ProgramRun read = kvtx("read --port COM1 --timeout 2");
  EXPECT_EQ(read.status, 1);
  EXPECT_TRUE(read.out.empty()) << read.out;
  EXPECT_NE(read.err.find("kvtx: the read-out did not end in 2 s"), std::string::npos) << read.err;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// A document written with the programming sequence into txsim on a pty, and a second read-out
// returning it.
TEST_F(BatchProcess, ProgramWritesADocumentAndASecondReadReturnsIt) {
  w16::testing::TxsimProcess transmitter({"--model", "KVTX-22"});
  ASSERT_FALSE(transmitter.linked().empty());
  kvtx::TransmitterConfig config;
  config.modelName = "KVTX-22";
  config.sensorType = 2;  // Ni 100
  config.rangeMin = -40.0f;
  config.rangeMax = 180.0f;
  config.thresholdActive = 1;
  config.thresholdDirection = 2;
  config.threshold = 120.0f;
  config.hysteresis = 4.0f;
  config.filterOrder = 1;
  config.filterTime = 5;
  const auto bytes = kvtx::writeDocument(config, kvtx::CharacteristicTable{});
  const fs::path document = root.path() / "ni100.prg";
  std::ofstream(document, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));

  const ProgramRun program = kvtx("program '" + document.string() + "' --port COM1");
  ASSERT_EQ(program.status, 0) << program.err;
  EXPECT_EQ(program.out, "Dane zostały zapisane\n");
  const ProgramRun read = kvtx("read --port COM1 --json");
  ASSERT_EQ(read.status, 0) << read.err;
  const auto json = nlohmann::json::parse(read.out);
  EXPECT_EQ(json["sensor"]["name"], "Ni 100");
  EXPECT_EQ(json["range"]["min"], -40.0);
  EXPECT_EQ(json["range"]["max"], 180.0);
  EXPECT_EQ(json["threshold"]["active"], true);
  EXPECT_EQ(json["threshold"]["direction"], "max");
  EXPECT_EQ(json["threshold"]["value"], 120.0);
  EXPECT_EQ(json["threshold"]["hysteresis"], 4.0);
  EXPECT_EQ(json["filter"]["order"], 1);
  EXPECT_EQ(json["filter"]["timeSeconds"], 5);
}

// A range that the transmitter never confirms: the block is sent four times, the dialog's box
// says the data were not written, and the status is 1 (the demo's simulator, virtual clock).
TEST_F(BatchProcess, AFailingVerificationGivesStatusOne) {
  const auto bytes = kvtx::writeDocument(kvtx::TransmitterConfig{}, kvtx::CharacteristicTable{});
  const fs::path document = root.path() / "default.prg";
  std::ofstream(document, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const ProgramRun failing =
      kvtx("program '" + document.string() + "' --demo --model KVTX-22 --ignore-command 35");
  EXPECT_EQ(failing.status, 1);
  EXPECT_EQ(failing.out, "");
  EXPECT_EQ(failing.err,
            "kvtx: message: Nastąpi rozpoznanie przetwornika\n"
            "kvtx: message: Dane nie zostały zapisane prawidłowo\n");
  EXPECT_EQ(kvtx("program '" + (root.path() / "none.prg").string() + "' --demo").status, 2);
}

// An adapter that echoes (txsim --echo on the pty): read with the setting of KVTX.INI on, and
// with it off the read-out asks for the identity until the time is up.
TEST_F(BatchProcess, AnEchoingLineIsReadWithTheSettingOnAndFailsWithItOff) {
  w16::testing::TxsimProcess transmitter({"--echo"});
  ASSERT_FALSE(transmitter.linked().empty());
  const ProgramRun off = kvtx("read --port COM1 --timeout 3");
  EXPECT_EQ(off.status, 1) << off.out;
  std::ofstream(root.driveC() / "WINDOWS" / "KVTX.INI") << "[Transmisja]\r\nECHO=1\r\n";
  const ProgramRun on = kvtx("read --port COM1");
  EXPECT_EQ(on.status, 0) << on.err;
  EXPECT_EQ(on.out.substr(0, on.out.find('\n')), "Typ przetwornika:       KVTX-22");
}

// The part of --ports about the root: the host's own devices differ from machine to machine.
std::string rootPart(const std::string& report) {
  return report.substr(report.find("COM ports of the machine root"));
}

TEST_F(BatchProcess, PortsWithNoneAndWithAPtyPairMappedAsCom2) {
  const std::string mapHint =
      "Map a port: kvtx --map COM1=DEVICE (a stable /dev/serial/by-id name is best); remove it: "
      "kvtx --map COM1=\n";
  const ProgramRun none = kvtx("--ports");
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(rootPart(none.out), "COM ports of the machine root " + root.path().string() +
                                    ":\n  none mapped\n" + mapHint);

  if (std::system("command -v socat >/dev/null") != 0) {
    W16_PEER_MISSING() << "socat missing: install the Debian package socat";
  }
  // A null-modem pair of pseudo-terminals, as socat makes one for trying a serial program.
  const fs::path end0 = root.path() / "ttyV0";
  const pid_t socat = ::fork();
  if (socat == 0) {
    const std::string first = "pty,raw,link=" + end0.string();
    const std::string second = "pty,raw,link=" + (root.path() / "ttyV1").string();
    ::execlp("socat", "socat", first.c_str(), second.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  for (int i = 0; i < 500 && !fs::exists(end0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const fs::path terminal = fs::canonical(end0);

  const ProgramRun map = kvtx("--map COM2='" + end0.string() + "'");
  EXPECT_EQ(map.status, 0) << map.err;
  EXPECT_EQ(map.out, "COM2 -> " + w16::rootPortLink(2).string() + " -> " + end0.string() + "\n");
  const ProgramRun pair = kvtx("--ports");
  EXPECT_EQ(rootPart(pair.out), "COM ports of the machine root " + root.path().string() +
                                    ":\n  COM2 -> " + end0.string() + "  (" + terminal.string() +
                                    ")  pseudo-terminal\n" + mapHint);
  const ProgramRun unmap = kvtx("--map COM2=");
  EXPECT_EQ(unmap.out, "COM2 is not mapped any more\n");
  EXPECT_EQ(kvtx("--map COM2=/etc/passwd").err, "kvtx: /etc/passwd is not a serial device\n");
  ::kill(socat, SIGTERM);
  ::waitpid(socat, nullptr, 0);
}

// A device this user may not open: as root the program runs as nobody; otherwise the test's
// own terminal loses its permission bits.
TEST_F(BatchProcess, APortWithoutPermissionSaysSoInPolishWithTheFix) {
  int master = -1, slave = -1;
  char name[64];
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  ASSERT_TRUE(w16::mapRootPort(1, name));
  std::string asUser;
  if (::geteuid() == 0) {
    ASSERT_EQ(std::system(("chmod -R a+rwX '" + root.path().string() + "'").c_str()), 0);
    ::chmod(name, 0660);
    asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  } else {
    ::chmod(name, 0);
  }
  const ProgramRun read = kvtx("read --port COM1 --timeout 2", asUser);
  EXPECT_EQ(read.status, 1);
  EXPECT_EQ(
      read.err.rfind("kvtx: Brak uprawnień do portu COM1: urządzenie " + std::string(name), 0), 0u)
      << read.err;
  EXPECT_NE(read.err.find("kvtx:     sudo usermod -a -G "), std::string::npos) << read.err;
  EXPECT_NE(read.err.find("kvtx: the read-out could not start: COM1 did not open"),
            std::string::npos)
      << read.err;
  ::close(slave);
  ::close(master);
}

}  // namespace

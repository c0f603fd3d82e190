// COPYFILE( of a 512 MiB file, plain and expanding an SZDD file, against cp of the same bytes
// on the same disk: the command run by an interpreter in this process, and scrx16 as a whole
// process (its start, some 20 ms of loading libraries, included), interleaved in rounds, each
// started after the disk has taken the previous run's writes; medians of wall time and the peak
// resident memory of each process. Then the same copy in a file-copy window, once to time it
// and once cancelled by a click 30 ms in, to show that the window answers while the copy runs.
//
//   build/default/bench/copy/copy_bench [rounds [folder]]
//
// With a folder the machine root is made there and kept, and a later run reuses its files.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/support/distribution_data.h"
#include "resources/scrx16/string_table.h"
#include "scrx16/actions/actions.h"
#include "scrx16/engine/interpreter.h"
#include "scrx16/engine/system_host.h"
#include "setupsupport/string_table.h"
#include "tools/disktool/szdd_compressor.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileSize = 512u << 20;

struct Run {
  double seconds = 0;
  long peakKilobytes = 0;
  bool ok = false;
};

// Runs argv in `directory` with extra environment entries; wall time and peak memory.
Run runProcess(const std::vector<std::string>& argv, const fs::path& directory,
               const std::vector<std::string>& environment) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(directory.c_str()) != 0) std::_Exit(126);
    for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::_Exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// Runs a script with an interpreter of this process, as scrx16 would.
Run runInProcess(const std::string& script) {
  const auto start = std::chrono::steady_clock::now();
  scrx16::SystemHost host;
  scrx16::Interpreter interpreter(host);
  scrx16::InstallActions(interpreter);
  Run run;
  run.ok = interpreter.RunScript(script) == scrx16::kOk;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

bool sameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
  std::vector<char> x(1 << 20), y(1 << 20);
  while (first && second) {
    first.read(x.data(), static_cast<std::streamsize>(x.size()));
    second.read(y.data(), static_cast<std::streamsize>(y.size()));
    if (first.gcount() != second.gcount() ||
        !std::equal(x.begin(), x.begin() + first.gcount(), y.begin()))
      return false;
  }
  return first.eof() && second.eof();
}

// Before each run: the previous run's writes reach the disk and its journal settles, so that
// no run pays for the one before it.
void settle() {
  ::sync();
  ::usleep(500000);
  ::sync();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const bool keep = argc > 2;
  const fs::path root =
      keep ? fs::absolute(argv[2])
           : fs::temp_directory_path() / ("w16-copy-bench-" + std::to_string(::getpid()));
  const fs::path drive = root / "drive_c";
  fs::create_directories(drive / "OUT");
  fs::create_directories(drive / "WINDOWS" / "SYSTEM");

  if (!fs::exists(drive / "BIG.DA_")) {
    std::printf("making the 512 MiB file and its SZDD form ...\n");
    const auto data = bench::distributionData(kFileSize);
    writeBytes(drive / "BIG.DAT", data);
    const auto packed = disktool::compressSzdd(data, 'T');
    writeBytes(drive / "BIG.DA_", packed);
    std::printf("  compressed to %zu bytes\n", packed.size());
  }
  writeText(drive / "PLAIN.SCR", "COPYFILE(\"C:\\BIG.DAT\", \"C:\\OUT\\BIG.DAT\")\r\n");
  writeText(drive / "EXPAND.SCR", "COPYFILE(\"C:\\BIG.DA_\", \"C:\\OUT\\BIG.DAT\")\r\n");
  writeText(drive / "WINDOW.SCR",
            "COPYFILE(1)\r\n\"C:\\BIG.DAT\", \"C:\\OUT\\BIG.DAT\", \"Copying\"\r\n"
            "ENDCOPYFILE()\r\nSTOP\r\n:EXIT\r\nOPEN(\"C:\\OUT\\EXIT.TXT\", 1, WRITE)\r\n");
  writeText(root / "cancel.ui", "wait 30\nclick 2\n");

  const std::vector<std::string> headless = {"W16_ROOT=" + root.string(), "W16_UI=headless"};
  ::setenv("W16_ROOT", root.c_str(), 1);
  ::setenv("W16_UI", "headless", 1);
  setupsupport::SetStringTable(
      [](unsigned id) { return std::string(scrx16::resources::LoadString(static_cast<int>(id))); });
  const std::string scrx16 = SCRX16_PROGRAM;
  const std::map<std::string, std::vector<std::string>> commands = {
      {"cp", {"cp", "BIG.DAT", "OUT/BIG.DAT"}},
      {"plain", {scrx16, "PLAIN.SCR"}},
      {"expand", {scrx16, "EXPAND.SCR"}},
      {"window", {scrx16, "WINDOW.SCR"}},
  };
  std::map<std::string, std::vector<double>> times;
  std::map<std::string, long> memory;
  const std::map<std::string, std::string> inProcess = {
      {"plain.in", "C:\\PLAIN.SCR"},
      {"expand.in", "C:\\EXPAND.SCR"},
  };
  const char* kinds[] = {"cp", "plain.in", "expand.in", "plain", "expand", "window"};
  for (int round = 0; round < rounds; ++round) {
    for (const char* kind : kinds) {
      fs::remove(drive / "OUT" / "BIG.DAT");
      settle();
      const Run run = inProcess.contains(kind) ? runInProcess(inProcess.at(kind))
                                               : runProcess(commands.at(kind), drive, headless);
      if (!run.ok) {
        std::fprintf(stderr, "%s failed\n", kind);
        return 1;
      }
      times[kind].push_back(run.seconds);
      memory[kind] = std::max(memory[kind], run.peakKilobytes);
      if (round == 0 && std::string(kind).starts_with("expand") &&
          !sameBytes(drive / "OUT" / "BIG.DAT", drive / "BIG.DAT")) {
        std::fprintf(stderr, "the expanded copy differs from the original\n");
        return 1;
      }
    }
  }

  // Cancel 30 ms in, on the real clock: the copy must let the click through and stop.
  fs::remove(drive / "OUT" / "BIG.DAT");
  settle();
  std::vector<std::string> cancelEnvironment = headless;
  cancelEnvironment.push_back("W16_CLOCK=real");
  cancelEnvironment.push_back("W16_UI_SCRIPT=" + (root / "cancel.ui").string());
  cancelEnvironment.push_back("W16_TRANSCRIPT=" + (root / "cancel.txt").string());
  const Run cancelled = runProcess({scrx16, "WINDOW.SCR"}, drive, cancelEnvironment);
  int gaugeLines = 0;
  {
    std::ifstream transcript(root / "cancel.txt");
    for (std::string line; std::getline(transcript, line);) {
      if (line.find(" input click") != std::string::npos) break;
      if (line.find(" gauge ") != std::string::npos) ++gaugeLines;
    }
  }

  std::printf("\n%d rounds; medians of wall time (each run), peak resident memory of processes\n",
              rounds);
  for (const char* kind : kinds) {
    std::printf("  %-10s %7.3f s  %7ld KiB   (", kind, median(times[kind]), memory[kind]);
    for (double t : times[kind]) std::printf(" %.3f", t);
    std::printf(" )\n");
  }
  const double cp = median(times["cp"]);
  std::printf("\nratios to cp (limits: plain 1.05, expanding 1.5)\n");
  std::printf("  COPYFILE( plain, the command              %6.3f\n",
              median(times["plain.in"]) / cp);
  std::printf("  COPYFILE( expanding SZDD, the command     %6.3f\n",
              median(times["expand.in"]) / cp);
  std::printf("  scrx16 process, plain                     %6.3f\n", median(times["plain"]) / cp);
  std::printf("  scrx16 process, expanding SZDD            %6.3f\n", median(times["expand"]) / cp);
  std::printf("  scrx16 process, plain in a copy window    %6.3f\n", median(times["window"]) / cp);
  std::printf(
      "\ncancelled 30 ms in: %s after %.3f s, %d gauge steps before the click, "
      "target %s, script at :EXIT %s\n",
      cancelled.ok ? "ended" : "FAILED", cancelled.seconds, gaugeLines,
      fs::exists(drive / "OUT" / "BIG.DAT") ? "LEFT BEHIND" : "removed",
      fs::exists(drive / "OUT" / "EXIT.TXT") ? "yes" : "NO");
  std::error_code ignored;
  if (!keep) fs::remove_all(root, ignored);
  return 0;
}

// Script lines per second: a long straight script, and a WHILE loop near the end of a
// 5000-line file (every WEND goes back to the WHILE line by number). The shell running the
// same straight script is measured alongside, as the nearest tool a user would pick instead.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "resources/scrx16/string_table.h"
#include "scrx16/engine/interpreter.h"
#include "scrx16/engine/system_host.h"
#include "setupsupport/string_table.h"

namespace {

namespace fs = std::filesystem;

class QuietHost : public scrx16::SystemHost {
 public:
  void debugLog(std::string_view) override {}
};

class BenchRoot {
 public:
  BenchRoot() {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("w16-bench-scripts-" + std::to_string(random()));
    fs::create_directories(root_ / "drive_c" / "WINDOWS" / "SYSTEM");
    ::setenv("W16_ROOT", root_.c_str(), 1);
    setupsupport::SetStringTable([](unsigned id) {
      return std::string(scrx16::resources::LoadString(static_cast<int>(id)));
    });
  }
  ~BenchRoot() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(root_ / "drive_c" / name, std::ios::binary) << text;
  }
  fs::path path(const std::string& name) const { return root_ / "drive_c" / name; }

 private:
  fs::path root_;
};

constexpr int kLines = 5000;

// 5000 lines of assignments, string edits and conditions, with a few labels.
std::string straightScript() {
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    switch (i % 5) {
      case 0:
        text += "SET %A% = " + std::to_string(i) + " + 3\r\n";
        break;
      case 1:
        text += "SET %B% = \"Line %A% of the script\"\r\n";
        break;
      case 2:
        text += "IF %A% > 100 SET %C% = LEFT(%B%, 4)\r\n";
        break;
      case 3:
        text += "REPLACE(%B%, \"script\", \"#CAPTION#\")\r\n";
        break;
      default:
        text += ":L" + std::to_string(i) + "\r\n";
        break;
    }
  }
  return text;
}

constexpr int kTurns = 1000;

// Filler first, then the loop in the last lines of the file.
std::string loopScript() {
  std::string text;
  for (int i = 0; i < kLines - 5; ++i) text += "// filler line " + std::to_string(i) + "\r\n";
  text += "SET %I% = 0\r\nWHILE %I% < " + std::to_string(kTurns) +
          "\r\n  SET %I% = %I% + 1\r\nWEND\r\nSTOP\r\n";
  return text;
}

void runScript(benchmark::State& state, const std::string& text, std::int64_t linesPerRun) {
  BenchRoot root;
  root.write("BENCH.SCR", text);
  for (auto _ : state) {
    QuietHost host;
    scrx16::Interpreter interpreter(host);
    if (interpreter.RunScript("C:\\BENCH.SCR") != scrx16::kOk) state.SkipWithError("script failed");
  }
  state.SetItemsProcessed(state.iterations() * linesPerRun);
  state.SetLabel("items = script lines");
}

void StraightScript(benchmark::State& state) { runScript(state, straightScript(), kLines); }

// Lines run: the filler, the SET, three per turn, the last WHILE and the STOP.
void WhileLoopAtTheEnd(benchmark::State& state) {
  runScript(state, loopScript(), (kLines - 5) + 1 + 3 * kTurns + 1 + 1);
}

// The same straight work written for the shell.
void ShellStraightScript(benchmark::State& state) {
  BenchRoot root;
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    switch (i % 5) {
      case 0:
        text += "A=$((" + std::to_string(i) + " + 3))\n";
        break;
      case 1:
        text += "B=\"Line $A of the script\"\n";
        break;
      case 2:
        text += "if [ $A -gt 100 ]; then C=${B%${B#????}}; fi\n";
        break;
      case 3:
        text += "B=${B%script}Setup\n";
        break;
      default:
        text += ": L" + std::to_string(i) + "\n";
        break;
    }
  }
  root.write("bench.sh", text);
  const std::string command = "sh " + root.path("bench.sh").string();
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("sh failed");
  state.SetItemsProcessed(state.iterations() * kLines);
  state.SetLabel("items = script lines");
}

BENCHMARK(StraightScript)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WhileLoopAtTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShellStraightScript)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

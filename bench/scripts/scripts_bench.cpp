// Script lines per second, in this process with the debug log off as a user runs it: a long
// straight script, a counting WHILE loop, and a loop near the end of a 5000-line file. The
// peers (the same work in the shell and in Lua) are run by scripts/bench.sh.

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

// Assignments, string edits and conditions, a label or a comment every fifth line.
std::string straightScript(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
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
      default:  // the label block holds some 4000 labels
        text += (i % 50 == 4 ? ":L" : "// step ") + std::to_string(i) + "\r\n";
        break;
    }
  }
  return text;
}

// A counting loop: three lines a turn (the WHILE, the SET and the WEND).
std::string loopScript(int turns) {
  return "SET %I% = 0\r\nWHILE %I% < " + std::to_string(turns) +
         "\r\n  SET %I% = %I% + 1\r\nWEND\r\nSTOP\r\n";
}

// Filler first, then the loop in the last lines of the file (every WEND goes back to the WHILE
// line by number).
std::string loopAtTheEndScript(int lines, int turns) {
  std::string text;
  for (int i = 0; i < lines - 5; ++i) text += "// filler line " + std::to_string(i) + "\r\n";
  return text + loopScript(turns);
}

void runScript(benchmark::State& state, const std::string& text, std::int64_t linesPerRun) {
  BenchRoot root;
  root.write("BENCH.SCR", text);
  for (auto _ : state) {
    scrx16::SystemHost host;
    scrx16::Interpreter interpreter(host);
    if (interpreter.RunScript("C:\\BENCH.SCR") != scrx16::kOk) state.SkipWithError("script failed");
  }
  state.SetItemsProcessed(state.iterations() * linesPerRun);
  state.SetLabel("items = script lines");
}

void StraightScript(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  runScript(state, straightScript(lines), lines);
}

// Lines run: the SET, three per turn, the last WHILE and the STOP.
void WhileLoop(benchmark::State& state) {
  const int turns = static_cast<int>(state.range(0));
  runScript(state, loopScript(turns), 1 + 3 * std::int64_t{turns} + 2);
}

// Lines run: the filler, the SET, three per turn, the last WHILE and the STOP.
void WhileLoopAtTheEnd(benchmark::State& state) {
  constexpr int kLines = 5000;
  const int turns = static_cast<int>(state.range(0));
  runScript(state, loopAtTheEndScript(kLines, turns), (kLines - 5) + 1 + 3 * turns + 2);
}

// An empty script: what a run costs before and after its lines.
void EmptyScript(benchmark::State& state) { runScript(state, "", 0); }

BENCHMARK(StraightScript)
    ->ArgName("lines")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WhileLoop)
    ->ArgName("turns")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WhileLoopAtTheEnd)
    ->ArgName("turns")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(EmptyScript)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// The registration database at scale: one RegQueryValue on a file of 8,000 and of 80,000 flat
// keys (it reads and parses the whole file, as every call does), and parsing the 80,000 once.
// Ten times the keys cost about ten times as much (linear), and a query costs little beyond
// parsing its file; looking every key up among all its siblings made it quadratic.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_root.h"
#include "w16/core/registry.h"
#include "w16/core/registry_tree.h"
#include "w16/core/root.h"

namespace {

namespace fs = std::filesystem;

std::string flatDatabase(int keys) {
  std::string text = "REGEDIT\r\n";
  for (int i = 0; i < keys; ++i)
    text += "HKEY_CLASSES_ROOT\\.k" + std::to_string(i) + " = value " + std::to_string(i) + "\r\n";
  return text;
}

// One machine root for the run, with CLASSES.REG of the current size.
class BenchRoot {
 public:
  BenchRoot() { (void)w16::ensureRoot(); }
  const std::string& use(int keys) {
    if (keys != keys_) {
      text_ = flatDatabase(keys);
      std::ofstream(root_.driveC() / "WINDOWS" / "CLASSES.REG", std::ios::binary) << text_;
      keys_ = keys;
    }
    return text_;
  }

 private:
  w16::testing::TempRoot root_;
  int keys_ = 0;
  std::string text_;
};

BenchRoot& benchRoot() {
  static BenchRoot root;
  return root;
}

// The last key of the file.
void BM_QueryOneKey(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string& text = benchRoot().use(keys);
  const std::string name = ".K" + std::to_string(keys - 1);
  std::string value;
  for (auto _ : state) {
    if (w16::RegQueryValue(w16::HKEY_CLASSES_ROOT, name, value) != w16::ERROR_SUCCESS)
      state.SkipWithError("the key is missing");
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_QueryOneKey)
    ->ArgName("keys")
    ->Arg(8000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond);

void BM_ParseOnce(benchmark::State& state) {
  const std::string& text = benchRoot().use(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w16::RegistryTree tree = w16::RegistryTree::parse(text);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseOnce)->ArgName("keys")->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

// With --write-file it only writes the database of KEYS keys to PATH (for the peers of
// scripts/bench.sh).
int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-file") == 0) {
    std::ofstream(argv[2], std::ios::binary) << flatDatabase(std::atoi(argv[3]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Private profile files at scale: reading and writing the last key of a file of 1,000 and of
// 10,000 keys (100 keys to a section), each call reading the whole file as it does in use, and
// each write replacing it through a new file and a rename. Ten times the keys should cost about
// ten times as much: a query is linear in the file. scripts/bench.sh sets the same calls of
// `git config` on the same entries beside them.
//
//   build/default/bench/profile/profile_bench [--benchmark_...] [--write-files FOLDER KEYS]
//
// With --write-files it only writes FOLDER/BIG.INI and FOLDER/big.gitconfig of KEYS keys.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_root.h"
#include "w16/core/profile.h"
#include "w16/core/root.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeysPerSection = 100;

std::string section(int i) { return "S" + std::to_string(i / kKeysPerSection); }
std::string key(int i) { return "K" + std::to_string(i % kKeysPerSection); }
std::string value(int i) { return "value of entry " + std::to_string(i); }

std::string iniText(int keys) {
  std::string text;
  for (int i = 0; i < keys; ++i) {
    if (i % kKeysPerSection == 0) text += "[" + section(i) + "]\r\n";
    text += key(i) + "=" + value(i) + "\r\n";
  }
  return text;
}

std::string gitConfigText(int keys) {
  std::string text;
  for (int i = 0; i < keys; ++i) {
    if (i % kKeysPerSection == 0) text += "[" + section(i) + "]\n";
    text += "\t" + key(i) + " = " + value(i) + "\n";
  }
  return text;
}

// One machine root for the run, with BIG.INI of the current size in its Windows directory.
class BenchRoot {
 public:
  BenchRoot() { (void)w16::ensureRoot(); }
  void use(int keys) {
    if (keys == keys_) return;
    std::ofstream(root_.driveC() / "WINDOWS" / "BIG.INI", std::ios::binary) << iniText(keys);
    keys_ = keys;
  }

 private:
  w16::testing::TempRoot root_;
  int keys_ = 0;
};

BenchRoot& benchRoot() {
  static BenchRoot root;
  return root;
}

void ReadLastKey(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  benchRoot().use(keys);
  for (auto _ : state) {
    const std::string got =
        w16::GetPrivateProfileString(section(keys - 1), key(keys - 1), "", 256, "BIG.INI");
    if (got != value(keys - 1)) state.SkipWithError("the key is missing");
  }
}

void WriteLastKey(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  benchRoot().use(keys);
  int round = 0;
  for (auto _ : state) {
    if (!w16::WritePrivateProfileString(section(keys - 1), key(keys - 1),
                                        "written " + std::to_string(round++), "BIG.INI"))
      state.SkipWithError("the write failed");
  }
  w16::WritePrivateProfileString(section(keys - 1), key(keys - 1), value(keys - 1), "BIG.INI");
}

BENCHMARK(ReadLastKey)->ArgName("keys")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteLastKey)->ArgName("keys")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-files") == 0) {
    const fs::path folder = argv[2];
    const int keys = std::atoi(argv[3]);
    std::ofstream(folder / "BIG.INI", std::ios::binary) << iniText(keys);
    std::ofstream(folder / "big.gitconfig", std::ios::binary) << gitConfigText(keys);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

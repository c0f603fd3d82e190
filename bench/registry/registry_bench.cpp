// The registration database at scale: one RegQueryValue on a file of 80,000 flat keys (it
// reads and parses the whole file, as every call does) against parsing the same bytes once.
// Their ratio shows what a query costs beyond reading its file; with the children indexed it
// stays near 1, where looking every key up among all its siblings made it quadratic.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "w16/core/registry.h"
#include "w16/core/registry_tree.h"
#include "w16/core/root.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 80000;

std::string flatDatabase() {
  std::string text = "REGEDIT\r\n";
  for (int i = 0; i < kKeys; ++i)
    text += "HKEY_CLASSES_ROOT\\.k" + std::to_string(i) + " = value " + std::to_string(i) + "\r\n";
  return text;
}

class BenchRoot {
 public:
  BenchRoot() {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("w16-bench-registry-" + std::to_string(random()));
    ::setenv("W16_ROOT", root_.c_str(), 1);
    (void)w16::ensureRoot();
    std::ofstream(root_ / "drive_c" / "WINDOWS" / "CLASSES.REG", std::ios::binary) << text;
  }
  ~BenchRoot() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const std::string text = flatDatabase();

 private:
  fs::path root_;
};

BenchRoot& benchRoot() {
  static BenchRoot root;
  return root;
}

void BM_QueryOneKeyOf80000(benchmark::State& state) {
  benchRoot();
  std::string value;
  for (auto _ : state) {
    if (w16::RegQueryValue(w16::HKEY_CLASSES_ROOT, ".K79999", value) != w16::ERROR_SUCCESS)
      state.SkipWithError("the key is missing");
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(benchRoot().text.size()));
}
BENCHMARK(BM_QueryOneKeyOf80000)->Unit(benchmark::kMillisecond);

void BM_ParseThe80000KeysOnce(benchmark::State& state) {
  const std::string& text = benchRoot().text;
  for (auto _ : state) {
    w16::RegistryTree tree = w16::RegistryTree::parse(text);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseThe80000KeysOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

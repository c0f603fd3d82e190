// SZDD on a 64 MiB file: expansion through our LZ service (in-process, and as `disktool
// expand`) against msexpand, compression by our writer against mscompress. Prints the ratios
// at the end of the run. Needs the Debian package mscompress.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/support/distribution_data.h"
#include "tools/disktool/szdd_compressor.h"
#include "w16/core/lz.h"
#include "w16/core/root.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Equals 67,108,864 bytes, which fits the 32-bit size that LZSeek returns in
// expandThroughLzService.
constexpr std::size_t kInputSize = 64u << 20;

Bytes makeInput() { return bench::distributionData(kInputSize); }

// State shared by the benchmarks and main. ourSize is set while the workspace is built; theirSize
// stays 0 until CompressMscompress has run and found its output file.
struct Workspace {
  fs::path folder;
  fs::path input;   // BIG.DAT
  fs::path ours;    // BIG.DA_, by our writer
  fs::path theirs;  // BIG.DAT_, by mscompress
  Bytes data;
  std::size_t ourSize = 0;
  std::size_t theirSize = 0;
};

void writeFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Workspace& workspace() {
  // Built on the first call and shared afterwards. Each benchmark calls workspace() before
  // timed(), so making and compressing the input stays out of the measured time.
  static Workspace space = [] {
    Workspace w;
    // The folder is the machine root of the run, and the files lie on its drive C.
    const fs::path root =
        fs::temp_directory_path() / ("w16-szdd-bench-" + std::to_string(::getpid()));
    ::setenv("W16_ROOT", root.c_str(), 1);
    // W16_ROOT has to be set before this call, so that names on C: resolve to the folder the files
    // below are written to.
    if (!w16::ensureRoot()) std::abort();
    w.folder = root / "drive_c";
    w.input = w.folder / "BIG.DAT";
    w.ours = w.folder / "BIG.DA_";
    w.theirs = w.folder / "BIG.DAT_";
    w.data = makeInput();
    writeFile(w.input, w.data);
    const Bytes compressed = disktool::compressSzdd(w.data, 'T');
    writeFile(w.ours, compressed);
    w.ourSize = compressed.size();
    return w;
  }();
  return space;
}

// Mean wall seconds per iteration of each benchmark, for the ratios.
std::map<std::string, double>& seconds() {
  static std::map<std::string, double> table;
  return table;
}

// std::system goes through a shell, so the times of external tools include starting the shell and
// the program. A nonzero exit status counts as failure.
bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// Runs body once per iteration and stores the mean under name for printRatio. A body that returns
// false ends the benchmark before anything is stored, so ratios that need this name are left out.
template <class Body>
void timed(benchmark::State& state, const std::string& name, Body body) {
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!body()) {
      state.SkipWithError((name + " failed").c_str());
      return;
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  seconds()[name] = total / static_cast<double>(state.iterations());
  // Counts the 64 MiB of expanded data in both directions, so the throughput of expansion and
  // compression refers to the same amount.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInputSize));
}

// Expands the way the bootstrap does: LZOpenFile, LZSeek to the end for the size, LZRead in
// 4096-byte pieces, each written to the target.
bool expandThroughLzService(const std::string& from, const fs::path& to) {
  const int handle = w16::LZOpenFile(from, w16::OF_READ | w16::OF_SHARE_DENY_NONE);
  if (handle < 0) return false;
  const std::int32_t size = w16::LZSeek(handle, 0, 2);
  // The seek for the size left the position at the end; without going back, the reads would not
  // start at the first byte.
  w16::LZSeek(handle, 0, 0);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> buffer(4096);
  std::int64_t left = size;
  // A failed open of the target or a negative size skips the loop, yet still reaches the closing
  // calls below.
  bool good = out >= 0 && size >= 0;
  while (good && left > 0) {
    // The last piece may be shorter: a size of 10,000 is read as 4096, 4096 and 1808.
    const int want = static_cast<int>(std::min<std::int64_t>(left, 4096));
    // A short read or a short write counts as failure, and a failed read keeps its buffer from
    // being written.
    good = w16::LZRead(handle, buffer.data(), want) == want &&
           ::write(out, buffer.data(), static_cast<std::size_t>(want)) == want;
    left -= want;
  }
  if (out >= 0) ::close(out);
  w16::LZClose(handle);
  return good;
}

void ExpandLzService(benchmark::State& state) {
  Workspace& w = workspace();
  timed(state, "expand.lz",
        [&] { return expandThroughLzService("C:\\BIG.DA_", w.folder / "lz.out"); });
}

void ExpandDisktool(benchmark::State& state) {
  Workspace& w = workspace();
  // Made before timing starts, since the command is given a folder as its target.
  fs::create_directories(w.folder / "disktool");
  timed(state, "expand.disktool", [&] {
    return run(std::string("'") + W16_DISKTOOL + "' expand '" + w.ours.string() + "' '" +
               (w.folder / "disktool").string() + "' >/dev/null");
  });
}

void ExpandMsexpand(benchmark::State& state) {
  Workspace& w = workspace();
  timed(state, "expand.msexpand", [&] {
    return run("msexpand < '" + w.ours.string() + "' > '" + (w.folder / "msexpand.out").string() +
               "'");
  });
}

void CompressOurs(benchmark::State& state) {
  Workspace& w = workspace();
  timed(state, "compress.ours", [&] {
    const Bytes compressed = disktool::compressSzdd(w.data, 'T');
    // Writing the result is part of the timed work, as mscompress also writes its output to a
    // file.
    writeFile(w.folder / "ours.ex_", compressed);
    // Compares the size with that of the first compression of the same data; the bytes themselves
    // are not compared.
    return compressed.size() == w.ourSize;
  });
  state.counters["compressed_bytes"] = static_cast<double>(w.ourSize);
}

void CompressMscompress(benchmark::State& state) {
  Workspace& w = workspace();
  timed(state, "compress.mscompress", [&] {
    // Clears the output of an earlier run, so the file measured after timing comes from this
    // command.
    fs::remove(w.theirs);
    return run("mscompress '" + w.input.string() + "' >/dev/null");
  });
  w.theirSize = fs::exists(w.theirs) ? static_cast<std::size_t>(fs::file_size(w.theirs)) : 0;
  state.counters["compressed_bytes"] = static_cast<double>(w.theirSize);
}

// msexpand and mscompress take one to two minutes each on this file: one run of those.
BENCHMARK(ExpandLzService)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ExpandDisktool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ExpandMsexpand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CompressOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(CompressMscompress)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void printRatio(const char* what, const std::string& ours, const std::string& theirs) {
  const auto& table = seconds();
  // A benchmark that was filtered out or failed has no entry, and its ratio is skipped. With
  // entries of 0.5 s and 2 s the line shows 0.250 (500 ms / 2000 ms).
  if (!table.contains(ours) || !table.contains(theirs)) return;
  std::printf("%-44s %6.3f  (%.0f ms / %.0f ms)\n", what, table.at(ours) / table.at(theirs),
              table.at(ours) * 1000, table.at(theirs) * 1000);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Returns the workspace the benchmarks used, or builds it here if none of them ran.
  Workspace& w = workspace();
  std::printf("\n64 MiB input; ratios below 1 favour us\n");
  printRatio("expansion time, LZ service / msexpand", "expand.lz", "expand.msexpand");
  printRatio("expansion time, disktool expand / msexpand", "expand.disktool", "expand.msexpand");
  printRatio("compression time, ours / mscompress", "compress.ours", "compress.mscompress");
  // Guards the division: the size is 0 when mscompress was not run or left no file.
  if (w.theirSize > 0)
    std::printf("%-44s %6.4f  (%zu / %zu bytes)\n", "compressed size, ours / mscompress",
                static_cast<double>(w.ourSize) / static_cast<double>(w.theirSize), w.ourSize,
                w.theirSize);
  std::error_code ignored;
  // The folder is drive_c, so its parent is the whole machine root. The error_code overload keeps
  // a failed removal from throwing.
  fs::remove_all(w.folder.parent_path(), ignored);
  return 0;
}

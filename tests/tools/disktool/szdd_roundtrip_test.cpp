// Our SZDD writer against independent readers (libmspack on its own, msexpand) and our LZ
// service against an independent writer (mscompress).

#include <gtest/gtest.h>
#include <mspack.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/support/peer.h"
#include "tests/support/temp_root.h"
#include "tools/disktool/szdd_compressor.h"
#include "w16/core/lz.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The lines differ only in their number, so the text is full of long matches broken at changing
// places.
Bytes text(std::size_t size) {
  Bytes bytes;
  for (int line = 0; bytes.size() < size; ++line) {
    const std::string piece =
        "[Setup] line " + std::to_string(line) + "=COPYFILE(\"A:\\\\SETUP.EX_\")\r\n";
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
  // Cuts the last line wherever needed, because the tests depend on exact sizes such as 4095 and
  // 4097.
  bytes.resize(size);
  return bytes;
}

Bytes randomBytes(std::size_t size) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 generator(20240611);
  Bytes bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator());
  return bytes;
}

// Runs of one byte much longer than a match, runs of the preset window's blank, and a period
// that is not a power of two.
Bytes runs() {
  Bytes bytes(1000, 'A');
  bytes.insert(bytes.end(), 300, ' ');
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<std::uint8_t>("xyz"[i % 3]));
  // An SZDD match covers at most 18 bytes, so a run of 19 cannot fit into one. The 1 after it
  // shows whether decoding resumes at the right place.
  bytes.insert(bytes.end(), 19, 0);
  bytes.push_back(1);
  return bytes;
}

struct Input {
  const char* name;
  Bytes data;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw object.
void PrintTo(const Input& input, std::ostream* out) { *out << input.name; }

// The sizes lie on both sides of two limits: 16, below which mscompress is not used, and 4096, the
// size of the SZDD window. The names become parts of test names, so they must be unique and
// alphanumeric.
std::vector<Input> inputs() {
  return {{"Empty", {}},
          {"OneByte", text(1)},
          {"Bytes15", text(15)},
          {"Bytes16", text(16)},
          {"Bytes4095", text(4095)},
          {"Bytes4096", text(4096)},
          {"Bytes4097", text(4097)},
          {"LeadingBlanks", Bytes(40, ' ')},
          {"Runs", runs()},
          {"Text1MiB", text(1 << 20)},
          {"Random1MiB", randomBytes(1 << 20)}};
}

bool havePeer(const char* tool) {
  // The shell reports success if it can find the tool. The name is pasted in unquoted, so it must
  // be a plain word.
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

void writeFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Everything the LZ service reads from `path`, or a note of the failure.
Bytes readThroughLzService(const fs::path& path) {
  // Failures come back as one-byte marks: '!' for the open, '?' for a failed or short read, '+'
  // for data beyond the reported size. None equals an input, since the one-byte input is '['.
  auto file = w16::lz::open(path);
  if (!file) return {'!'};
  Bytes out(static_cast<std::size_t>(file->size()));
  auto read = file->read(out);
  if (!read || *read != out.size()) return {'?'};
  // Reading one more byte must give zero bytes; otherwise the reported size was too small and the
  // comparison would miss the rest.
  Bytes rest(1);
  auto after = file->read(rest);
  if (!after || *after != 0) return {'+'};
  return out;
}

// libmspack with its own file I/O, none of our glue.
bool expandWithLibmspack(const fs::path& from, const fs::path& to) {
  msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(nullptr);
  if (decompressor == nullptr) return false;
  msszddd_header* header = decompressor->open(decompressor, from.c_str());
  bool done = false;
  if (header != nullptr) {
    done = decompressor->extract(decompressor, header, to.c_str()) == MSPACK_ERR_OK;
    // The header belongs to the decompressor, so it is closed before the decompressor is
    // destroyed, also when extraction failed.
    decompressor->close(decompressor, header);
  }
  mspack_destroy_szdd_decompressor(decompressor);
  return done;
}

class SzddRoundTrip : public ::testing::TestWithParam<Input> {
 protected:
  fs::path path(const std::string& name) const { return folder_.path() / name; }
  w16::testing::TempRoot folder_;
};

TEST_P(SzddRoundTrip, OurCompressorIsReadByEveryDecoder) {
  const Bytes& data = GetParam().data;
  const Bytes compressed = disktool::compressSzdd(data, 'T');
  writeFile(path("IN.DA_"), compressed);

  EXPECT_EQ(readThroughLzService(path("IN.DA_")), data) << "our LZ service";
  // Must stop here on failure: a missing output file reads as empty and would pass for the Empty
  // input.
  ASSERT_TRUE(expandWithLibmspack(path("IN.DA_"), path("mspack.out")));
  EXPECT_EQ(readFile(path("mspack.out")), data) << "libmspack";
  // Checked after the other two readers, so that they run even where the tool is not installed.
  if (!havePeer("msexpand"))
    W16_PEER_MISSING() << "msexpand missing: install the Debian package mscompress";
  // The tool works from standard input to standard output. Single quotes protect blanks in the
  // paths, which must not contain a single quote themselves.
  const std::string command = "msexpand < '" + path("IN.DA_").string() + "' > '" +
                              path("msexpand.out").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readFile(path("msexpand.out")), data) << "msexpand";
}

TEST_P(SzddRoundTrip, MscompressOutputIsReadByTheLzServiceAndIsNoSmaller) {
  const Bytes& data = GetParam().data;
  // mscompress writes wrong files for inputs of 1 to 15 bytes.
  if (data.size() < 16) GTEST_SKIP() << "mscompress is not correct below 16 bytes";
  if (!havePeer("mscompress"))
    W16_PEER_MISSING() << "mscompress missing: install the Debian package mscompress";
  writeFile(path("IN.DAT"), data);
  ASSERT_EQ(std::system(("mscompress '" + path("IN.DAT").string() + "' >/dev/null 2>&1").c_str()),
            0);
  // mscompress appends '_' to the whole name, so IN.DAT becomes IN.DAT_.
  EXPECT_EQ(readThroughLzService(path("IN.DAT_")), data);
  // Whole files are compared, headers included, and equal size is good enough.
  EXPECT_LE(disktool::compressSzdd(data, 'T').size(), fs::file_size(path("IN.DAT_")));
}

INSTANTIATE_TEST_SUITE_P(Inputs, SzddRoundTrip, ::testing::ValuesIn(inputs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

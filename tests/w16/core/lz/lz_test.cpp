#include "w16/core/lz.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_root.h"
#include "w16/core/dos_path.h"
#include "w16/core/root.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kReadShared = w16::OF_READ | w16::OF_SHARE_DENY_NONE;

// A body made by hand, independent of any compressor: three literals, then a six-byte match
// at window position 4080 (where the first literal went): "ABCABCABC".
const Bytes kAbcBody = {0x07, 'A', 'B', 'C', 0xF0, 0xF3};
const std::string kAbcText = "ABCABCABC";

Bytes szdd(std::uint32_t declaredLength, const Bytes& body, std::uint8_t method = 'A') {
  w16::lz::SzddHeader header;
  header.method = method;
  header.missingCharacter = 'X';
  header.expandedLength = declaredLength;
  Bytes file = w16::lz::encodeHeader(header);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes prefix(const Bytes& bytes, std::size_t count) {
  return Bytes(bytes.begin(), bytes.begin() + count);
}

class LzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    ASSERT_TRUE(w16::setCurrentDrive('C'));
    ASSERT_TRUE(w16::setCurrentDirectory("C:\\"));
  }
  // Writes a file into C:\ and returns its DOS path.
  std::string write(const std::string& name, const Bytes& bytes) {
    std::ofstream(folder_.driveC() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return "C:\\" + name;
  }
  // Everything LZRead gives in reads of `chunk` bytes, until 0 or an error (appended as a
  // negative number in text).
  static std::string readAll(int handle, int chunk) {
    std::string text;
    std::vector<char> buffer(static_cast<std::size_t>(chunk));
    for (int guard = 0; guard < 10000; ++guard) {
      const int got = w16::LZRead(handle, buffer.data(), chunk);
      if (got < 0) return text + "<" + std::to_string(got) + ">";
      if (got == 0) return text;
      text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return text + "<endless>";
  }

  w16::testing::TempRoot folder_;
};

TEST_F(LzTest, HeaderFieldsAreEncodedAndProbed) {
  const Bytes file = szdd(0x12345678, {});
  EXPECT_EQ(file, (Bytes{0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33, 'A', 'X', 0x78, 0x56, 0x34,
                         0x12}));
  const auto probe = w16::lz::probeHeader(file);
  EXPECT_EQ(probe.kind, w16::lz::HeaderKind::Szdd);
  EXPECT_EQ(probe.header.missingCharacter, 'X');
  EXPECT_EQ(probe.header.expandedLength, 0x12345678u);
}

struct ReadCase {
  const char* name;
  Bytes file;
  int chunk;
  std::string expected;  // the bytes read, then "<error>" when a read fails
  std::int32_t size;     // LZSeek to the end
};
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class LzReadTest : public LzTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LzReadTest, ReadsWhatTheFileHolds) {
  const ReadCase& c = GetParam();
  const int handle = w16::LZOpenFile(write("FILE.BI_", c.file), kReadShared);
  ASSERT_GE(handle, 0x400);
  EXPECT_EQ(w16::LZSeek(handle, 0, 2), c.size);
  EXPECT_EQ(w16::LZSeek(handle, 0, 0), 0);
  EXPECT_EQ(readAll(handle, c.chunk), c.expected);
  w16::LZClose(handle);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LzReadTest,
    ::testing::Values(
        ReadCase{"Compressed", szdd(9, kAbcBody), 4096, kAbcText, 9},
        ReadCase{"CompressedInSmallReads", szdd(9, kAbcBody), 2, kAbcText, 9},
        ReadCase{"EmptyCompressed", szdd(0, {}), 16, "", 0},
        // The declared length bounds the file; a body that holds more is cut there.
        ReadCase{"BodyLongerThanDeclared", szdd(5, kAbcBody), 4096, "ABCAB", 5},
        // A body that ends early gives what it holds, then fails instead of looking complete.
        ReadCase{"BodyCutInAMatch", szdd(9, prefix(kAbcBody, 5)), 4096, "ABC<-3>", 9},
        ReadCase{"BodyMissing", szdd(9, {}), 4096, "<-3>", 9},
        ReadCase{"Plain", {'p', 'l', 'a', 'i', 'n'}, 3, "plain", 5},
        ReadCase{"PlainEmpty", {}, 16, "", 0},
        // Only the full eight-byte signature makes a compressed file.
        ReadCase{"PlainWithPartOfTheSignature",
                 {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27},
                 16,
                 "SZDD\x88\xF0\x27",
                 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LzTest, OpenFailuresGiveTheirErrors) {
  ASSERT_EQ(::mkfifo((folder_.driveC() / "PIPE.EX_").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string path;
    int style;
    int expected;
  } cases[] = {
      {"missing file", "C:\\NONE.EX_", kReadShared, w16::LZERROR_BADINHANDLE},
      {"directory", "C:\\WINDOWS", kReadShared, w16::LZERROR_BADINHANDLE},
      {"FIFO (refused without waiting for a writer)", "C:\\PIPE.EX_", kReadShared,
       w16::LZERROR_BADINHANDLE},
      {"drive without a link", "Q:\\SETUP.EX_", kReadShared, w16::LZERROR_BADINHANDLE},
      {"path too long", "C:\\" + std::string(200, 'A'), kReadShared, w16::LZERROR_BADINHANDLE},
      {"write access", write("W.EX_", szdd(9, kAbcBody)), w16::OF_WRITE, w16::LZERROR_BADINHANDLE},
      {"read-write access", write("RW.EX_", szdd(9, kAbcBody)), w16::OF_READWRITE,
       w16::LZERROR_BADINHANDLE},
      {"unknown method", write("M.EX_", szdd(9, kAbcBody, 'B')), kReadShared,
       w16::LZERROR_UNKNOWNALG},
      {"header cut short", write("H.EX_", prefix(szdd(9, {}), 11)), kReadShared, w16::LZERROR_READ},
  };
  for (const auto& c : cases) EXPECT_EQ(w16::LZOpenFile(c.path, c.style), c.expected) << c.name;
}

TEST_F(LzTest, SeekMovesWithinTheExpandedFile) {
  write("S.EX_", szdd(9, kAbcBody));
  // DOS names resolve without regard to case.
  const int handle = w16::LZOpenFile("c:\\s.ex_", kReadShared);
  ASSERT_GE(handle, 0);
  char byte = 0;
  EXPECT_EQ(w16::LZSeek(handle, 4, 0), 4);
  EXPECT_EQ(w16::LZRead(handle, &byte, 1), 1);
  EXPECT_EQ(byte, 'B');
  EXPECT_EQ(w16::LZSeek(handle, 2, 1), 7);
  EXPECT_EQ(w16::LZSeek(handle, -9, 2), 0);
  EXPECT_EQ(w16::LZSeek(handle, 9, 0), 9);
  EXPECT_EQ(w16::LZRead(handle, &byte, 1), 0);
  // Refused moves leave the position where it was.
  EXPECT_EQ(w16::LZSeek(handle, -10, 2), w16::LZERROR_BADVALUE);
  EXPECT_EQ(w16::LZSeek(handle, 1, 2), w16::LZERROR_BADVALUE);
  EXPECT_EQ(w16::LZSeek(handle, 0, 3), w16::LZERROR_BADVALUE);
  EXPECT_EQ(w16::LZSeek(handle, 0, 1), 9);
  EXPECT_EQ(w16::LZRead(handle, &byte, -1), w16::LZERROR_BADVALUE);
  w16::LZClose(handle);
}

TEST_F(LzTest, ClosedAndUnknownHandlesAreRefused) {
  const int first = w16::LZOpenFile(write("A.TXT", {'a'}), kReadShared);
  const int second = w16::LZOpenFile(write("B.EX_", szdd(9, kAbcBody)), kReadShared);
  ASSERT_GE(first, 0x400);
  ASSERT_GE(second, 0x400);
  EXPECT_NE(first, second);
  w16::LZClose(first);
  char byte = 0;
  EXPECT_EQ(w16::LZRead(first, &byte, 1), w16::LZERROR_BADINHANDLE);
  EXPECT_EQ(w16::LZSeek(first, 0, 0), w16::LZERROR_BADINHANDLE);
  EXPECT_EQ(w16::LZRead(12345, &byte, 1), w16::LZERROR_BADINHANDLE);
  EXPECT_EQ(w16::LZRead(second, &byte, 1), 1);
  EXPECT_EQ(byte, 'A');
  w16::LZClose(second);
  w16::LZClose(second);  // closing twice is harmless
}

TEST_F(LzTest, PlainFilesSeekPastTheirEndLikeOrdinaryFiles) {
  const int handle = w16::LZOpenFile(write("P.TXT", {'a', 'b'}), kReadShared);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(w16::LZSeek(handle, 10, 0), 10);
  char byte = 0;
  EXPECT_EQ(w16::LZRead(handle, &byte, 1), 0);
  EXPECT_EQ(w16::LZSeek(handle, -1, 0), w16::LZERROR_BADVALUE);
  w16::LZClose(handle);
}

// A tiny file may declare up to 4 GiB: what a handle holds follows the body, not the header.
TEST_F(LzTest, HugeDeclaredLengthsCostOnlyWhatTheBodyHolds) {
  const struct {
    std::uint32_t declared;
    long end;  // LZSeek to the end
  } cases[] = {{0x7FFFFFFF, 0x7FFFFFFF}, {0xFFFFFFFF, w16::LZERROR_BADVALUE}};
  for (const auto& c : cases) {
    const int handle = w16::LZOpenFile(write("HUGE.BI_", szdd(c.declared, kAbcBody)), kReadShared);
    ASSERT_GE(handle, 0x400) << c.declared;
    EXPECT_EQ(w16::LZSeek(handle, 0, 2), c.end) << c.declared;
    EXPECT_EQ(w16::LZSeek(handle, 0, 0), 0);
    EXPECT_EQ(readAll(handle, 4096), kAbcText + "<-3>") << c.declared;
    w16::LZClose(handle);
  }
  struct rusage usage {};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 512L * 1024) << "peak resident kilobytes";
}

// A body of random items (any bytes are a body) expands to a few megabytes, over many of the
// decoder's blocks and with matches that run over their ends: read in odd pieces, from the
// middle and again from the start, it gives what libmspack gives for the whole image.
TEST_F(LzTest, LongBodiesStreamAsLibmspackExpandsThem) {
  std::uint32_t state = 12345;
  auto random = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(state >> 16);
  };
  Bytes body;
  for (int item = 0; item < 400000; ++item) {
    if (item % 8 == 0) body.push_back(random());
    body.push_back(random());
    body.push_back(random());
  }
  const auto reference = w16::lz::expandSzdd(szdd(0xFFFFFFFF, body));
  ASSERT_TRUE(reference) << reference.error();
  const Bytes& expected = *reference;
  ASSERT_GT(expected.size(), 1000000u);

  auto host = w16::resolveDosPath(
      write("LONG.BI_", szdd(static_cast<std::uint32_t>(expected.size()), body)));
  ASSERT_TRUE(host);
  auto file = w16::lz::open(*host);
  ASSERT_TRUE(file) << file.error();
  Bytes actual;
  std::vector<std::uint8_t> piece(1000 + 7);
  for (;;) {
    auto got = file->read(piece);
    ASSERT_TRUE(got) << got.error();
    if (*got == 0) break;
    actual.insert(actual.end(), piece.begin(), piece.begin() + static_cast<long>(*got));
  }
  EXPECT_TRUE(actual == expected) << actual.size() << " of " << expected.size() << " bytes";

  for (std::uint64_t from : {std::uint64_t{700001}, std::uint64_t{10}}) {
    ASSERT_TRUE(file->seek(static_cast<std::int64_t>(from), w16::lz::Origin::Start));
    auto got = file->read(piece);
    ASSERT_TRUE(got && *got == piece.size()) << from;
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), expected.begin() + static_cast<long>(from)))
        << from;
  }
}

TEST(LzExpand, MemoryImagesExpandAsFilesDo) {
  auto expanded = w16::lz::expandSzdd(szdd(9, kAbcBody));
  ASSERT_TRUE(expanded) << expanded.error();
  EXPECT_EQ(std::string(expanded->begin(), expanded->end()), kAbcText);
  EXPECT_FALSE(w16::lz::expandSzdd(Bytes{'M', 'Z'}));
  EXPECT_FALSE(w16::lz::expandSzdd(szdd(9, kAbcBody, 'Q')));
}

}  // namespace

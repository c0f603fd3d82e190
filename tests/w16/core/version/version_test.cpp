/*
 * Tests the version reader on built fixture files and on images damaged in memory. The fixture
 * tests run once per file and compare w16::version::read with the Windows-named calls and with the
 * outside tools wrestool and exiftool. Machine supplies a temporary root so that the Windows-named
 * calls can be given DOS paths. The damage tests first check that the intact image has a version,
 * then change one thing at a time and expect no version.
 */
#include "w16/core/version.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/peer.h"
#include "tests/support/temp_root.h"
#include "tests/w16/core/version/ne_image.h"
#include "w16/core/root.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using w16::version::ImageFormat;

const fs::path kFixtures = W16_VERSION_FIXTURES;

// A file that cannot be opened gives an empty buffer and no error, so callers assert on what they
// read from it.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Standard output of a shell command, or nothing when it fails.
std::optional<std::string> commandOutput(const std::string& command) {
  // The deleter closes the pipe if an exception leaves the function early.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get()))
    out.append(buffer, got);
  // Releasing the pointer first keeps the deleter from closing the pipe a second time; closing by
  // hand is the only way to see the command's exit status.
  if (::pclose(pipe.release()) != 0) return std::nullopt;
  return out;
}

// A fresh machine root whose drive C holds the files the Windows-named calls are given.
class Machine {
 public:
  // The root_ member is constructed before this body runs, so ensureRoot already works on the
  // temporary root. EXPECT is used because ASSERT contains a return statement, which a constructor
  // does not allow.
  Machine() { EXPECT_TRUE(w16::ensureRoot()); }
  // Copies `from` to C:\NAME and returns that DOS path.
  std::string put(const fs::path& from, const std::string& name) {
    fs::copy_file(from, root_.driveC() / name, fs::copy_options::overwrite_existing);
    return "C:\\" + name;
  }
  fs::path driveC() const { return root_.driveC(); }
  std::string put(const Bytes& bytes, const std::string& name) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // its path is returned.
    std::ofstream(root_.driveC() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return "C:\\" + name;
  }

 private:
  w16::testing::TempRoot root_;
};

bool havePeer(const char* tool) {
  // The shell's command -v exits with 0 only when it finds the tool; its output is discarded to
  // keep the test log readable.
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct Fixture {
  const char* file;
  ImageFormat format;
  const char* fileVersion;
  const char* productVersion;
};
// GoogleTest finds this by argument type and prints the file name for a parameter instead of its
// raw bytes.
void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.file; }

std::vector<Fixture> fixtures() {
  std::vector<Fixture> all = {
      {"ne_shift4.exe", ImageFormat::Ne, "3.10.0.1", "3.10.0.2"},
      {"ne_shift9.dll", ImageFormat::Ne, "1.2.65535.4", "5.6.7.8"},
  };
  // These files exist only when the build could make them; listing them regardless would turn a
  // missing toolchain into failing tests.
  if (W16_HAVE_PE_FIXTURES) {
    all.push_back({"pe64.dll", ImageFormat::Pe32Plus, "1.2.3.4", "5.6.7.8"});
    all.push_back({"pe64.exe", ImageFormat::Pe32Plus, "2.0.0.17", "2.0.0.0"});
    all.push_back({"pe32.dll", ImageFormat::Pe32, "3.10.65535.7", "3.10.0.0"});
  }
  return all;
}

class VersionFixture : public ::testing::TestWithParam<Fixture> {
 protected:
  fs::path path() const { return kFixtures / GetParam().file; }
};

TEST_P(VersionFixture, FixedBlockHoldsTheBuiltVersions) {
  const auto resource = w16::version::read(path());
  ASSERT_TRUE(resource);
  EXPECT_EQ(resource->format, GetParam().format);
  const auto fixed = w16::version::fixedFileInfo(resource->block);
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->signature, w16::kFixedFileInfoSignature);
  EXPECT_EQ(w16::version::formatVersion(fixed->fileVersionMS, fixed->fileVersionLS),
            GetParam().fileVersion);
  EXPECT_EQ(w16::version::formatVersion(fixed->productVersionMS, fixed->productVersionLS),
            GetParam().productVersion);
}

TEST_P(VersionFixture, WindowsCallsGiveTheSameBlock) {
  const auto resource = w16::version::read(path());
  ASSERT_TRUE(resource);
  Machine machine;
  const std::string dosPath = machine.put(path(), "FIXTURE.BIN");
  // Starts at a value other than zero, so the check below shows that the call really sets the
  // handle.
  std::uint32_t handle = 99;
  const std::uint32_t size = w16::GetFileVersionInfoSize(dosPath, &handle);
  EXPECT_EQ(handle, 0u);
  ASSERT_EQ(size, resource->block.size());
  // Filled with 0xFF first, so a byte the call leaves alone would show.
  Bytes block(size + 8, 0xFF);
  ASSERT_TRUE(w16::GetFileVersionInfo(dosPath, handle, size, block.data()));
  EXPECT_TRUE(std::equal(resource->block.begin(), resource->block.end(), block.begin()));
  // The buffer is 8 bytes longer than the size passed; the first spare byte must still be 0xFF, or
  // the call wrote past its limit.
  EXPECT_EQ(block[size], 0xFF);
  const void* value = nullptr;
  std::uint32_t length = 0;
  ASSERT_TRUE(w16::VerQueryValue(block.data(), "\\", &value, &length));
  EXPECT_EQ(length, sizeof(w16::VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const w16::VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(w16::version::formatVersion(fixed->fileVersionMS, fixed->fileVersionLS),
            GetParam().fileVersion);
  // A query for a string the block does not hold must fail even though the block itself is valid.
  // The generated NE blocks have a VarFileInfo child only.
  EXPECT_FALSE(
      w16::VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\FileVersion", &value, &length));
}

TEST_P(VersionFixture, BlockIsTheResourceWrestoolExtracts) {
  if (!havePeer("wrestool"))
    W16_PEER_MISSING() << "wrestool missing: install the Debian package icoutils";
  // Type 16 is the version resource, and --raw keeps wrestool from converting the data, which
  // would spoil a comparison by bytes.
  const auto extracted = commandOutput("wrestool -x --raw -t 16 '" + path().string() + "'");
  ASSERT_TRUE(extracted);
  const auto resource = w16::version::read(path());
  ASSERT_TRUE(resource);
  // NE tables give lengths in alignment units: wrestool's copy may run on past the block.
  ASSERT_GE(extracted->size(), resource->block.size());
  // Only the first bytes are compared, as many as the block has. A 108-byte block at shift 4 is
  // recorded as 7 units, so an extracted copy may have 112.
  EXPECT_TRUE(std::equal(resource->block.begin(), resource->block.end(),
                         reinterpret_cast<const std::uint8_t*>(extracted->data())));
}

TEST_P(VersionFixture, FileVersionAgreesWithExiftool) {
  if (GetParam().format == ImageFormat::Ne)
    GTEST_SKIP() << "exiftool does not read NE version resources";
  if (!havePeer("exiftool"))
    W16_PEER_MISSING() << "exiftool missing: install the Debian package libimage-exiftool-perl";
  const auto reported = commandOutput("exiftool -s3 -FileVersionNumber -ProductVersionNumber '" +
                                      path().string() + "'");
  ASSERT_TRUE(reported);
  // With -s3 exiftool prints bare values, one to a line, in the order of the tags asked for.
  EXPECT_EQ(*reported,
            std::string(GetParam().fileVersion) + "\n" + GetParam().productVersion + "\n");
}

// Every cut of the file either misses the version or gives the whole block: nothing in
// between, and nothing once the cut falls before the block's end.
TEST_P(VersionFixture, TruncatedFilesGiveNoVersion) {
  const Bytes image = readFile(path());
  const auto resource = w16::version::read(image);
  ASSERT_TRUE(resource);
  // Finds the block by its contents, since read does not tell these tests where it was. The end of
  // the block is what separates the cuts that must fail from those that may succeed.
  const auto at =
      std::search(image.begin(), image.end(), resource->block.begin(), resource->block.end());
  ASSERT_NE(at, image.end());
  const std::size_t blockEnd =
      static_cast<std::size_t>(at - image.begin()) + resource->block.size();
  for (std::size_t size = 0; size < image.size(); ++size) {
    // The span shows read only the first bytes of the image, so each length acts as a shorter file
    // without a copy being made.
    const auto cut = w16::version::read(std::span(image.data(), size));
    if (size < blockEnd) {
      EXPECT_FALSE(cut) << "cut at " << size;
    } else if (cut) {
      EXPECT_EQ(cut->block, resource->block) << "cut at " << size;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, VersionFixture, ::testing::ValuesIn(fixtures()),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so ne_shift4.exe becomes ne_shift4_exe.
                           std::string name = info.param.file;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST(Version, FilesWithoutAResourceHaveNoVersion) {
  Machine machine;
  // The cases fail at different stages: no version resource, an MZ signature in a file of 13 bytes
  // that ends before the header offset at 0x3C, no bytes at all, no such file, a folder, and a
  // drive that is not there.
  std::vector<std::string> files = {
      machine.put(kFixtures / "ne_none.exe", "NONE.EXE"),
      machine.put(Bytes{'M', 'Z', ' ', 'n', 'o', 't', ' ', 'a', 'n', ' ', 'e', 'x', 'e'},
                  "TEXT.TXT"),
      machine.put(Bytes{}, "EMPTY.DLL"),
      "C:\\MISSING.DLL",
      "C:\\WINDOWS",
      "Q:\\NODRIVE.DLL"};
  if (W16_HAVE_PE_FIXTURES) files.push_back(machine.put(kFixtures / "pe64_none.dll", "NONE.DLL"));
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // a reader that does not check the file type would hang the test.
  ASSERT_EQ(::mkfifo((machine.driveC() / "PIPE.DLL").c_str(), 0600), 0);
  files.push_back("C:\\PIPE.DLL");
  for (const auto& file : files) {
    EXPECT_EQ(w16::GetFileVersionInfoSize(file, nullptr), 0u) << file;
    // The buffer has room for 512 bytes, so a false result cannot be blamed on its size.
    Bytes block(512, 0);
    EXPECT_FALSE(w16::GetFileVersionInfo(file, 0, 512, block.data())) << file;
  }
  EXPECT_FALSE(w16::version::read(kFixtures / "ne_none.exe"));
}

void putWord(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
// Low word first, so the bytes are little-endian as in the file formats. All four bytes must
// already exist.
void putDword(Bytes& bytes, std::size_t at, std::uint32_t value) {
  putWord(bytes, at, static_cast<std::uint16_t>(value));
  putWord(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

TEST(Version, DamagedNeTablesGiveNoVersion) {
  const w16::testing::NeImage good = w16::testing::makeNeImage({});
  // Shows that the undamaged image is readable, so that each failure below comes from its damage.
  ASSERT_TRUE(w16::version::read(good.bytes));
  // Being a compile-time constant, it can be used in the lambdas below without a capture; a
  // capturing lambda would not convert to the function pointer in the table.
  const std::size_t header = 0x40;
  // The values are chosen against the default image of 320 bytes. Offset 0xFFFF at shift 4 means
  // byte 1048560, and a length of 1 unit leaves 16 bytes for a block of 108. The type count sits 4
  // bytes into the resource table, in the string-table entry, so the walk goes wrong before it
  // reaches the version.
  const struct {
    const char* name;
    void (*damage)(Bytes&, const w16::testing::NeImage&);
  } cases[] = {
      {"header offset past the end", [](Bytes& b, const auto&) { putDword(b, 0x3C, 0x7FFFFFF0); }},
      {"resource table past the end",
       [](Bytes& b, const auto&) { putWord(b, header + 0x24, 0xFFF0); }},
      {"resource offset past the end",
       [](Bytes& b, const auto& image) { putWord(b, image.versionEntryOffset, 0xFFFF); }},
      {"resource shorter than its block",
       [](Bytes& b, const auto& image) { putWord(b, image.versionEntryOffset + 2, 1); }},
      {"alignment shift too large",
       [](Bytes& b, const auto& image) { putWord(b, image.resourceTableOffset, 40); }},
      {"type count running past the end",
       [](Bytes& b, const auto& image) { putWord(b, image.resourceTableOffset + 4, 0xFFFF); }},
      {"block length past the resource",
       [](Bytes& b, const auto& image) { putWord(b, image.versionBlockOffset, 0xFFF0); }},
      {"wrong key", [](Bytes& b, const auto& image) { b[image.versionBlockOffset + 4] = 'X'; }},
      {"version with another id",
       [](Bytes& b, const auto& image) { putWord(b, image.versionEntryOffset + 6, 0x8002); }},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so the damage does not add up.
    Bytes damaged = good.bytes;
    c.damage(damaged, good);
    EXPECT_FALSE(w16::version::read(damaged)) << c.name;
  }
  // A wrong signature in the fixed part leaves the block without a fixed part.
  w16::testing::NeImageContents contents;
  Bytes block = w16::testing::makeNeVersionBlock(contents);
  // Offset 20 is the first byte of the fixed part, after two words and the 16-byte key; flipping
  // one bit there changes the signature and nothing else.
  block[20] ^= 1;
  EXPECT_FALSE(w16::version::fixedFileInfo(block));
}

// Offsets of the PE structures the damage cases below change.
struct PeLayout {
  std::size_t fileHeader;
  std::size_t resourceDirectoryEntry;  // RVA and size of the resource data directory
  std::size_t resourceSection;         // the section header holding the resources
};

// Finds the fields to damage by walking the headers of an intact image. It does no bounds checks
// and needs a section that starts exactly at the resource directory's address.
PeLayout peLayout(const Bytes& image) {
  auto word = [&](std::size_t at) {
    return static_cast<std::size_t>(image[at] | image[at + 1] << 8);
  };
  const std::size_t header = word(0x3C) | word(0x3E) << 16;
  // The optional header follows the 4-byte signature and the 20-byte file header.
  const std::size_t optional = header + 24;
  const bool plus = word(optional) == 0x20B;
  // The data directories start at 112 in a PE32+ optional header and at 96 in a PE32 one. Entries
  // are 8 bytes and resources are the third, hence the 16.
  const std::size_t directory = optional + (plus ? 112 : 96) + 16;
  const std::size_t rva = word(directory) | word(directory + 2) << 16;
  // The section headers follow the optional header, whose size is stored at offset 16 of the file
  // header. Each is 40 bytes with its address at 12, compared here in two halves.
  std::size_t section = optional + word(header + 20);
  while (word(section + 12) != (rva & 0xFFFF) || word(section + 14) != rva >> 16) section += 40;
  return {header + 4, directory, section};
}

TEST(Version, DamagedPeTablesGiveNoVersion) {
  if (!W16_HAVE_PE_FIXTURES)
    W16_PEER_MISSING() << "no PE fixtures: install the Debian package binutils-mingw-w64-x86-64";
  for (const char* file : {"pe64.dll", "pe32.dll"}) {
    const Bytes good = readFile(kFixtures / file);
    ASSERT_TRUE(w16::version::read(good)) << file;
    // The offsets come from the intact file, so every case in the table can use them on its own
    // damaged copy.
    const PeLayout layout = peLayout(good);
    // Section offset 16 is the size of the raw data and 20 its place in the file. An optional
    // header of 96 bytes ends before the resource entry, which is at 128 in PE32+ and 112 in PE32.
    const struct {
      const char* name;
      std::size_t at;
      std::uint32_t value;
    } cases[] = {
        {"resource directory at an address no section holds", layout.resourceDirectoryEntry,
         0x7FFFFFF0},
        {"no resource directory", layout.resourceDirectoryEntry, 0},
        {"section data past the end of the file", layout.resourceSection + 20, 0x00100000},
        {"section too small for the resources", layout.resourceSection + 16, 16},
        {"section count past the end of the file", layout.fileHeader + 2, 0xFFFF},
        {"optional header too small for the directory", layout.fileHeader + 16, 96},
    };
    for (const auto& c : cases) {
      Bytes damaged = good;
      // The directory address is always written as a full dword, because a zero written as a word
      // would leave its upper half. The file header fields are 16 bits wide, and a dword there
      // would overwrite the field beside them.
      if (c.value > 0xFFFF || c.at == layout.resourceDirectoryEntry)
        putDword(damaged, c.at, c.value);
      else
        putWord(damaged, c.at, static_cast<std::uint16_t>(c.value));
      const auto resource = w16::version::read(damaged);
      EXPECT_FALSE(resource) << file << ": " << c.name;
    }
  }
}

TEST(Version, ShortCopiesKeepTheirOwnLength) {
  const w16::testing::NeImage image = w16::testing::makeNeImage({});
  Machine machine;
  const std::string file = machine.put(image.bytes, "NE.EXE");
  Bytes block(64, 0xFF);
  ASSERT_TRUE(w16::GetFileVersionInfo(file, 0, 30, block.data()));
  // The stored length must become 30 and not stay at the block's own 108; otherwise a later query
  // would trust it and read beyond the copied bytes.
  EXPECT_EQ(block[0] | block[1] << 8, 30);
  EXPECT_EQ(block[30], 0xFF);
  const void* value = nullptr;
  // The fixed part takes bytes 20 to 71, of which a copy of 30 holds only 10, so the query has to
  // fail.
  EXPECT_FALSE(w16::VerQueryValue(block.data(), "\\", &value, nullptr));
  EXPECT_FALSE(w16::GetFileVersionInfo(file, 0, 3, block.data()));
}

}  // namespace

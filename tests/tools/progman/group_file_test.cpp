/*
 * Tests the group file writer and reader against each other, against a separate Python reader, and
 * on damaged bytes. The cases start from the same two-item sample group, which bytesOf turns into
 * a file image in memory. The Python reader matters because a mistake shared by writer and reader
 * would survive the round trip.
 */
#include "tools/progman/group_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/progman/item_icon.h"

namespace progman {
namespace {

namespace fs = std::filesystem;

// Between them the items cover the optional fields both set and unset: the first has an icon path,
// directory and hot key, the second has none of these but is minimised.
GroupFile sampleGroup() {
  GroupFile group;
  group.name = "KVTX Win";
  group.showCommand = 2;
  group.window = {24, 24, 424, 224, -1, -1};
  GroupItem configurator;
  configurator.x = 20;
  configurator.y = 8;
  configurator.name = "KVTX Win";
  configurator.command = "C:\\KVTX\\KVTX.EXE /X";
  configurator.iconPath = "C:\\KVTX\\KVTX.ICO";
  configurator.iconIndex = 3;
  configurator.directory = "C:\\KVTX";
  // 0x0641 is 6 * 256 + 65 = 1601, the number the Python reader prints.
  configurator.hotKey = 0x0641;
  configurator.icon = standardProgramIcon();
  GroupItem readme;
  readme.x = 95;
  readme.y = 8;
  readme.name = "Lies mich";
  readme.command = "NOTEPAD.EXE C:\\KVTX\\README.TXT";
  readme.minimised = true;
  readme.icon = standardProgramIcon();
  group.items = {configurator, readme};
  return group;
}

std::vector<std::uint8_t> bytesOf(const GroupFile& group) {
  // ASSERT cannot be used in a function that returns a value, so a failed write is recorded here
  // and an empty vector lets the caller go on.
  auto bytes = writeGroupFile(group);
  EXPECT_TRUE(bytes) << bytes.error();
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

void expectSameGroup(const GroupFile& a, const GroupFile& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.showCommand, b.showCommand);
  EXPECT_EQ(a.window.left, b.window.left);
  EXPECT_EQ(a.window.bottom, b.window.bottom);
  // Must stop on a mismatch, because the loop indexes both lists by the length of the first.
  ASSERT_EQ(a.items.size(), b.items.size());
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const GroupItem &x = a.items[i], &y = b.items[i];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.command, y.command);
    EXPECT_EQ(x.iconPath, y.iconPath);
    EXPECT_EQ(x.iconIndex, y.iconIndex);
    EXPECT_EQ(x.x, y.x);
    EXPECT_EQ(x.y, y.y);
    EXPECT_EQ(x.directory, y.directory);
    EXPECT_EQ(x.hotKey, y.hotKey);
    EXPECT_EQ(x.minimised, y.minimised);
    EXPECT_EQ(x.icon.andMask, y.icon.andMask);
    EXPECT_EQ(x.icon.xorImage, y.icon.xorImage);
  }
}

TEST(GroupFile, ReadsBackWhatItWrote) {
  const GroupFile group = sampleGroup();
  const auto bytes = bytesOf(group);
  const auto reading = readGroupFile(bytes);
  ASSERT_TRUE(reading) << reading.error();
  // Reading can succeed with a wrong checksum, so validity is a separate flag and is checked
  // separately.
  EXPECT_TRUE(reading->checksumValid);
  expectSameGroup(reading->group, group);
}

// A reader written from the layout alone (in Python) finds the same group in the bytes.
TEST(GroupFile, AnIndependentReaderReadsTheFile) {
  // The process number keeps test processes that run at the same time from sharing a file.
  const fs::path file =
      fs::temp_directory_path() / ("progman-test-" + std::to_string(::getpid()) + ".grp");
  const auto bytes = bytesOf(sampleGroup());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::string output;
  // GROUP_FILE_READER has to be a string literal macro, since it is joined to its neighbours at
  // compile time.
  FILE* pipe = ::popen(("python3 " GROUP_FILE_READER " " + file.string()).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512];
  // Reads until the script closes its end, so that pclose does not cut it off while it is still
  // writing.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, got);
  // pclose returns a wait status, not an exit code, hence the two macros below. The file is
  // removed before the checks, so a failed one does not leave it behind.
  const int status = ::pclose(pipe);
  fs::remove(file);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_EQ(output,
            "group KVTX Win show 2 window 24 24 424 224\n"
            "item 0 20,8 index 3 icon 32x32x4 name=KVTX Win command=C:\\KVTX\\KVTX.EXE /X "
            "icon=C:\\KVTX\\KVTX.ICO\n"
            "item 1 95,8 index 0 icon 32x32x4 name=Lies mich "
            "command=NOTEPAD.EXE C:\\KVTX\\README.TXT icon=\n"
            "tag 0 directory=C:\\KVTX\n"
            "tag 0 hotkey=1601\n"
            "tag 1 minimised\n"
            "checksum ok\n");
}

// Every cut of the file, and every single byte changed to 0x00 or 0xFF, is read or refused
// without reading out of bounds (the sanitizer builds and the fuzz target check the same); a
// changed byte that is read shows in the checksum.
TEST(GroupFile, DamagedBytesAreReadOrRefused) {
  const auto bytes = bytesOf(sampleGroup());
  // Starts with no bytes at all and stops one short of the whole file. A shortened file may lose
  // items but must not gain any beyond the two written.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const auto reading = readGroupFile(std::span(bytes.data(), length));
    if (reading) {
      EXPECT_LE(reading->group.items.size(), 2u) << length;
    }
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
      std::vector<std::uint8_t> changed = bytes;
      // A byte that already has the value would leave the file intact and its checksum valid.
      if (changed[at] == value) continue;
      changed[at] = value;
      const auto reading = readGroupFile(changed);
      if (reading) {
        EXPECT_FALSE(reading->checksumValid) << "byte " << at;
      }
    }
  }
  EXPECT_EQ(readGroupFile(std::vector<std::uint8_t>(40, 0)).error(),
            "not a group file (no PMCC signature)");
}

TEST(GroupFile, AGroupTooLargeForTheOffsetsIsRefused) {
  GroupFile group = sampleGroup();
  // Each item carries a 32x32 icon with 4 bits a pixel: 512 bytes of colours and 128 of mask. 200
  // items need 128000 bytes for icons alone, more than a 16-bit offset can reach; 60 items need
  // 38400 and fit.
  group.items.resize(200, group.items[0]);
  EXPECT_FALSE(writeGroupFile(group));
  group.items.resize(60);
  EXPECT_TRUE(writeGroupFile(group));
}

}  // namespace
}  // namespace progman

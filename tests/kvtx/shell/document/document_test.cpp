/*
 * Checks the byte layout of a saved document and its reading back, entirely in memory. The helpers
 * decode single fields on their own, so writeDocument is judged against fixed offsets and not
 * against readDocument. Records and tables filled with telling values then go through both
 * functions, which shows what a load restores, what it leaves alone and that a refused load
 * changes nothing. The last test turns to resetForNewDocument, the source of the values a new
 * document is written with.
 */
#include "kvtx/shell/document_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace kvtx {
namespace {

// Puts the four bytes together from the highest down, so the result does not depend on the host's
// byte order: 00 00 C8 42 gives 0x42C80000, which is 100.0. The offset is not checked, so callers
// assert the size first.
float floatAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[offset + i];
  return std::bit_cast<float>(bits);
}

// Same byte order as floatAt, read as signed: FD FF FF FF gives -3.
std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[offset + i];
  return static_cast<std::int32_t>(bits);
}

TransmitterConfig newConfig() {
  TransmitterConfig config;
  config.resetForNewDocument();
  return config;
}

// A record with every saved field set to something other than its New value.
TransmitterConfig filledConfig(std::string name) {
  TransmitterConfig config;
  config.modelName = std::move(name);
  config.sensorType = 4;
  // Fractions of a half or a quarter are exact in a float, so the tests can compare for equality
  // without a tolerance.
  config.rangeMin = -50.5f;
  config.rangeMax = 1200.25f;
  config.threshold = 300.0f;
  config.hysteresis = 2.5f;
  config.thresholdDirection = 2;
  config.filterTime = 10;
  config.filterOrder = -3;  // widened with its sign
  config.breakSignalling = 1;
  config.thresholdActive = 1;
  // The top bit is set, so a serial number handled as signed on the way would show.
  config.serialNumber = 0xFEDCBA98u;
  return config;
}

// Fills every slot whatever the count says, each with half its index, so a value found in the file
// tells which slot it came from.
CharacteristicTable rampTable(std::int16_t count) {
  CharacteristicTable table;
  table.pointCount = count;
  for (int i = 0; i < CharacteristicTable::kValueCount; ++i) table.values[i] = 0.5f * i;
  return table;
}

TEST(DocumentFormat, NewDocumentIsAZeroLengthNameAndThreeHundredBytes) {
  const auto bytes = writeDocument(newConfig(), CharacteristicTable{});
  // One length byte, twelve four-byte fields and 63 four-byte table values: 1 + 48 + 252 = 301.
  ASSERT_EQ(bytes.size(), 301u);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(int32At(bytes, 1), 0);
  EXPECT_EQ(floatAt(bytes, 5), 100.0f);
  EXPECT_EQ(floatAt(bytes, 9), 300.0f);
  EXPECT_EQ(floatAt(bytes, 13), 120.0f);
  EXPECT_EQ(floatAt(bytes, 17), 10.0f);
  EXPECT_EQ(int32At(bytes, 21), 0);  // threshold direction
  EXPECT_EQ(int32At(bytes, 25), 1);  // filter time
  EXPECT_EQ(int32At(bytes, 29), 1);  // filter order
}

TEST(DocumentFormat, FieldsLieAtTheirOffsetsAfterTheName) {
  const auto bytes = writeDocument(filledConfig("KVTX-22"), rampTable(20));
  ASSERT_EQ(bytes.size(), 308u);
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 8), "KVTX-22");
  // The name's characters push every later field back by their number, so each offset is that of a
  // nameless document plus L.
  const std::size_t L = 7;
  EXPECT_EQ(int32At(bytes, 1 + L), 4);
  EXPECT_EQ(floatAt(bytes, 5 + L), -50.5f);
  EXPECT_EQ(floatAt(bytes, 9 + L), 1200.25f);
  EXPECT_EQ(floatAt(bytes, 13 + L), 300.0f);
  EXPECT_EQ(floatAt(bytes, 17 + L), 2.5f);
  EXPECT_EQ(int32At(bytes, 21 + L), 2);
  EXPECT_EQ(int32At(bytes, 25 + L), 10);
  EXPECT_EQ(int32At(bytes, 29 + L), -3);
  EXPECT_EQ(int32At(bytes, 33 + L), 1);
  EXPECT_EQ(int32At(bytes, 37 + L), 1);
  EXPECT_EQ(static_cast<std::uint32_t>(int32At(bytes, 41 + L)), 0xFEDCBA98u);
  // The count is a 16-bit number in the table but takes four bytes in the file.
  EXPECT_EQ(int32At(bytes, 45 + L), 20);
  EXPECT_EQ(floatAt(bytes, 49 + L), 0.0f);
  // This value starts at byte 49 + 7 + 248 = 304 and fills the file to its end at 308.
  EXPECT_EQ(floatAt(bytes, 49 + L + 62 * 4), 31.0f);  // the 63rd value is the last one saved
}

TEST(DocumentFormat, LongNamesUseTheEscapedLength) {
  const std::string name(300, 'x');
  const auto bytes = writeDocument(filledConfig(name), CharacteristicTable{});
  // A length of 300 does not fit in one byte, so 0xFF stands in its place and two more bytes carry
  // it, low byte first: 0x2C, 0x01.
  ASSERT_EQ(bytes.size(), 301u + 300u + 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1] | (bytes[2] << 8), 300);
  TransmitterConfig loaded;
  CharacteristicTable table;
  ASSERT_TRUE(readDocument(bytes, loaded, table).ok());
  EXPECT_EQ(loaded.modelName, name);
  // A field behind the long name comes back right only if the reader skipped the longer prefix
  // correctly.
  EXPECT_EQ(loaded.rangeMax, 1200.25f);
}

TEST(DocumentFormat, LoadRestoresSavedFieldsAndKeepsTheOthers) {
  const TransmitterConfig saved = filledConfig("RQNS-21-U");
  const auto bytes = writeDocument(saved, rampTable(20));

  TransmitterConfig config;
  // From here to the password, these fields are not part of the file; a load must leave them as
  // the caller set them.
  config.measuredValue = 21.5f;
  config.sensorCountIndex = 2;
  config.pollingAddress = 9;
  config.outputType = 3;
  config.unitCode = 36;
  config.enteredPassword = "abc";
  CharacteristicTable table;
  // The last slot lies beyond the 63 saved values, so it too has to survive the load.
  table.values[63] = 77.0f;
  ASSERT_TRUE(readDocument(bytes, config, table).ok());

  // Saved fields from the file plus the unsaved ones set above: one comparison finds both a field
  // not restored and a field wrongly overwritten.
  TransmitterConfig expected = saved;
  expected.measuredValue = 21.5f;
  expected.sensorCountIndex = 2;
  expected.pollingAddress = 9;
  expected.outputType = 3;
  expected.unitCode = 36;
  expected.enteredPassword = "abc";
  EXPECT_EQ(config, expected);
  EXPECT_EQ(table.pointCount, 20);
  // All 63 values return although the count is 20, so the count does not limit what is saved.
  for (int i = 0; i < 63; ++i) EXPECT_EQ(table.values[i], 0.5f * i) << i;
  EXPECT_EQ(table.values[63], 77.0f);
}

// Every cut of a valid file, from empty to one byte short, is refused and changes nothing;
// the records are checked pre-filled two ways so a field written before the failure shows.
TEST(DocumentFormat, ShortFileIsRefusedAndLeavesTheRecordsAsTheyWere) {
  const auto bytes = writeDocument(filledConfig("KVTX-21-R"), rampTable(12));
  for (const float fill : {0.0f, -1.0f}) {
    TransmitterConfig before = filledConfig("");
    before.rangeMin = fill;
    before.rangeMax = fill;
    before.serialNumber = 0;
    CharacteristicTable beforeTable;
    beforeTable.values.fill(fill);
    // The nine-letter name makes the file 310 bytes, so the cuts run from 0 to 309. Fresh copies
    // are taken for each, so a change made by one cut cannot hide in the next.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      TransmitterConfig config = before;
      CharacteristicTable table = beforeTable;
      const auto status = readDocument(std::span(bytes.data(), size), config, table);
      ASSERT_FALSE(status.ok()) << "size " << size;
      EXPECT_EQ(status.error(), kDocumentFormatError);
      ASSERT_EQ(config, before) << "size " << size;
      ASSERT_EQ(table, beforeTable) << "size " << size;
    }
  }
}

TEST(DocumentFormat, ANameLongerThanTheFileIsRefused) {
  const std::uint8_t bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x41};
  TransmitterConfig config;
  CharacteristicTable table;
  // The announced name cannot fit in an array of eight bytes, so the load must fail, and the
  // record must still equal a default one.
  EXPECT_FALSE(readDocument(bytes, config, table).ok());
  EXPECT_EQ(config, TransmitterConfig{});
}

TEST(TransmitterConfigRecord, NewKeepsPasswordSensorCountAndUnitAndResetsTheRest) {
  TransmitterConfig config = filledConfig("KVTX-22");
  config.enteredPassword = "serwis1";
  config.sensorCountIndex = 3;
  config.unitCode = 37;
  config.measuredValue = 5.0f;
  config.pollingAddress = 4;
  config.resetForNewDocument();
  // The expected record is default-built and not reset, so the test also holds the defaults and
  // the New values to be the same.
  TransmitterConfig expected;
  expected.enteredPassword = "serwis1";
  expected.sensorCountIndex = 3;
  expected.unitCode = 37;
  EXPECT_EQ(config, expected);
}

}  // namespace
}  // namespace kvtx

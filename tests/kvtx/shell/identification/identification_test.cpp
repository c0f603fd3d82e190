/*
 * Checks how a transmitter is recognised from its reply. hartIdentification and
 * modbusIdentification turn a reply of one exact length into IdentificationData, or into nothing.
 * identify then updates a TransmitterModel in place from that data and returns what concerns the
 * menu and the internal temperature. Because the model carries its earlier state along, the table
 * gives the family flag both before and after the call.
 */
#include "kvtx/shell/transmitter_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvtx {
namespace {

// One row of input and expected outcome. An empty check means that the menu checks are to stay as
// they are.
struct Case {
  const char* title;
  IdentificationVariant variant;
  std::int16_t rqnsBefore;
  std::uint8_t software;
  std::uint8_t hardware;
  const char* model;
  std::int16_t rqns;
  std::optional<Family> check;
  std::int16_t newerLayout;
  bool noInternalTemperature;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; a
// failure then prints the title instead of raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.title; }

constexpr auto kStd = IdentificationVariant::Standard;
constexpr auto kLive = IdentificationVariant::LiveDisplay;

// With software 3, bit 0x80 of the hardware revision separates -U from -R: 0x93 gives KVTX-21-U
// and 0x13 gives KVTX-21-R. The first six rows start with the opposite family flag, so identify
// has to change it.
const Case kCases[] = {
    {"Kvtx22", kStd, 1, 5, 0x00, "KVTX-22", 0, Family::Kvtx2X, 1, false},
    {"Rqns22", kStd, 0, 5, 145, "RQNS-22", 1, Family::Rqns22, 1, false},
    {"Rqns21U", kStd, 0, 3, 0x91, "RQNS-21-U", 1, Family::Rqns22, 1, false},
    {"Kvtx21U", kStd, 1, 3, 0x93, "KVTX-21-U", 0, Family::Kvtx2X, 1, false},
    {"Rqns21R", kStd, 0, 3, 0x11, "RQNS-21-R", 1, Family::Rqns22, 1, false},
    {"Kvtx21R", kStd, 1, 3, 0x13, "KVTX-21-R", 0, Family::Kvtx2X, 1, false},
    {"OlderLayout", kStd, 0, 3, 0x08, "KVTX-21-R", 0, Family::Kvtx2X, 0, false},
    // HDRS: the family flag keeps its value and the menu checks stay as they are.
    {"HdrsKeepsFamilyRqns", kStd, 1, 10, 0x11, "HDRS-01", 1, std::nullopt, 1, false},
    {"HdrsKeepsFamilyKvtx", kStd, 0, 10, 0x91, "HDRS-01", 0, std::nullopt, 1, false},
    // The live display settles HDRS and resistance inputs by the resistance marker.
    {"LiveKvtx21R", kLive, 1, 3, 0x13, "KVTX-21-R", 0, Family::Kvtx2X, 1, true},
    {"LiveKvtx21U", kLive, 1, 3, 0x93, "KVTX-21-U", 0, Family::Kvtx2X, 1, false},
    {"LiveRqns21U", kLive, 0, 3, 0x91, "RQNS-21-U", 1, Family::Rqns22, 1, false},
    {"LiveHdrs", kLive, 1, 10, 0x80, "HDRS-01", 0, Family::Kvtx2X, 1, true},
    {"LiveHdrsMarker", kLive, 0, 10, 0x11, "RQNS-21-R", 1, Family::Rqns22, 1, true},
    {"LiveKvtx22", kLive, 0, 5, 0x00, "KVTX-22", 0, Family::Kvtx2X, 1, false},
};

class IdentificationRule : public ::testing::TestWithParam<Case> {};

TEST_P(IdentificationRule, GivesModelFamilyAndLayout) {
  const Case& c = GetParam();
  TransmitterModel model;
  // Leftovers of an earlier identification: the name must be replaced, and the two flags set to 1
  // must be cleared when the software revision does not match.
  model.name = "previous";
  model.rqnsFamily = c.rqnsBefore;
  model.kvtx22 = 1;
  model.hdrs = 1;
  IdentificationData data;
  data.serialNumber = 2800;
  data.softwareRevision = c.software;
  data.hardwareRevision = c.hardware;
  const IdentificationResult result = identify(model, data, c.variant);
  EXPECT_EQ(model.name, c.model);
  EXPECT_EQ(model.rqnsFamily, c.rqns);
  EXPECT_EQ(result.menuCheck, c.check);
  EXPECT_EQ(model.newerLayout, c.newerLayout);
  EXPECT_EQ(result.noInternalTemperature, c.noInternalTemperature);
  EXPECT_EQ(model.kvtx22, c.software == 5 ? 1 : 0);
  // Follows the software revision and not the name: LiveHdrsMarker expects 1 here although its
  // model is RQNS-21-R.
  EXPECT_EQ(model.hdrs, c.software == 10 ? 1 : 0);
  EXPECT_EQ(model.serialNumber, 2800u);
}

// Titles become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, IdentificationRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.title); });

TEST(IdentificationReply, HartFieldsComeFromCommandZeroOffsets) {
  // The filler differs from every expected value, so a field read from the wrong offset shows.
  std::vector<std::uint8_t> reply(25, 0xEE);
  reply[18] = 5;
  reply[19] = 145;
  // Serial number in three bytes, highest first: 0x000AF0 is 10 * 256 + 240 = 2800.
  reply[21] = 0x00;
  reply[22] = 0x0A;
  reply[23] = 0xF0;
  const auto data = hartIdentification(reply);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->serialNumber, 2800u);
  EXPECT_EQ(data->softwareRevision, 5);
  EXPECT_EQ(data->hardwareRevision, 145);
  EXPECT_FALSE(data->unitCode);
}

TEST(IdentificationReply, ModbusFieldsAreTheLowBytesOfTheRegisters) {
  std::vector<std::uint8_t> reply(17, 0xEE);
  const std::uint8_t lows[] = {0x01, 0x02, 0x03, 10, 0x11, 36};
  // Low bytes land at offsets 4, 6 and so on up to 14. The high bytes keep 0xEE, so a decoder that
  // used them would give a wrong serial number.
  for (int i = 0; i < 6; ++i) reply[4 + 2 * i] = lows[i];
  const auto data = modbusIdentification(reply);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->serialNumber, 0x010203u);
  EXPECT_EQ(data->softwareRevision, 10);
  EXPECT_EQ(data->hardwareRevision, 0x11);
  EXPECT_EQ(data->unitCode, 36);
}

TEST(IdentificationReply, OtherLengthsAreNotDecoded) {
  // 17 and 25 are left out because they are the valid Modbus and HART lengths; their neighbours on
  // both sides must be refused by both decoders.
  for (const std::size_t size : {0u, 1u, 16u, 18u, 24u, 26u, 100u}) {
    const std::vector<std::uint8_t> reply(size, 0x05);
    EXPECT_FALSE(hartIdentification(reply)) << size;
    EXPECT_FALSE(modbusIdentification(reply)) << size;
  }
}

}  // namespace
}  // namespace kvtx

/*
 * Checks conversion between logical and device coordinates in text, twips and anisotropic modes. A
 * table of cases drives one parameterized test that configures a mapping at 96 pixels per inch,
 * converts a point to device units, then converts the expected device point back. Two plain tests
 * cover when extents may change and the sign of converted lengths.
 */
#include "tests/support/case_name.h"
#include "w16/ui/dc_mapping.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using w16::MapMode;
using w16::Mapping;
using w16::POINT;
using w16::SIZE;

struct MappingCase {
  const char* name;
  MapMode mode;
  SIZE windowExtent;
  SIZE viewportExtent;
  POINT windowOrigin;
  POINT viewportOrigin;
  POINT logical;
  POINT device;
};
void PrintTo(const MappingCase& value, std::ostream* out) { *out << value.name; }

class MappingTest : public ::testing::TestWithParam<MappingCase> {};

// A point maps as (logical - window origin) * viewport extent / window extent + viewport origin.
// The page case gives x = 6000 * 360 / 12000 + 20 = 200, and the flipped case gives y = 10 * -200
// / 100 + 400 = 380.
TEST_P(MappingTest, MapsBothWays) {
  const MappingCase& c = GetParam();
  Mapping mapping(SIZE{96, 96});
  // The mode goes first because extents set outside anisotropic mode are ignored; set earlier,
  // they would be lost.
  mapping.setMode(c.mode);
  mapping.setWindowExtent(c.windowExtent);
  mapping.setViewportExtent(c.viewportExtent);
  mapping.setWindowOrigin(c.windowOrigin);
  mapping.setViewportOrigin(c.viewportOrigin);
  const POINT device = mapping.toDevice(c.logical);
  EXPECT_EQ(device.x, c.device.x) << c.name;
  EXPECT_EQ(device.y, c.device.y) << c.name;
  // Starts from the expected device point, so a wrong toDevice cannot hide an error here. Rounding
  // loses detail: 50 maps to 1.5, so 2, which comes back near 67, within the tolerance of 1 +
  // 12000 / 360 = 34.
  const POINT back = mapping.toLogical(c.device);
  // Going back is exact whenever the device point is on the logical grid.
  EXPECT_NEAR(back.x, c.logical.x, 1 + c.windowExtent.cx / std::max(1, c.viewportExtent.cx))
      << c.name;
}

// 12000 x 18000 onto 360 x 540 pixels: 1 pixel = 33.3 units.
INSTANTIATE_TEST_SUITE_P(
    Modes, MappingTest,
    ::testing::Values(
        MappingCase{"text ignores extents",
                    MapMode::Text,
                    {5, 5},
                    {9, 9},
                    {0, 0},
                    {0, 0},
                    {17, 23},
                    {17, 23}},
        MappingCase{
            "text with origins", MapMode::Text, {1, 1}, {1, 1}, {10, 20}, {3, 4}, {15, 25}, {8, 9}},
        MappingCase{"twips: 1440 units per inch, y up",
                    MapMode::Twips,
                    {},
                    {},
                    {0, 0},
                    {0, 0},
                    {1440, 720},
                    {96, -48}},
        MappingCase{"anisotropic page",
                    MapMode::Anisotropic,
                    {12000, 18000},
                    {360, 540},
                    {0, 0},
                    {20, 30},
                    {6000, 9000},
                    {200, 300}},
        MappingCase{"anisotropic rounds half away",
                    MapMode::Anisotropic,
                    {12000, 18000},
                    {360, 540},
                    {0, 0},
                    {0, 0},
                    {50, 50},
                    {2, 2}},
        MappingCase{"anisotropic flipped y",
                    MapMode::Anisotropic,
                    {100, 100},
                    {200, -200},
                    {0, 0},
                    {0, 400},
                    {10, 10},
                    {20, 380}}),
    w16::testing::PrintedName{});

TEST(Mapping, ExtentsOnlyChangeInAnisotropicAndZeroIsRefused) {
  Mapping mapping;
  mapping.setWindowExtent({10, 10});
  EXPECT_EQ(mapping.windowExtent(), (SIZE{1, 1}));
  mapping.setMode(MapMode::Anisotropic);
  mapping.setWindowExtent({10, 20});
  // One zero is enough to refuse the whole pair: the 5 is not taken either.
  mapping.setWindowExtent({0, 5});
  EXPECT_EQ(mapping.windowExtent(), (SIZE{10, 20}));
  // Leaving anisotropic mode drops the custom extents instead of keeping them for later.
  mapping.setMode(MapMode::Text);
  EXPECT_EQ(mapping.windowExtent(), (SIZE{1, 1}));
}

TEST(Mapping, LengthsArePositiveWhateverTheDirection) {
  Mapping mapping;
  mapping.setMode(MapMode::Twips);
  EXPECT_EQ(mapping.lengthToDeviceY(1440), 96);
  EXPECT_EQ(mapping.lengthToLogicalY(96), 1440);
  // In twips mode y grows upwards, so a bottom of -1440 lies one inch below the origin and becomes
  // +96 on the device.
  const w16::RECT device = mapping.toDevice(w16::RECT{0, 0, 1440, -1440});
  EXPECT_EQ(device, (w16::RECT{0, 0, 96, 96}));
}

}  // namespace

#include "w16/core/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "w16/core/transcript.h"

TEST(VirtualClock, JumpsForwardOnlyAndStampsTheTranscript) {
  w16::setClock(std::make_unique<w16::VirtualClock>());
  std::vector<std::string> lines;
  w16::transcript::setSink([&](std::string_view line) { lines.emplace_back(line); });
  w16::clock().advanceTo(300);
  w16::clock().advanceTo(100);  // the past: no change
  const unsigned char bytes[] = {0x82, 0x00, 0xAF};
  w16::transcript::write("serial COM1 write " + w16::transcript::hexBytes(bytes, 3));
  w16::transcript::setSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "     300 serial COM1 write 82 00 AF");
}

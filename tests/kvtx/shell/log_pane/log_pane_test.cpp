// The log pane's columns, worked out from line logs as the link writes them.
#include "kvtx/shell/log_pane.h"

#include <gtest/gtest.h>

#include <map>

namespace kvtx {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kWidth = 40;

const Bytes kIdentityRequest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                             0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82};
const Bytes kIdentityReply{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x80, 0x00, 0x0E, 0x00, 0x20, 0xFE,
                           0x5A, 0x0B, 0x05, 0x05, 0x01, 0x05, 0x00, 0x00, 0x00, 0x0A, 0xF0, 0xF9};

// The texts of each column (by x), the covering blanks left out.
std::map<int, std::vector<std::string>> columns(const std::vector<PlacedText>& texts) {
  std::map<int, std::vector<std::string>> result;
  for (const PlacedText& text : texts)
    if (text.text != "     ") result[text.x].push_back(text.text);
  return result;
}

std::vector<std::string> hexTexts(const Bytes& bytes) {
  std::vector<std::string> texts;
  char text[4];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(text, sizeof text, "%02x", byte);
    texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> join(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

LineLog logOf(LinkMode mode, std::initializer_list<std::pair<LineDirection, Bytes>> entries) {
  LineLog log;
  for (const auto& [direction, bytes] : entries) log.append(direction, mode, bytes);
  return log;
}

// One HART request of 15 bytes and its reply: the marker of the request stays in the first
// column under its blanks, then a TX column and an RX column, each from its first 0xFF down;
// the "R" marker is the last entry of the TX column.
TEST(LogPane, OneHartRequestAndItsReplyMakeTwoLabelledColumns) {
  const LineLog log = logOf(LinkMode::Hart, {{LineDirection::Transmitted, kIdentityRequest},
                                             {LineDirection::Received, kIdentityReply}});
  const auto texts = logPaneTexts(log.bytes(), kWidth);
  const auto found = columns(texts);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found.at(0), (std::vector<std::string>{"54"}));
  EXPECT_EQ(found.at(kWidth), join(join({"TX:  "}, hexTexts(kIdentityRequest)), {"52"}));
  EXPECT_EQ(found.at(2 * kWidth), join({"RX:  "}, hexTexts(kIdentityReply)));

  // Places and colours: the marker covered at the top of the first column; the label, an empty
  // line, the preamble in its colour, the frame in black.
  EXPECT_EQ(texts[0], (PlacedText{0, 10, "54", kLogByteColour}));
  EXPECT_EQ(texts[1], (PlacedText{0, 10, "     ", kLogByteColour}));
  EXPECT_EQ(texts[2], (PlacedText{kWidth, 10, "TX:  ", kTransmittedLabelColour}));
  EXPECT_EQ(texts[3], (PlacedText{kWidth, 50, "ff", kPreambleColour}));
  EXPECT_EQ(texts[13], (PlacedText{kWidth, 250, "02", kLogByteColour}));
  EXPECT_EQ(texts[19], (PlacedText{kWidth, 350, "     ", kLogByteColour}));  // over "52"
  EXPECT_EQ(texts[20], (PlacedText{2 * kWidth, 10, "RX:  ", kReceivedLabelColour}));
  EXPECT_EQ(texts[21], (PlacedText{2 * kWidth, 50, "ff", kPreambleColour}));
  EXPECT_EQ(texts[26], (PlacedText{2 * kWidth, 150, "06", kLogByteColour}));
}

// In RS485 mode the six fillers of every entry start a labelled column, request or reply.
TEST(LogPane, EveryRs485EntryStartsAColumn) {
  const Bytes request{0x00, 0x03, 0x01, 0x38, 0x00, 0x06, 0x44, 0x3D};
  const Bytes reply{0x00, 0x03, 0x0C, 0x00, 0xFE, 0x00, 0x5A, 0x00, 0x0B};
  const LineLog log = logOf(LinkMode::Rs485, {{LineDirection::Transmitted, request},
                                              {LineDirection::Received, reply},
                                              {LineDirection::Transmitted, request}});
  const auto found = columns(logPaneTexts(log.bytes(), kWidth));
  ASSERT_EQ(found.size(), 4u);
  const auto fillers = hexTexts(Bytes(6, 0xFF));
  EXPECT_EQ(found.at(kWidth), join(join(join({"TX:  "}, fillers), hexTexts(request)), {"52"}));
  EXPECT_EQ(found.at(2 * kWidth), join(join(join({"RX:  "}, fillers), hexTexts(reply)), {"54"}));
  EXPECT_EQ(found.at(3 * kWidth), join(join({"TX:  "}, fillers), hexTexts(request)));
}

// A reply with fewer than five 0xFF before its delimiter starts no column of its own; bytes
// after the log's end never count as a preamble.
TEST(LogPane, APreambleOfFourAndTheEndOfTheLog) {
  const Bytes shortReply{0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x80};
  const LineLog log = logOf(LinkMode::Hart, {{LineDirection::Transmitted, kIdentityRequest},
                                             {LineDirection::Received, shortReply},
                                             {LineDirection::Transmitted, {0xFF}}});
  const auto found = columns(logPaneTexts(log.bytes(), kWidth));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found.at(kWidth), join(join(join(join({"TX:  "}, hexTexts(kIdentityRequest)), {"52"}),
                                        hexTexts(shortReply)),
                                   {"54", "ff"}));
}

// When the log starts again from 0, the pane draws only what the log now holds.
TEST(LogPane, AWrappedLogIsDrawnFromItsStart) {
  LineLog log;
  while (log.fill() < LineLog::kCapacity - 20)
    log.append(LineDirection::Transmitted, LinkMode::Hart, kIdentityRequest);
  log.append(LineDirection::Received, LinkMode::Hart, kIdentityReply);
  EXPECT_EQ(log.fill(), 1 + kIdentityReply.size());
  const auto found = columns(logPaneTexts(log.bytes(), kWidth));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found.at(kWidth), join({"RX:  "}, hexTexts(kIdentityReply)));
}

}  // namespace
}  // namespace kvtx

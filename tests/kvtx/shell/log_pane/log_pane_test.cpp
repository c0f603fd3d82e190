// The log pane's columns, worked out from line logs as the link writes them.
#include "kvtx/shell/log_pane.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "w16/ui/ui.h"
#include "w16/ui/view.h"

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

// A view that only counts the repaints each window asks for.
class RepaintCounter final : public w16::View {
 public:
  std::map<const w16::Window*, int> repaints;
  void windowCreated(w16::Window&) override {}
  void windowDestroyed(w16::Window&) override {}
  void windowChanged(w16::Window& window, w16::Change change) override {
    if (change == w16::Change::Paint) ++repaints[&window];
  }
  void focusChanged(w16::Window*, w16::Window*) override {}
  void waitCursorChanged(int) override {}
  bool processInput() override { return false; }
  void waitForEvents(std::optional<w16::Milliseconds>) override {}
};

// Made, the pane empties the line log; from then on every logged transfer of its link
// repaints it, until it is gone.
TEST(LogPaneWindow, EmptiesTheLogAndRepaintsOnEveryTransfer) {
  auto owned = std::make_unique<RepaintCounter>();
  RepaintCounter& view = *owned;
  w16::ui::installView(std::move(owned));
  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};
  state.lineLog.append(LineDirection::Transmitted, LinkMode::Hart, kIdentityRequest);
  w16::Window frame;
  ASSERT_TRUE(frame.create({.text = "frame"}));
  {
    CWykres pane(link);
    ASSERT_TRUE(pane.createPane(frame));
    EXPECT_EQ(state.lineLog.fill(), 0);
    const int before = view.repaints[&pane];
    link.writeFrame(3);  // no port open: nothing goes out, but the transfer is logged
    EXPECT_EQ(state.lineLog.fill(), 4);
    EXPECT_EQ(view.repaints[&pane], before + 1);
  }
  link.writeFrame(3);  // the pane is gone: nobody is told
  frame.destroy();
  w16::ui::installView(nullptr);
}

}  // namespace
}  // namespace kvtx

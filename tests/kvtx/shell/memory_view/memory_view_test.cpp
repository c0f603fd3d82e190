// What the view makes of a memory page: the decoded values of each page and layout, read from
// the simulator's own pages, and the table's texts and colours.
#include "kvtx/shell/memory_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/case_name.h"
#include "tools/txsim/transmitter.h"

namespace kvtx {
namespace {

using Texts = std::vector<std::vector<std::string>>;

Texts textsOf(const std::vector<DecodedLine>& lines) {
  Texts texts;
  for (const DecodedLine& line : lines) {
    texts.emplace_back();
    for (const DecodedText& text : line) texts.back().push_back(text.text);
  }
  return texts;
}

// The dump as the read-out leaves it after the transmitter answered `letter`.
MemoryDump readOut(txsim::Transmitter& transmitter, char letter) {
  MemoryDump dump;
  dump.bytes.fill(0xFF);
  dump.choose(letter);
  const auto answer = *transmitter.answerMemory(letter);
  std::copy(answer.begin(), answer.end(), dump.bytes.begin());
  dump.received(answer.size());
  return dump;
}

// A dump whose page is `page` (memory address order), read as `letter`.
MemoryDump pageDump(const txsim::Page& page, char letter) {
  MemoryDump dump;
  dump.bytes.fill(0xFF);
  dump.choose(letter);
  std::reverse_copy(page.begin(), page.end(), dump.bytes.begin());
  return dump;
}

const txsim::ModelIdentity kNewer{"KVTX-22", 5, 0x00, false, false};
const txsim::ModelIdentity kOlder{"KVTX-21-R", 3, 0x1B, false, false};  // bit 3 set

struct LayoutCase {
  const char* name;
  txsim::ModelIdentity model;
  MemoryLayout layout;
  char letter;
  Texts lines;
};

class SimulatorPages : public ::testing::TestWithParam<LayoutCase> {};

// The simulator's defaults: Pt 100, range 0 ... 100, PV 25, output 8 mA, internal temperature
// 23.5, filter order 1 with the 1 s code (112), DELTA 5, threshold off, break to maximum.
const LayoutCase kLayoutCases[] = {
    {"NewerEepromLowPage",
     kNewer,
     MemoryLayout::Newer,
     'E',
     {{"Czujnik = Pt 100.", "Zakres min = 0.00", "Zakres max = 100."},
      {"Wyjście prądowe 4...20mA", "Sygnalizacja przerwy na max."},
      {"Poprawka CYS_I = 1.0021", "Poprawka CY0_I = 0.0125"},
      {"Poprawka CYS_U = 0.9987", "Poprawka CY0_U = 0.0031"},
      {"Poprawka CALS_R = 300.", "Poprawka CAL0_R = 100."},
      {"Poprawka CALS_U = 80.", "Poprawka CAL0_U = 0.00"},
      {"Filtr_1 = 112", "Filtr_2 = 1", "Delta = 5"},
      {" Próg nie aktywny."},
      {"Trimmer = 0.00", "Poprawka POP_TEMP = 0.00"}}},
    {"NewerRam0",
     kNewer,
     MemoryLayout::Newer,
     'R',
     {{"Adres = 0", "Czujnik = Pt 100.", "Wyjście prądowe "},
      {"Zakres min = 0.00", "Zakres max = 100."},
      {"Sygnalizacja przerwy na max."},
      {"Filtr_1 = 112", "Filtr_2 = 1", "Delta = 5"}}},
    {"NewerRam1",
     kNewer,
     MemoryLayout::Newer,
     'S',
     {{"Temperatura = 23.5", "CAL_T0 = 0.00"},
      {"Poprawka CYS= 1.0021", "Poprawka CY0 = 0.0125"},
      {"Poprawka CALS = 300.", "Poprawka CAL0 = 100."}}},
    {"NewerEepromHighPageShowsTheTableOnly", kNewer, MemoryLayout::Newer, 'F', {}},
    {"OlderEepromLowPage",
     kOlder,
     MemoryLayout::Older,
     'E',
     {{"Czujnik = Pt 100.", "Zakres min = 0.00", "Zakres max = 100."},
      {"Sygnalizacja przerwy na max."},
      {"Poprawka CYS = 1.0021", "Poprawka CY0 = 0.0125"},
      {"Poprawka CALS = 300.", "Poprawka CAL0 = 100."},
      {"Filtr_1 = 112", "Filtr_2 = 1", "Delta = 5"},
      {" Próg nie aktywny."},
      {"Trimmer = 0.00", "Poprawka POP_TEMP = 0.00"}}},
    // Three bytes keep 15 bits of the fraction: 1.0021 and 0.0125 come back cut.
    {"OlderRam0InThreeByteFloats",
     kOlder,
     MemoryLayout::Older,
     'R',
     {{"Adres = 0", "Czujnik = Pt 100."},
      {"Zakres min = 0.00", "Zakres max = 100."},
      {" Sygnalizacja przerwy na max."},
      {"Poprawka CYS = 1.00208", "Poprawka CY0 = 0.0124998"},
      {"Poprawka CALS = 300.", "Poprawka CAL0 = 100."},
      {"Filtr_1 = 112", "Filtr_2 = 1", "Delta = 5"},
      {" Próg nie aktywny."},
      {"Wartość PV = 25.", "Wartość prądu = 8.", "Polling adres = 0"},
      {"Wartość TRIM = 0.00"},
      {"Wartość IY = 8.", "Wartość IX = 25."},
      {"Wartość Y = 0.25", "Wartość X = 25."}}},
    {"OlderRam1ShowsTheTableOnly", kOlder, MemoryLayout::Older, 'S', {}},
};

TEST_P(SimulatorPages, DecodeIntoTheValuesTheSimulatorHolds) {
  const LayoutCase& c = GetParam();
  txsim::TransmitterSetup setup;
  setup.model = c.model;
  txsim::Transmitter transmitter(setup);
  EXPECT_EQ(textsOf(decodedLines(readOut(transmitter, c.letter), c.layout)), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimulatorPages, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a programming dialog writes is what the next read-out shows: a threshold above 120 with
// its switch-back point at 110, set by HART command 200, in both layouts.
TEST(MemoryPage, AThresholdWrittenToTheSimulatorShowsWithItsDirection) {
  for (const auto& [model, layout, letter, first] :
       {std::tuple{kNewer, MemoryLayout::Newer, 'E', 7}, {kOlder, MemoryLayout::Older, 'R', 6}}) {
    txsim::TransmitterSetup setup;
    setup.model = model;
    txsim::Transmitter transmitter(setup);
    const std::vector<std::uint8_t> write{0x02, 0x80, 200,  9,    2, 0x42, 0xF0,
                                          0,    0,    0x42, 0xDC, 0, 0};
    std::vector<std::uint8_t> frame = write;
    std::uint8_t sum = 0;
    for (std::uint8_t byte : write) sum ^= byte;
    frame.push_back(sum);
    ASSERT_TRUE(transmitter.answerHart(frame));
    const auto lines = decodedLines(readOut(transmitter, letter), layout);
    ASSERT_GT(lines.size(), static_cast<std::size_t>(first));
    EXPECT_EQ(
        lines[first],
        (DecodedLine{{250, "Próg L1 = 120."}, {400, " max."}, {450, "Histereza progu = 110."}}));
  }
}

// Flags 0x15: break to minimum (0x10), threshold on (0x04), above (0x01).
TEST(MemoryPage, FlagsByte15BreaksToMinimumWithTheThresholdAbove) {
  txsim::Page page{};
  page[9] = 0x15;
  const auto lines = decodedLines(pageDump(page, 'E'), MemoryLayout::Newer);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[1][1].text, "Sygnalizacja przerwy na min.");
  EXPECT_EQ(
      lines[7],
      (DecodedLine{{250, "Próg L1 = 0.00"}, {400, " max."}, {450, "Histereza progu = 0.00"}}));
  page[9] = 0x04;
  EXPECT_EQ(decodedLines(pageDump(page, 'E'), MemoryLayout::Newer)[7][1].text, " min.");
}

// The table of an erased page is blue, and every float of it decodes as 0.00 (first byte 0xFF).
TEST(MemoryPage, AnErasedPageIsBlueWithEveryFloatZero) {
  txsim::Page page;
  page.fill(0xFF);
  for (const MemoryLayout layout : {MemoryLayout::Newer, MemoryLayout::Older}) {
    for (const char letter : {'E', 'R', 'S'}) {
      const MemoryDump dump = pageDump(page, letter);
      const auto texts = memoryViewTexts(dump, layout, 14);
      int cells = 0;
      for (const PlacedText& text : texts) {
        if (text.y <= kTableTop || text.x < kFirstColumnX || text.y > kTableTop + 16 * 14) continue;
        ++cells;
        EXPECT_EQ(text.text, "ff");
        EXPECT_EQ(text.colour, kErasedByteColour);
      }
      EXPECT_EQ(cells, 256);
      for (const DecodedLine& line : decodedLines(dump, layout))
        for (const DecodedText& text : line) {
          const auto equals = text.text.find("= ");
          if (equals == std::string::npos) continue;
          const std::string value = text.text.substr(equals + 2);
          // Bytes are shown in decimal, sensor code 63 has no name, every float is 0.00.
          EXPECT_TRUE(value == "0.00" || value == "255" || value.empty()) << text.text;
        }
    }
  }
}

// The table: headers and labels in red, a byte by its value in black, blue (0xFF) or green
// (0x00); on the RAM 1 page the labels start with "1".
TEST(MemoryPage, TableTextsAndColours) {
  txsim::Page page{};
  page[0x00] = 0x00;
  page[0x01] = 0xFF;
  page[0x1F] = 0x5A;
  MemoryDump dump = pageDump(page, 'E');
  auto find = [](const std::vector<PlacedText>& texts, int x, int y) {
    for (const PlacedText& text : texts)
      if (text.x == x && text.y == y) return text;
    return PlacedText{x, y, "(nothing)"};
  };
  const int line = 14;
  auto texts = memoryViewTexts(dump, MemoryLayout::Newer, line);
  EXPECT_EQ(find(texts, 100, 10), (PlacedText{100, 10, "00", kHeaderColour}));
  EXPECT_EQ(find(texts, 550, 10), (PlacedText{550, 10, "0f", kHeaderColour}));
  EXPECT_EQ(find(texts, 50, 10 + line), (PlacedText{50, 10 + line, "00", kHeaderColour}));
  EXPECT_EQ(find(texts, 50, 10 + 2 * line).text, "0x10");
  EXPECT_EQ(find(texts, 50, 10 + 16 * line).text, "0xf0");
  EXPECT_EQ(find(texts, 100, 10 + line), (PlacedText{100, 10 + line, "00", kZeroByteColour}));
  EXPECT_EQ(find(texts, 130, 10 + line), (PlacedText{130, 10 + line, "ff", kErasedByteColour}));
  EXPECT_EQ(find(texts, 550, 10 + 2 * line), (PlacedText{550, 10 + 2 * line, "5a", kByteColour}));
  EXPECT_EQ(find(texts, 50, 10 + 18 * line).text, "Czujnik = rezystancja.");

  dump.choose('S');
  texts = memoryViewTexts(dump, MemoryLayout::Newer, line);
  EXPECT_EQ(find(texts, 50, 10 + line).text, "10");
  EXPECT_EQ(find(texts, 50, 10 + 2 * line).text, "1x10");
}

// Markers by letter, and what a short reply leaves of them.
TEST(MemoryPage, MarkersOfEachLetterAndOfAShortReply) {
  const struct {
    char letter;
    MemoryMarkers chosen;
    MemoryMarkers afterShortReply;
  } kCases[] = {
      {'R', {.ram0 = true}, {}},
      {'S', {.ram1 = true}, {.ram1 = true}},
      {'E', {.eepromLow = true}, {}},
      {'F', {}, {}},
  };
  for (const auto& c : kCases) {
    MemoryDump dump;
    dump.choose(c.letter);
    EXPECT_EQ(dump.markers, c.chosen) << c.letter;
    for (const std::size_t whole : {255u, 256u}) {
      MemoryDump kept = dump;
      kept.received(whole);
      EXPECT_EQ(kept.markers, c.chosen) << c.letter << " " << whole;
    }
    dump.received(100);
    EXPECT_EQ(dump.markers, c.afterShortReply) << c.letter;
  }
}

}  // namespace
}  // namespace kvtx

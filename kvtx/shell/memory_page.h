#pragma once
// What the view shows of a memory page: the 16 x 16 table of its bytes (row labels, column
// headers, every byte in the colour of its value) and the values decoded from it, which depend
// on the page (the dump's markers) and on the memory layout of the transmitter. Pure functions,
// so the texts are known without pixels.

#include <string>
#include <vector>

#include "kvtx/shell/memory_dump.h"
#include "kvtx/shell/placed_text.h"

namespace kvtx {

// The newer-layout flag of the transmitter model: which addresses hold what.
enum class MemoryLayout { Newer, Older };

// One text of the decoded values and the column it starts in (x in the view).
struct DecodedText {
  int x = 0;
  std::string text;
  bool operator==(const DecodedText&) const = default;
};
// One row of decoded values, one row per line below the table.
using DecodedLine = std::vector<DecodedText>;

// The decoded values of the dump's page: EEPROM low page and RAM 0 in both layouts, RAM 1 in
// the newer one; nothing for the other pages (the table alone is shown).
std::vector<DecodedLine> decodedLines(const MemoryDump& dump, MemoryLayout layout);

// Colours of the table.
inline constexpr w16::COLORREF kHeaderColour = w16::RGB(255, 0, 0);
inline constexpr w16::COLORREF kByteColour = w16::RGB(0, 0, 0);
inline constexpr w16::COLORREF kErasedByteColour = w16::RGB(0, 0, 255);  // 0xFF
inline constexpr w16::COLORREF kZeroByteColour = w16::RGB(33, 161, 97);  // 0x00

// Where the view's texts go: x of the row labels and of the first column, the distance of two
// columns, the top of the column headers.
inline constexpr int kRowLabelX = 50;
inline constexpr int kFirstColumnX = 100;
inline constexpr int kColumnDistance = 30;
inline constexpr int kTableTop = 10;

// Everything the view draws, with the line height of its font: the column headers, the sixteen
// rows of the table, a blank line, then the decoded lines.
std::vector<PlacedText> memoryViewTexts(const MemoryDump& dump, MemoryLayout layout,
                                        int lineHeight);

}  // namespace kvtx

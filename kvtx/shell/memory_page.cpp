/*
 * Turns one dumped page of transmitter memory into positioned, coloured texts. memoryViewTexts
 * lays out the hex table first, then asks decodedLines for the readable values and gives them
 * their y positions. decodedLines picks a decoder by the dump's markers and the memory layout. The
 * decoders are plain lists of label, address and column that read through Page, so a changed
 * memory map means changed addresses there and nothing else. Nothing is painted or stored here.
 */
#include "kvtx/shell/memory_page.h"

#include <cstdio>
#include <string_view>

#include "kvtx/link/value_encoding.h"
#include "resources/kvtx/code_texts.h"

namespace kvtx {
namespace {

// The three columns of the decoded values, and the place of the threshold's direction.
constexpr int kLeft = 50;
constexpr int kMiddle = 250;
constexpr int kRight = 450;
constexpr int kDirection = 400;

// The page by memory address, as the dump holds it.
class Page {
 public:
  explicit Page(const MemoryDump& dump) : dump_(dump) {}

  // Addresses are those of the dump, 0 to 255 for the table; the decoders below use the same
  // numbering.
  std::uint8_t at(int address) const { return dump_.at(address); }
  // "label" and the byte in decimal.
  std::string byte(std::string_view label, int address) const {
    return std::string(label) + std::to_string(at(address));
  }
  // "label" and the exponent-first float of four bytes, or of three with a zero fourth byte.
  std::string ef4(std::string_view label, int address) const {
    return withFloat(label, address, 4);
  }
  std::string ef3(std::string_view label, int address) const {
    return withFloat(label, address, 3);
  }

 private:
  std::string withFloat(std::string_view label, int address, int length) const {
    // The bytes are taken in ascending address order. For a three-byte value the fourth address is
    // not read, because it already belongs to the next value.
    const FloatBytes bytes{at(address), at(address + 1), at(address + 2),
                           length == 4 ? at(address + 3) : std::uint8_t{0}};
    return std::string(label) + decodeHartFloat(bytes, FloatLayout::ExponentFirst).text;
  }

  // A reference, not a copy: the dump must outlive the Page. decodedLines keeps its Page on the
  // stack for one call.
  const MemoryDump& dump_;
};

// The sensor names of the view (bits 5..0 of the sensor byte): the first four its own, the
// others those of the dialogs.
std::string_view sensorName(std::uint8_t byte) {
  // The mask drops bits 7 and 6, which can carry other settings: 0x42 gives code 2, "Ni 100.".
  const int code = byte & 0x3F;
  constexpr std::string_view kOwn[] = {"rezystancja.", "Pt 100.", "Ni 100.", "napięcie"};
  if (code < 4) return kOwn[code];
  // A code without a name yields an empty text, so the line then reads just "Czujnik = ".
  return resources::sensorTypeName(code).value_or("");
}

std::string sensor(const Page& page, int address) {
  return "Czujnik = " + std::string(sensorName(page.at(address)));
}

// Flags byte: 0x10 break to minimum, 0x04 threshold on, 0x01 threshold above.
constexpr std::uint8_t kBreakOnMinimum = 0x10;
constexpr std::uint8_t kThresholdOn = 0x04;
constexpr std::uint8_t kThresholdAbove = 0x01;

// flags is the address of the flags byte, not its value; the byte differs in place between the
// pages (9, 61 or 121).
std::string breakLine(const Page& page, int flags, std::string_view lead = "") {
  const bool minimum = (page.at(flags) & kBreakOnMinimum) != 0;
  return std::string(lead) +
         (minimum ? "Sygnalizacja przerwy na min." : "Sygnalizacja przerwy na max.");
}

// The threshold in the middle column, its direction after it, the hysteresis on the right.
DecodedLine thresholdLine(const Page& page, int flags, const std::string& threshold,
                          const std::string& hysteresis) {
  // With the threshold off, the caller's already decoded threshold and hysteresis are dropped. A
  // flags byte of 0x05 shows the values with " max.", 0x04 shows them with " min.", and 0x01
  // counts as not active although its direction bit is set.
  if ((page.at(flags) & kThresholdOn) == 0) return {{kMiddle, " Próg nie aktywny."}};
  return {{kMiddle, threshold},
          {kDirection, (page.at(flags) & kThresholdAbove) != 0 ? " max." : " min."},
          {kRight, hysteresis}};
}

std::string outputKind(const Page& page) {
  // Bits 6 to 4 are compared as one field, so the other bits do not matter: 0xC5 gives 0x40, the
  // voltage output. A combination without a case, such as 0x30, leaves the text empty.
  switch (page.at(124) & 0x70) {
    case 0x40:
      return "Wyjście napięciowe 0...10V  ";
    case 0x20:
      return "Wyjście prądowe 0...5mA";
    case 0x10:
      return "Wyjście prądowe 4...20mA";
    case 0x00:
      return "Wyjście prądowe 0...20mA";
    default:
      return "";
  }
}

std::vector<DecodedLine> eepromLines(const Page& page, MemoryLayout layout) {
  // The upper range limit comes first in the EEPROM (bytes 0 to 3), the lower one follows (4 to
  // 7), then the sensor byte at 8. The display order is the reverse, so the addresses here run
  // backwards on purpose.
  std::vector<DecodedLine> lines{{{kLeft, sensor(page, 8)},
                                  {kMiddle, page.ef4("Zakres min = ", 4)},
                                  {kRight, page.ef4("Zakres max = ", 0)}}};
  // The newer layout has separate corrections for _I, _U and _R, while the older one has a single
  // CY pair and a single CAL pair. Addresses 24 to 39 are read in both cases, under different
  // labels, so the wrong layout would show plausible numbers with the wrong names.
  if (layout == MemoryLayout::Newer) {
    lines.push_back({{kLeft, outputKind(page)}, {kMiddle, breakLine(page, 9)}});
    lines.push_back(
        {{kLeft, page.ef4("Poprawka CYS_I = ", 28)}, {kMiddle, page.ef4("Poprawka CY0_I = ", 24)}});
    lines.push_back(
        {{kLeft, page.ef4("Poprawka CYS_U = ", 68)}, {kMiddle, page.ef4("Poprawka CY0_U = ", 64)}});
    lines.push_back({{kLeft, page.ef4("Poprawka CALS_R = ", 36)},
                     {kMiddle, page.ef4("Poprawka CAL0_R = ", 32)}});
    lines.push_back({{kLeft, page.ef4("Poprawka CALS_U = ", 92)},
                     {kMiddle, page.ef4("Poprawka CAL0_U = ", 88)}});
  } else {
    lines.push_back({{kLeft, breakLine(page, 9)}});
    lines.push_back(
        {{kLeft, page.ef4("Poprawka CYS = ", 28)}, {kMiddle, page.ef4("Poprawka CY0 = ", 24)}});
    lines.push_back(
        {{kLeft, page.ef4("Poprawka CALS = ", 36)}, {kMiddle, page.ef4("Poprawka CAL0 = ", 32)}});
  }
  // Filtr_2 lies before Filtr_1 in memory (12 and 13); the RAM pages keep the same order.
  lines.push_back({{kLeft, page.byte("Filtr_1 = ", 13)},
                   {kMiddle, page.byte("Filtr_2 = ", 12)},
                   {kRight, page.byte("Delta = ", 14)}});
  lines.push_back(
      thresholdLine(page, 9, page.ef4("Próg L1 = ", 16), page.ef4("Histereza progu = ", 20)));
  lines.push_back(
      {{kLeft, page.ef4("Trimmer = ", 40)}, {kMiddle, page.ef4("Poprawka POP_TEMP = ", 56)}});
  return lines;
}

std::vector<DecodedLine> newerRam0Lines(const Page& page) {
  // The sensor byte at 71 also holds the output kind in bit 6, which sensorName masks away. A
  // value of 0x41 therefore gives "Pt 100." and the voltage output.
  const bool voltage = (page.at(71) & 0x40) != 0;
  return {{{kLeft, page.byte("Adres = ", 219)},
           {kMiddle, sensor(page, 71)},
           {kRight, voltage ? "Wyjście napięciowe   " : "Wyjście prądowe "}},
          {{kLeft, page.ef4("Zakres min = ", 63)}, {kMiddle, page.ef4("Zakres max = ", 67)}},
          {{kLeft, breakLine(page, 61)}},
          {{kLeft, page.byte("Filtr_1 = ", 87)},
           {kMiddle, page.byte("Filtr_2 = ", 86)},
           {kRight, page.byte("Delta = ", 88)}}};
}

std::vector<DecodedLine> newerRam1Lines(const Page& page) {
  return {
      {{kLeft, page.ef4("Temperatura = ", 16)}, {kMiddle, page.ef4("CAL_T0 = ", 84)}},
      {{kLeft, page.ef4("Poprawka CYS= ", 88)}, {kMiddle, page.ef4("Poprawka CY0 = ", 92)}},
      {{kLeft, page.ef4("Poprawka CALS = ", 100)}, {kMiddle, page.ef4("Poprawka CAL0 = ", 96)}}};
}

// Floats on this page take three bytes and lie close together: 98, 101, 104, 107, 110 and 113,
// with the sensor byte right behind at 116. Reading them with ef4 would pull in the first byte of
// the neighbour as the fourth byte.
std::vector<DecodedLine> olderRam0Lines(const Page& page) {
  return {
      {{kLeft, page.byte("Adres = ", 219)}, {kMiddle, sensor(page, 116)}},
      {{kLeft, page.ef3("Zakres min = ", 104)}, {kMiddle, page.ef3("Zakres max = ", 107)}},
      {{kLeft, breakLine(page, 121, " ")}},
      {{kLeft, page.ef3("Poprawka CYS = ", 98)}, {kMiddle, page.ef3("Poprawka CY0 = ", 101)}},
      {{kLeft, page.ef3("Poprawka CALS = ", 113)}, {kMiddle, page.ef3("Poprawka CAL0 = ", 110)}},
      {{kLeft, page.byte("Filtr_1 = ", 85)},
       {kMiddle, page.byte("Filtr_2 = ", 84)},
       {kRight, page.byte("Delta = ", 86)}},
      thresholdLine(page, 121, page.ef3("Próg L1 = ", 160), page.ef3("Histereza progu = ", 163)),
      {{kLeft, page.ef3("Wartość PV = ", 221)},
       {kMiddle, page.ef3("Wartość prądu = ", 224)},
       {kRight, page.byte("Polling adres = ", 220)}},
      {{kLeft, page.ef3("Wartość TRIM = ", 199)}},
      {{kLeft, page.ef3("Wartość IY = ", 203)}, {kMiddle, page.ef3("Wartość IX = ", 206)}},
      {{kLeft, page.ef3("Wartość Y = ", 209)}, {kMiddle, page.ef3("Wartość X = ", 212)}}};
}

std::string hexByte(unsigned value) {
  char text[8];
  // The mask keeps the result at two digits, whatever the argument.
  std::snprintf(text, sizeof text, "%02x", value & 0xFFu);
  return text;
}

// "%#2.2x" of the row's first address: "00" for row 0, "0x10" ... "0xf0" after it; on the RAM 1
// page the first character is a "1".
std::string rowLabel(int row, bool ram1) {
  std::string label = row == 0 ? "00" : "0x" + hexByte(static_cast<unsigned>(row * 16));
  // The character is replaced, not inserted: "00" becomes "10" and "0x10" becomes "1x10".
  if (ram1) label[0] = '1';
  return label;
}

w16::COLORREF byteColour(std::uint8_t byte) {
  if (byte == 0xFF) return kErasedByteColour;
  if (byte == 0x00) return kZeroByteColour;
  return kByteColour;
}

}  // namespace

std::vector<DecodedLine> decodedLines(const MemoryDump& dump, MemoryLayout layout) {
  const Page page(dump);
  const MemoryMarkers& markers = dump.markers;
  // The markers are tested in a fixed order and the first one set decides, so a dump with several
  // markers is decoded as the earliest of them.
  if (markers.eepromLow) return eepromLines(page, layout);
  if (markers.ram0)
    return layout == MemoryLayout::Newer ? newerRam0Lines(page) : olderRam0Lines(page);
  if (markers.ram1 && layout == MemoryLayout::Newer) return newerRam1Lines(page);
  return {};
}

std::vector<PlacedText> memoryViewTexts(const MemoryDump& dump, MemoryLayout layout,
                                        int lineHeight) {
  std::vector<PlacedText> texts;
  for (int column = 0; column < 16; ++column)
    texts.push_back({kFirstColumnX + kColumnDistance * column, kTableTop,
                     hexByte(static_cast<unsigned>(column)), kHeaderColour});
  for (int row = 0; row < 16; ++row) {
    const int y = kTableTop + (row + 1) * lineHeight;
    texts.push_back({kRowLabelX, y, rowLabel(row, dump.markers.ram1), kHeaderColour});
    for (int column = 0; column < 16; ++column) {
      // Row 15, column 15 reads address 255, so the dump has to provide 256 bytes.
      const std::uint8_t byte = dump.at(16 * row + column);
      texts.push_back(
          {kFirstColumnX + kColumnDistance * column, y, hexByte(byte), byteColour(byte)});
    }
  }
  // A blank line between the table and the decoded values.
  int y = kTableTop + 18 * lineHeight;
  for (const DecodedLine& line : decodedLines(dump, layout)) {
    // The texts of one decoded line share y; x comes from the decoder, and the step to the next
    // line follows after the whole group.
    for (const DecodedText& text : line) texts.push_back({text.x, y, text.text, kByteColour});
    y += lineHeight;
  }
  return texts;
}

}  // namespace kvtx

/*
 * Writes a placed text out as a readable line, or paints a list of them in list order, so later
 * texts lie over earlier ones.
 */
#include "kvtx/shell/placed_text.h"

#include <cstdio>

namespace kvtx {

std::string describe(const PlacedText& text) {
  char colour[16];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", w16::GetRValue(text.colour),
                w16::GetGValue(text.colour), w16::GetBValue(text.colour));
  return "(" + std::to_string(text.x) + ", " + std::to_string(text.y) + ") \"" + text.text + "\" " +
         colour;
}

void drawPlacedTexts(w16::DC& dc, std::span<const PlacedText> texts) {
  for (const PlacedText& text : texts) {
    // The colour stays selected in the DC after the last text.
    dc.SetTextColor(text.colour);
    dc.TextOut(text.x, text.y, text.text);
  }
}

}  // namespace kvtx

#include "kvtx/shell/placed_text.h"

namespace kvtx {

void drawPlacedTexts(w16::DC& dc, std::span<const PlacedText> texts) {
  for (const PlacedText& text : texts) {
    dc.SetTextColor(text.colour);
    dc.TextOut(text.x, text.y, text.text);
  }
}

}  // namespace kvtx

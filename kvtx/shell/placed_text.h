#pragma once
// Texts at their places, in their colours: what the view and the log pane work out from their
// records (pure functions that tests read) and then paint.

#include <ostream>
#include <span>
#include <string>

#include "w16/ui/dc.h"

namespace kvtx {

struct PlacedText {
  int x = 0;
  int y = 0;
  std::string text;
  w16::COLORREF colour = w16::RGB(0, 0, 0);
  bool operator==(const PlacedText&) const = default;
};

// "(x, y) "text" #rrggbb", for test failures.
std::string describe(const PlacedText& text);
inline void PrintTo(const PlacedText& text, std::ostream* out) { *out << describe(text); }

// Draws each text at its place in its colour, with the DC's font and background.
void drawPlacedTexts(w16::DC& dc, std::span<const PlacedText> texts);

}  // namespace kvtx

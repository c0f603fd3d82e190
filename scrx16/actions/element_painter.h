#pragma once
// Painting of the elements of a script's object: texts (with shadow and frame), colour blocks,
// bitmaps (tiled or aligned) and the border of a cue card. Coordinates are pixels of the
// window's client area, or dialog units in a dialog (then `units` converts them); the layout
// flags of a control's style align an element to the client area.

#include <string_view>

#include "scrx16/actions/user_object.h"
#include "w16/ui/bitmap.h"
#include "w16/ui/dc.h"
#include "w16/ui/dialog_units.h"

namespace scrx16 {

struct PaintArea {
  w16::DC& dc;
  w16::SIZE client;
  const w16::DialogUnits* units = nullptr;  // a dialog's; null elsewhere

  w16::POINT origin(const ObjectControl& control) const;
};

// The start of an element of `size` after the alignment flags: right, horizontal centre,
// bottom, vertical centre in that order, each replacing what the one before set. `edgeGap` is
// the distance kept from the right and bottom edges.
w16::POINT AlignedOrigin(w16::POINT start, std::uint32_t style, w16::SIZE client, w16::SIZE size,
                         int edgeGap);

// `text` is the element's text with placeholders expanded, in UTF-8.
void PaintTextElement(const PaintArea& area, const ObjectControl& control, std::string_view text);
void PaintColourBlock(const PaintArea& area, const ObjectControl& control);
void PaintBitmapElement(const PaintArea& area, const ObjectControl& control, const w16::Dib& image);
// A cue card's face: dialog grey, then border 1 (black), 2 (two sunken rings 3 pixels inside)
// or 3 (five rings), none for 0.
void PaintCueCardFace(w16::DC& dc, w16::SIZE client, int border);

}  // namespace scrx16

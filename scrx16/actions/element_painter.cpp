/*
 * Draws text, colour blocks, bitmaps and the face of a cue card on a device context. An element's
 * place starts from its own coordinates, converted when the area has units, and AlignedOrigin then
 * replaces either axis by what the style bits ask for. A bitmap that is tiled and a block in an
 * area with units skip that alignment. Fonts and pens selected here are put back afterwards, while
 * the background mode, text colour and stretch mode stay as last set.
 */
#include "scrx16/actions/element_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "w16/ui/text_encoding.h"

namespace scrx16 {
namespace {

// The lines of a text element; a line break is "\n" or "\r\n".
std::vector<std::string_view> splitLines(std::string_view text) {
  // The views point into the given text, which must outlive them. "A\n" gives two lines, "A" and
  // an empty one; an empty text gives one empty line.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// One ring of a border: `topLeft` from the bottom-left corner up and along the top, then
// `bottomRight` down the right side and back along the bottom.
void drawRing(w16::DC& dc, const w16::RECT& r, w16::COLORREF topLeft, w16::COLORREF bottomRight) {
  const w16::Pen previous = dc.SelectPen(w16::solidPen(1, topLeft));
  dc.MoveTo(r.left, r.bottom);
  dc.LineTo(r.left, r.top);
  // LineTo leaves out its end point, so going to right + 1 covers the top right corner, and the
  // second colour starts one row below it. The last line stops short of the bottom left corner,
  // which keeps the first colour.
  dc.LineTo(r.right + 1, r.top);
  dc.SelectPen(w16::solidPen(1, bottomRight));
  dc.MoveTo(r.right, r.top + 1);
  dc.LineTo(r.right, r.bottom);
  dc.LineTo(r.left, r.bottom);
  dc.SelectPen(previous);
}

void drawRings(w16::DC& dc, w16::RECT r, int count, w16::COLORREF topLeft,
               w16::COLORREF bottomRight) {
  for (int ring = 0; ring < count; ++ring) {
    drawRing(dc, r, topLeft, bottomRight);
    // The edges are inclusive and each ring lies one pixel inside the one before: 0, 0, 99, 49 is
    // followed by 1, 1, 98, 48.
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
}

}  // namespace

w16::POINT PaintArea::origin(const ObjectControl& control) const {
  if (units == nullptr) return {control.x, control.y};
  return {units->toPixelsX(control.x), units->toPixelsY(control.y)};
}

// Centring is tested after right and bottom alignment and so wins when both bits are set. In a
// client 640 wide, a size of 100 with a gap of 1 gives x 539 when right-aligned and 270 when
// centred.
w16::POINT AlignedOrigin(w16::POINT start, std::uint32_t style, w16::SIZE client, w16::SIZE size,
                         int edgeGap) {
  w16::POINT result = start;
  if ((style & kAlignRight) != 0) result.x = client.cx - size.cx - edgeGap;
  if ((style & kCentreHorizontally) != 0) result.x = (client.cx - size.cx) / 2;
  if ((style & kAlignBottom) != 0) result.y = client.cy - size.cy - edgeGap;
  if ((style & kCentreVertically) != 0) result.y = (client.cy - size.cy) / 2;
  return result;
}

void PaintTextElement(const PaintArea& area, const ObjectControl& control, std::string_view text) {
  if (text.empty()) return;
  w16::DC& dc = area.dc;
  dc.SetBkMode(w16::BackgroundMode::Transparent);
  w16::Font font;
  font.face = w16::ansiToUtf8(control.fontFace);
  font.height = control.fontHeight;
  font.weight = (control.style & kBoldText) != 0 ? w16::FW_SEMIBOLD : w16::FW_NORMAL;
  font.family = w16::FontFamily::Swiss;
  const w16::Font previous = dc.SelectFont(font);

  // The block: the widest line and the lines' heights, each grown by the shadow. An empty line
  // that a line break follows is measured as "W", so it keeps its height.
  const std::vector<std::string_view> lines = splitLines(text);
  int widest = 0;
  int height = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool emptyBeforeBreak = lines[i].empty() && i + 1 < lines.size();
    const w16::SIZE size = dc.GetTextExtent(emptyBeforeBreak ? "W" : lines[i]);
    widest = std::max(widest, size.cx);
    height += size.cy;
  }
  const w16::SIZE block = {widest + control.shadowOffset, height + control.shadowOffset};
  const w16::POINT at = AlignedOrigin(area.origin(control), control.style, area.client, block, 1);
  const w16::RECT rect = {at.x, at.y, at.x + block.cx, at.y + block.cy};

  if ((control.style & kFrameText) != 0) dc.FrameRect(rect, w16::solidBrush(control.colour));
  const std::string shown(text);
  constexpr unsigned kFormat = w16::DT_EXPANDTABS | w16::DT_LEFT;
  // The shadow goes first so that the text itself covers it where the two overlap.
  if (control.shadowOffset != 0) {
    w16::RECT shadow = {rect.left + control.shadowOffset, rect.top + control.shadowOffset,
                        rect.right + control.shadowOffset, rect.bottom + control.shadowOffset};
    dc.SetTextColor(control.shadowColour);
    dc.DrawText(shown, shadow, kFormat);
  }
  w16::RECT face = rect;
  dc.SetTextColor(control.colour);
  dc.DrawText(shown, face, kFormat);
  dc.SelectFont(previous);
}

void PaintColourBlock(const PaintArea& area, const ObjectControl& control) {
  w16::RECT edges;  // left, top, right and bottom edge, all inclusive
  // With units both edges are converted, the far one from the last unit covered, x + width - 1, so
  // the size scales along with the position.
  if (area.units != nullptr) {
    edges = {area.units->toPixelsX(control.x), area.units->toPixelsY(control.y),
             area.units->toPixelsX(control.x + control.width - 1),
             area.units->toPixelsY(control.y + control.height - 1)};
  } else {
    const w16::POINT at = AlignedOrigin({control.x, control.y}, control.style, area.client,
                                        {control.width, control.height}, 1);
    // In pixels, x 10 and width 5 give the edges 10 and 14.
    edges = {at.x, at.y, at.x + control.width - 1, at.y + control.height - 1};
  }
  // One line per row from the left edge to the right edge, which the line leaves out.
  const w16::Pen previous = area.dc.SelectPen(w16::solidPen(1, control.colour));
  for (int row = edges.top; row <= edges.bottom; ++row) {
    area.dc.MoveTo(edges.left, row);
    area.dc.LineTo(edges.right, row);
  }
  area.dc.SelectPen(previous);
}

void PaintBitmapElement(const PaintArea& area, const ObjectControl& control,
                        const w16::Dib& image) {
  w16::DC& dc = area.dc;
  dc.SetStretchBltMode(w16::COLORONCOLOR);
  const int w = image.width();
  const int h = image.height();
  if ((control.style & kTileBitmap) != 0) {
    // Tiles start at the client's top left corner, whatever the element's position. An image 200
    // wide in a client of 640 is drawn at x 0, 200, 400 and 600, the last running over the edge.
    // Width and height must be above zero, or the loops would not advance.
    for (int y = 0; y < area.client.cy; y += h)
      for (int x = 0; x < area.client.cx; x += w) dc.SetDIBitsToDevice(x, y, image);
    return;
  }
  // The position follows the units but the image keeps its pixel size. The gap at the right and
  // bottom is 2 here, where text and colour blocks use 1.
  const w16::POINT at = AlignedOrigin(area.origin(control), control.style, area.client, {w, h}, 2);
  dc.SetDIBitsToDevice(at.x, at.y, image);
}

void PaintCueCardFace(w16::DC& dc, w16::SIZE client, int border) {
  dc.FillSolidRect({0, 0, client.cx, client.cy}, w16::RGB(192, 192, 192));
  // drawRing takes inclusive edges, so a client 200 wide has its right edge at 199.
  const w16::RECT edge = {0, 0, client.cx - 1, client.cy - 1};
  switch (border) {
    case 1:
      drawRings(dc, edge, 1, w16::RGB(0, 0, 0), w16::RGB(0, 0, 0));
      break;
    case 2:
      // The inset leaves three grey pixels outside the two rings, which lie at 3 and 4 from the
      // edge.
      drawRings(dc, {edge.left + 3, edge.top + 3, edge.right - 3, edge.bottom - 3}, 2,
                w16::RGB(64, 64, 64), w16::RGB(255, 255, 255));
      break;
    case 3:
      drawRings(dc, edge, 5, w16::RGB(64, 128, 128), w16::RGB(255, 255, 255));
      break;
    default:
      break;
  }
}

}  // namespace scrx16

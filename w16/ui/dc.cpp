/*
 * Turns logical drawing calls into the device-pixel primitives that a derived device supplies. A
 * call converts its coordinates through the mapping in state_, works out pen width or font height
 * in pixels where it needs them, and passes the result to a device primitive. TextOut and DrawText
 * meet in drawTextLine, which paints the background before the characters. Pens and fonts stay in
 * logical units in state_, so a change of mapping affects them at the next drawing call. SaveDC
 * and RestoreDC copy that whole state to and from a stack.
 */
#include "w16/ui/dc.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "w16/ui/dc_text_layout.h"

namespace w16 {

DC::DC(SIZE dotsPerInch) {
  state_.mapping = Mapping(dotsPerInch);
  state_.font = systemFont();
}

Pen DC::SelectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush DC::SelectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font DC::SelectFont(const Font& font) { return std::exchange(state_.font, font); }
COLORREF DC::SetTextColor(COLORREF color) { return std::exchange(state_.textColor, color); }
COLORREF DC::SetBkColor(COLORREF color) { return std::exchange(state_.backgroundColor, color); }
BackgroundMode DC::SetBkMode(BackgroundMode mode) {
  return std::exchange(state_.backgroundMode, mode);
}
int DC::SetStretchBltMode(int mode) { return std::exchange(state_.stretchMode, mode); }
Palette DC::SelectPalette(const Palette& palette, bool /*background*/) {
  return std::exchange(state_.palette, palette);
}

// The returned level is 1-based, the stack depth after the push, so 0 is free to mean no level in
// RestoreDC.
int DC::SaveDC() {
  saved_.push_back(state_);
  return static_cast<int>(saved_.size());
}

bool DC::RestoreDC(int saved) {
  const int depth = static_cast<int>(saved_.size());
  // A negative number counts back from the top: with three saved levels, -1 gives 3 + (-1) + 1 = 3
  // and -3 gives 1. Zero and levels outside the stack fail with the state untouched.
  const int target = saved < 0 ? depth + saved + 1 : saved;
  if (target < 1 || target > depth) return false;
  state_ = saved_[static_cast<std::size_t>(target - 1)];
  // Drops the restored level and those above it, so their numbers are no longer valid. The copy
  // must come first, because this destroys its source.
  saved_.resize(static_cast<std::size_t>(target - 1));
  return true;
}

// Uses the horizontal scale only. Zero or negative widths, and widths that round to nothing, still
// give a one-pixel line.
int DC::penWidth(const Pen& pen) const {
  if (pen.width <= 0) return 1;
  return std::max(1, state_.mapping.lengthToDeviceX(pen.width));
}

int DC::colourCaps(int index) {
  switch (index) {
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;  // more than 256: no palette
    case RASTERCAPS:
      return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB;
    default:
      return 0;  // SIZEPALETTE included
  }
}

Font DC::deviceFont() const {
  Font font = state_.font;
  if (font.height == 0) {
    // Height 0 stands for 12 points, rounded by the added half of 72: at 96 dots per inch, -(1152
    // + 36) / 72 gives -16.
    font.height = -(12 * GetDeviceCaps(LOGPIXELSY) + 36) / 72;
  } else {
    // The sign tells cell height from character height, so it is put back after scaling the
    // magnitude. At least one pixel is kept, since 0 would ask for the default height.
    const int pixels = std::max(1, state_.mapping.lengthToDeviceY(std::abs(font.height)));
    font.height = font.height < 0 ? -pixels : pixels;
  }
  return font;
}

POINT DC::MoveTo(int x, int y) { return std::exchange(state_.position, POINT{x, y}); }

void DC::LineTo(int x, int y) {
  const POINT from = state_.mapping.toDevice(state_.position);
  const POINT to = state_.mapping.toDevice(POINT{x, y});
  // The position moves before the pen test, so a null pen draws nothing but still advances it.
  state_.position = {x, y};
  if (state_.pen.style == PenStyle::Null) return;
  deviceLine(from, to, state_.pen, penWidth(state_.pen));
}

void DC::Rectangle(int left, int top, int right, int bottom) {
  const RECT device = state_.mapping.toDevice(RECT{left, top, right, bottom});
  // The inside first; the outline then covers its edge.
  if (state_.brush.style != BrushStyle::Null && !device.isEmpty())
    deviceFill(device, state_.brush.color);
  if (state_.pen.style != PenStyle::Null) deviceFrame(device, state_.pen, penWidth(state_.pen));
}

void DC::FillRect(const RECT& rect, const Brush& brush) {
  if (brush.style == BrushStyle::Null) return;
  const RECT device = state_.mapping.toDevice(rect);
  // Tested after mapping, because a small logical rectangle can round to no pixels at all.
  if (!device.isEmpty()) deviceFill(device, brush.color);
}

void DC::FrameRect(const RECT& rect, const Brush& brush) {
  if (brush.style == BrushStyle::Null) return;
  const RECT device = state_.mapping.toDevice(rect);
  // The width goes to the device directly, past penWidth, so the frame stays one pixel under every
  // mapping.
  if (!device.isEmpty()) deviceFrame(device, solidPen(1, brush.color), 1);
}

// Expects the origin, font height and clip in device pixels already.
void DC::drawTextLine(POINT deviceOrigin, const Font& font, std::string_view text,
                      const RECT* clip) {
  if (text.empty()) return;
  if (state_.backgroundMode == BackgroundMode::Opaque) {
    const SIZE extent = deviceTextExtent(font, text);
    RECT box{deviceOrigin.x, deviceOrigin.y, deviceOrigin.x + extent.cx,
             deviceOrigin.y + extent.cy};
    if (clip != nullptr) {
      // deviceFill takes no clip, so the background box is intersected with it here; otherwise the
      // background would spill outside the rectangle.
      box = {std::max(box.left, clip->left), std::max(box.top, clip->top),
             std::min(box.right, clip->right), std::min(box.bottom, clip->bottom)};
    }
    if (!box.isEmpty()) deviceFill(box, state_.backgroundColor);
  }
  deviceText(deviceOrigin, font, text, state_.textColor, clip);
}

void DC::TextOut(int x, int y, std::string_view text) {
  drawTextLine(state_.mapping.toDevice(POINT{x, y}), deviceFont(), text, nullptr);
}

SIZE DC::GetTextExtent(std::string_view text) {
  const SIZE device = deviceTextExtent(deviceFont(), text);
  return {state_.mapping.lengthToLogicalX(device.cx), state_.mapping.lengthToLogicalY(device.cy)};
}

TextMetrics DC::GetTextMetrics() {
  TextMetrics metrics = deviceTextMetrics(deviceFont());
  const auto& mapping = state_.mapping;
  // Each field is rounded on its own, so the converted ascent and descent need not add up exactly
  // to the converted height.
  metrics.height = mapping.lengthToLogicalY(metrics.height);
  metrics.ascent = mapping.lengthToLogicalY(metrics.ascent);
  metrics.descent = mapping.lengthToLogicalY(metrics.descent);
  metrics.internalLeading = mapping.lengthToLogicalY(metrics.internalLeading);
  metrics.externalLeading = mapping.lengthToLogicalY(metrics.externalLeading);
  metrics.averageCharWidth = mapping.lengthToLogicalX(metrics.averageCharWidth);
  metrics.maxCharWidth = mapping.lengthToLogicalX(metrics.maxCharWidth);
  return metrics;
}

// Layout and alignment are done in device pixels, with the same font that draws, and only the
// results go back to logical units.
int DC::DrawText(std::string_view text, RECT& rect, unsigned format) {
  const Font font = deviceFont();
  const TextMetrics metrics = deviceTextMetrics(font);
  const RECT box = state_.mapping.toDevice(rect);
  const auto measure = [&](std::string_view piece) {
    return piece.empty() ? 0 : deviceTextExtent(font, piece).cx;
  };
  const std::vector<TextLine> lines =
      layoutText(text, format, box.width(), 8 * metrics.averageCharWidth, measure);
  const int lineHeight = metrics.height;
  const int totalHeight = lineHeight * static_cast<int>(lines.size());
  const auto& mapping = state_.mapping;

  if ((format & DT_CALCRECT) != 0) {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    rect.right = rect.left + mapping.lengthToLogicalX(widest);
    rect.bottom = rect.top + mapping.lengthToLogicalY(totalHeight);
    return mapping.lengthToLogicalY(totalHeight);
  }

  int y = box.top;
  // Vertical alignment applies to single-line text alone. In a box from 10 to 30, a 16-pixel line
  // centres at 10 + (20 - 16) / 2 = 12; a line taller than the box starts above its top.
  if ((format & DT_SINGLELINE) != 0) {
    if ((format & DT_VCENTER) != 0)
      y = box.top + (box.height() - lineHeight) / 2;
    else if ((format & DT_BOTTOM) != 0)
      y = box.bottom - lineHeight;
  }
  const RECT* clip = (format & DT_NOCLIP) != 0 ? nullptr : &box;
  for (const TextLine& line : lines) {
    int x = box.left;
    if ((format & DT_CENTER) != 0)
      x = box.left + (box.width() - line.width) / 2;
    else if ((format & DT_RIGHT) != 0)
      x = box.right - line.width;
    for (const TextSegment& segment : line.segments)
      drawTextLine(POINT{x + segment.offset, y}, font, segment.text, clip);
    y += lineHeight;
  }
  return mapping.lengthToLogicalY(totalHeight);
}

void DC::SetDIBitsToDevice(int x, int y, const Dib& dib) {
  const POINT origin = state_.mapping.toDevice(POINT{x, y});
  // Only the corner is mapped; the bitmap's size is added in pixels, so the mapping never scales
  // it.
  deviceDib(RECT{origin.x, origin.y, origin.x + dib.width(), origin.y + dib.height()}, dib,
            SRCCOPY);
}

void DC::StretchDIBits(int x, int y, int width, int height, const Dib& dib, std::uint32_t rop) {
  const RECT target = state_.mapping.toDevice(RECT{x, y, x + width, y + height});
  if (!target.isEmpty()) deviceDib(target, dib, rop);
}

bool DC::BitBlt(int x, int y, int width, int height, DC& source, int sourceX, int sourceY,
                std::uint32_t rop) {
  if (rop != SRCCOPY && rop != SRCINVERT && rop != SRCAND && rop != SRCPAINT) return false;
  const RECT target = state_.mapping.toDevice(RECT{x, y, x + width, y + height});
  const POINT sourceOrigin = source.state_.mapping.toDevice(POINT{sourceX, sourceY});
  // An empty target counts as success with nothing copied, but an unsupported operation has
  // already failed above.
  if (target.isEmpty()) return true;
  // The source corner went through the source's own mapping. No source size is passed; the extent
  // is that of the target in pixels.
  return deviceBlt(target, source, sourceOrigin, rop);
}

}  // namespace w16

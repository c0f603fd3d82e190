#pragma once
// The device context: what the programs paint with, on a window, a memory bitmap, a printer
// page or a PDF file. The selected objects, colours, mapping and current position are kept
// here, the same for every device; a device implements the few primitives at the end, in
// device pixels. The calls keep the names and the rules of the Windows calls they replace:
// rectangles exclude their right and bottom edges, lines their end point, text is placed by the
// top-left corner of its cell. Texts are UTF-8.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "w16/ui/bitmap.h"
#include "w16/ui/dc_mapping.h"
#include "w16/ui/dc_types.h"
#include "w16/ui/font.h"

namespace w16 {

// A logical palette. On a true-colour device selecting and realising it changes nothing; it is
// kept so that the programs' palette calls have something to hold.
struct Palette {
  std::vector<COLORREF> entries;
};

class DC {
 public:
  virtual ~DC() = default;
  DC(const DC&) = delete;
  DC& operator=(const DC&) = delete;

  // Selected objects; each call returns the one it replaces.
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  Font SelectFont(const Font& font);
  const Pen& currentPen() const { return state_.pen; }
  const Brush& currentBrush() const { return state_.brush; }
  const Font& currentFont() const { return state_.font; }

  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  BackgroundMode SetBkMode(BackgroundMode mode);
  COLORREF GetTextColor() const { return state_.textColor; }
  COLORREF GetBkColor() const { return state_.backgroundColor; }
  int SetStretchBltMode(int mode);

  Palette SelectPalette(const Palette& palette, bool background);
  int RealizePalette() { return 0; }

  MapMode SetMapMode(MapMode mode) { return state_.mapping.setMode(mode); }
  MapMode GetMapMode() const { return state_.mapping.mode(); }
  POINT SetWindowOrg(int x, int y) { return state_.mapping.setWindowOrigin({x, y}); }
  POINT SetViewportOrg(int x, int y) { return state_.mapping.setViewportOrigin({x, y}); }
  SIZE SetWindowExt(int cx, int cy) { return state_.mapping.setWindowExtent({cx, cy}); }
  SIZE SetViewportExt(int cx, int cy) { return state_.mapping.setViewportExtent({cx, cy}); }
  POINT LPtoDP(POINT logical) const { return state_.mapping.toDevice(logical); }
  POINT DPtoLP(POINT device) const { return state_.mapping.toLogical(device); }
  const Mapping& mapping() const { return state_.mapping; }

  // Pushes the whole state (objects, colours, mapping, position); RestoreDC(-1) pops the last.
  int SaveDC();
  bool RestoreDC(int saved);

  POINT MoveTo(int x, int y);
  POINT GetCurrentPosition() const { return state_.position; }
  void LineTo(int x, int y);
  // Outline with the pen, inside with the brush.
  void Rectangle(int left, int top, int right, int bottom);
  void FillRect(const RECT& rect, const Brush& brush);
  void FillSolidRect(const RECT& rect, COLORREF color) { FillRect(rect, solidBrush(color)); }
  // A one-pixel frame just inside the rectangle, in the brush's colour.
  void FrameRect(const RECT& rect, const Brush& brush);

  void TextOut(int x, int y, std::string_view text);
  // Returns the height of the text drawn; with DT_CALCRECT draws nothing and sets the
  // rectangle's right and bottom to the text's size: the widest line (after word breaks at the
  // rectangle's width) and the lines' total height.
  int DrawText(std::string_view text, RECT& rect, unsigned format);
  SIZE GetTextExtent(std::string_view text);
  TextMetrics GetTextMetrics();

  // The whole bitmap with its top-left corner at (x, y), one pixel per pixel.
  void SetDIBitsToDevice(int x, int y, const Dib& dib);
  // The whole bitmap stretched onto the rectangle (x, y, width, height).
  void StretchDIBits(int x, int y, int width, int height, const Dib& dib,
                     std::uint32_t rop = SRCCOPY);

  // A memory DC with a bitmap of `size` device pixels selected, black until painted; it maps
  // in text mode whatever this DC does.
  virtual std::unique_ptr<DC> CreateCompatibleDC(SIZE size) = 0;
  // Copies from a memory DC made by CreateCompatibleDC (of any DC of the same toolkit).
  // SRCCOPY, SRCINVERT, SRCAND and SRCPAINT; returns false for another source or operation.
  bool BitBlt(int x, int y, int width, int height, DC& source, int sourceX, int sourceY,
              std::uint32_t rop);

  virtual int GetDeviceCaps(int index) const = 0;

 protected:
  explicit DC(SIZE dotsPerInch);

  // GetDeviceCaps of the colour indexes, the same for every device (0 for unknown indexes).
  static int colourCaps(int index);
  // The font selected now, with its height in device pixels (cell height when positive).
  Font deviceFont() const;

  // Device primitives, all in device pixels.
  virtual void deviceLine(POINT from, POINT to, const Pen& pen, int width) = 0;
  virtual void deviceFill(const RECT& rect, COLORREF color) = 0;
  // Outline of `rect` (right and bottom excluded) with a pen of `width`.
  virtual void deviceFrame(const RECT& rect, const Pen& pen, int width) = 0;
  virtual SIZE deviceTextExtent(const Font& font, std::string_view text) = 0;
  virtual TextMetrics deviceTextMetrics(const Font& font) = 0;
  // Text with the top-left corner of its cell at `origin`, clipped to `clip` when given.
  virtual void deviceText(POINT origin, const Font& font, std::string_view text, COLORREF color,
                          const RECT* clip) = 0;
  virtual void deviceDib(const RECT& target, const Dib& dib, std::uint32_t rop) = 0;
  virtual bool deviceBlt(const RECT& target, DC& source, POINT sourceOrigin, std::uint32_t rop) = 0;

 private:
  struct State {
    Mapping mapping;
    Pen pen;
    Brush brush;
    Font font;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    int stretchMode = BLACKONWHITE;
    Palette palette;
    POINT position;
  };

  int penWidth(const Pen& pen) const;
  void drawTextLine(POINT deviceOrigin, const Font& font, std::string_view text, const RECT* clip);

  State state_;
  std::vector<State> saved_;
};

}  // namespace w16

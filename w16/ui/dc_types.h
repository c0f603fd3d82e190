#pragma once
// Value types of painting in their Windows form (COLORREF, POINT, SIZE, RECT), pens, brushes and
// the constants of the drawing calls. A RECT follows the Windows rule: right and bottom lie just
// outside. The windowing model has its own geometry (w16/ui/geometry.h, position and size); the
// DC keeps the form its calls have always had.

#include <cstdint>

#include "w16/ui/color.h"

namespace w16 {

// 0x00BBGGRR, as the programs write colours: the model's colour under its Windows names.
using COLORREF = ColorRef;

constexpr COLORREF RGB(int red, int green, int blue) { return rgb(red, green, blue); }
constexpr int GetRValue(COLORREF color) { return redOf(color); }
constexpr int GetGValue(COLORREF color) { return greenOf(color); }
constexpr int GetBValue(COLORREF color) { return blueOf(color); }

struct POINT {
  int x = 0;
  int y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool isEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const RECT&, const RECT&) = default;
};

enum class PenStyle { Solid, Dash, Dot, Null };

// Width in logical units; 0 draws one pixel wide whatever the mapping.
struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 0;
  COLORREF color = RGB(0, 0, 0);
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  COLORREF color = RGB(255, 255, 255);
  friend bool operator==(const Brush&, const Brush&) = default;
};

inline Brush solidBrush(COLORREF color) { return Brush{BrushStyle::Solid, color}; }
inline Pen solidPen(int width, COLORREF color) { return Pen{PenStyle::Solid, width, color}; }

// SetBkMode
enum class BackgroundMode { Transparent = 1, Opaque = 2 };

// SetMapMode. Twips is 1440 units per inch with y growing upwards, as on Windows; Anisotropic
// takes the window and viewport extents as given.
enum class MapMode { Text = 1, Twips = 6, Anisotropic = 8 };

// DrawText formats.
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_EXPANDTABS = 0x0040;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;

// Raster operations of BitBlt and the DIB calls.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086;
inline constexpr std::uint32_t SRCAND = 0x008800C6;
inline constexpr std::uint32_t SRCINVERT = 0x00660046;

// SetStretchBltMode: accepted and remembered; stretching always drops or repeats pixels.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;

// GetDeviceCaps indexes the programs use.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
// The colour capabilities; every device here is a true-colour surface without a palette, so a
// program that copies the system palette for a bitmap (SIZEPALETTE, else NUMCOLORS) makes none.
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_STRETCHDIB = 0x2000;

}  // namespace w16

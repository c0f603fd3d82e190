#pragma once
// Dialog templates: the description a dialog is built from. Programs write them as C++ data in
// resources/<program>/; the interpreter builds Windows 3.x in-memory templates (DLGTEMPLATE bytes)
// at run time, which parseDialogTemplate turns into the same type. Rectangles are in dialog units.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "w16/core/result.h"
#include "w16/ui/geometry.h"

namespace w16 {

// The predefined control classes with their one-byte codes of the 16-bit template.
enum class ControlClass : std::uint8_t {
  Button = 0x80,
  Edit = 0x81,
  Static = 0x82,
  ListBox = 0x83,
  ScrollBar = 0x84,
  ComboBox = 0x85,
};

struct DialogItemTemplate {
  ControlClass controlClass = ControlClass::Static;
  std::uint32_t style = 0;  // WS_CHILD and WS_VISIBLE are the caller's to give
  int id = 0;
  Rect rect;         // dialog units
  std::string text;  // UTF-8; for SS_ICON the icon's name
};

struct DialogTemplate {
  std::uint32_t style = 0;
  Rect rect;             // dialog units
  std::string caption;   // UTF-8
  std::string fontFace;  // empty: the system font
  int fontSize = 0;      // points; used when fontFace is set
  std::string menu;      // resource name, usually empty
  std::vector<DialogItemTemplate> items;
};

// Reads a Windows 3.x in-memory dialog template: a 32-bit style, a one-byte item count, x, y, cx,
// cy, the menu, class and caption strings, with DS_SETFONT the point size and face name, then per
// item x, y, cx, cy, id, a 32-bit style, a class byte (0x80-0x85) or class name, the text (or
// 0xFF and a 16-bit ordinal, kept as "#<n>") and the creation-data count with its bytes. Strings
// are ANSI (Windows-1252) and come back as UTF-8. Bytes after the last item must be zero (a
// zero-filled block is fine); anything else, a truncated template or an unknown class is an error.
Result<DialogTemplate> parseDialogTemplate(std::span<const std::uint8_t> bytes);

// Writes `dialog` in that format (texts converted to Windows-1252). Fails when an item count above
// 255, a text that the code page cannot hold or an item text beginning with "ÿ" (byte 0xFF, the
// mark of an ordinal) would make the bytes lie.
Result<std::vector<std::uint8_t>> encodeDialogTemplate(const DialogTemplate& dialog);

}  // namespace w16

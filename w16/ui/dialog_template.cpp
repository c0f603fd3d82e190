/*
 * Turns the bytes of a 16-bit dialog template into a DialogTemplate and back. Parsing moves one
 * ByteReader from front to back: strings vary in length, so fields have no fixed positions, the
 * reads must follow the format's order, and the first one that fails ends the parse with the
 * offset reached. Encoding appends the same fields in the same order to a byte vector. Neither
 * direction hands out a partial result: the caller gets a complete value or an Error.
 */
#include "w16/ui/dialog_template.h"

#include <algorithm>
#include <cstdio>

#include "w16/core/ansi_text.h"
#include "w16/ui/constants.h"
#include "w16/ui/text_encoding.h"

namespace w16 {

namespace {

// Reads little-endian fields from a byte span, never beyond its end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool byte(std::uint8_t& value) {
    if (at_ >= bytes_.size()) return false;
    value = bytes_[at_++];
    return true;
  }
  // Low byte first: 0x34 0x12 gives 0x1234. With a single byte left it fails and consumes nothing.
  bool word(std::uint16_t& value) {
    if (bytes_.size() - at_ < 2) return false;
    value = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }
  bool dword(std::uint32_t& value) {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    // All four bytes are checked at once, so a failed read leaves the position alone and the two
    // word() calls below cannot fail.
    if (bytes_.size() - at_ < 4) return false;
    word(low);
    word(high);
    value = static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16);
    return true;
  }
  // A zero-terminated ANSI string, returned as UTF-8.
  bool string(std::string& value) {
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(at_);
    // Without a zero before the end of the span the string counts as truncated, and at_ stays on
    // its first byte.
    const auto end = std::find(begin, bytes_.end(), std::uint8_t{0});
    if (end == bytes_.end()) return false;
    value = ansiToUtf8(std::string(begin, end));
    // Steps past the terminator too, so even an empty string consumes one byte.
    at_ = static_cast<std::size_t>(end - bytes_.begin()) + 1;
    return true;
  }
  // A string, or 0xFF and a 16-bit ordinal (kept as "#<n>").
  bool nameOrOrdinal(std::string& value) {
    // Only peeks, because any other byte is the first character of a string and string() must
    // still find it. FF 05 00 gives "#5".
    if (at_ < bytes_.size() && bytes_[at_] == 0xFF) {
      ++at_;
      std::uint16_t ordinal = 0;
      if (!word(ordinal)) return false;
      value = "#" + std::to_string(ordinal);
      return true;
    }
    return string(value);
  }
  bool skip(std::size_t count) {
    if (bytes_.size() - at_ < count) return false;
    at_ += count;
    return true;
  }
  // Also true when nothing is left to read.
  bool restIsZero() const {
    return std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.end(),
                       [](std::uint8_t value) { return value == 0; });
  }
  std::size_t offset() const { return at_; }

 private:
  // A view, not a copy: the bytes must outlive the reader.
  std::span<const std::uint8_t> bytes_;
  // Stays at or below bytes_.size(), so the unsigned subtraction in the length checks cannot wrap
  // around.
  std::size_t at_ = 0;
};

bool readRect(ByteReader& reader, Rect& rect) {
  std::uint16_t x = 0, y = 0, width = 0, height = 0;
  if (!reader.word(x) || !reader.word(y) || !reader.word(width) || !reader.word(height))
    return false;
  // Going through int16_t keeps the sign: 0xFFFF becomes -1, not 65535.
  rect = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
          static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
  return true;
}

Error truncated(std::size_t offset, const char* what) {
  return Error{"dialog template truncated at byte " + std::to_string(offset) + " (" + what + ")"};
}

// Class names a template may spell out instead of the class byte.
bool classFromName(std::string_view name, ControlClass& result) {
  static constexpr std::pair<const char*, ControlClass> kNames[] = {
      {"BUTTON", ControlClass::Button},       {"EDIT", ControlClass::Edit},
      {"STATIC", ControlClass::Static},       {"LISTBOX", ControlClass::ListBox},
      {"SCROLLBAR", ControlClass::ScrollBar}, {"COMBOBOX", ControlClass::ComboBox}};
  for (const auto& [text, kind] : kNames) {
    if (equalsNoCase(name, text)) {
      result = kind;
      return true;
    }
  }
  return false;
}

// Keeps the low 16 bits: -1 is written as FF FF, which readRect turns back into -1.
void putWord(std::vector<std::uint8_t>& out, int value) {
  const auto word = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<std::uint8_t>(word & 0xFF));
  out.push_back(static_cast<std::uint8_t>(word >> 8));
}

void putDword(std::vector<std::uint8_t>& out, std::uint32_t value) {
  putWord(out, static_cast<int>(value & 0xFFFF));
  putWord(out, static_cast<int>(value >> 16));
}

bool putString(std::vector<std::uint8_t>& out, std::string_view text) {
  const std::optional<std::string> ansi = utf8ToAnsiExact(text);
  // Tested before anything is appended. A zero inside the text would end the string early for a
  // reader, which would then take the remaining characters for the next fields.
  if (!ansi || ansi->find('\0') != std::string::npos) return false;
  out.insert(out.end(), ansi->begin(), ansi->end());
  out.push_back(0);
  return true;
}

}  // namespace

Result<DialogTemplate> parseDialogTemplate(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  DialogTemplate dialog;
  std::uint8_t count = 0;
  if (!reader.dword(dialog.style) || !reader.byte(count))
    return truncated(reader.offset(), "header");
  if (!readRect(reader, dialog.rect)) return truncated(reader.offset(), "header");
  std::string className;
  if (!reader.nameOrOrdinal(dialog.menu) || !reader.string(className) ||
      !reader.string(dialog.caption))
    return truncated(reader.offset(), "menu, class or caption");
  // The size and face exist only with this bit; reading them without it would consume the first
  // item's bytes.
  if ((dialog.style & DS_SETFONT) != 0) {
    std::uint16_t size = 0;
    if (!reader.word(size) || !reader.string(dialog.fontFace))
      return truncated(reader.offset(), "font");
    dialog.fontSize = size;
  }
  for (int index = 0; index < count; ++index) {
    DialogItemTemplate item;
    std::uint16_t id = 0;
    if (!readRect(reader, item.rect) || !reader.word(id) || !reader.dword(item.style))
      return truncated(reader.offset(), "item");
    item.id = id;
    std::uint8_t classByte = 0;
    if (!reader.byte(classByte)) return truncated(reader.offset(), "item class");
    // The predefined codes start at 0x80, so a smaller byte must begin a spelled-out class name.
    if (classByte >= 0x80) {
      if (classByte > 0x85) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", classByte);
        return Error{"dialog template item " + std::to_string(index + 1) + ": unknown class " +
                     hex};
      }
      item.controlClass = static_cast<ControlClass>(classByte);
    } else {
      // A class name: the byte just read is its first character.
      std::string rest;
      // When the count is too high, the loop runs into zero fill and finds a zero where the class
      // should be, so this case gets its own message.
      if (classByte == 0) {
        return Error{"dialog template item " + std::to_string(index + 1) +
                     " has no class: the item count does not match the bytes"};
      }
      if (!reader.string(rest)) return truncated(reader.offset(), "item class");
      // For "BUTTON" the class byte holds 'B' and rest holds "UTTON".
      const std::string name = ansiToUtf8(std::string(1, static_cast<char>(classByte))) + rest;
      if (!classFromName(name, item.controlClass))
        return Error{"dialog template item " + std::to_string(index + 1) + ": unknown class " +
                     name};
    }
    if (!reader.nameOrOrdinal(item.text)) return truncated(reader.offset(), "item text");
    std::uint8_t extra = 0;
    // Creation data is stepped over and not kept. The count excludes its own byte, so 0 skips
    // nothing.
    if (!reader.byte(extra) || !reader.skip(extra)) return truncated(reader.offset(), "item data");
    dialog.items.push_back(std::move(item));
  }
  // Catches a count that is too low: the items left unread show up here as nonzero bytes.
  if (!reader.restIsZero())
    return Error{"dialog template has bytes after its " + std::to_string(count) +
                 " items: the item count does not match the bytes"};
  return dialog;
}

Result<std::vector<std::uint8_t>> encodeDialogTemplate(const DialogTemplate& dialog) {
  // The count is stored in one byte, where 256 would become 0.
  if (dialog.items.size() > 255) return Error{"a dialog template holds at most 255 items"};
  std::vector<std::uint8_t> out;
  std::uint32_t style = dialog.style;
  // A reader expects font fields only with this bit, so a face sets it even if the caller's style
  // lacks it.
  if (!dialog.fontFace.empty()) style |= DS_SETFONT;
  putDword(out, style);
  out.push_back(static_cast<std::uint8_t>(dialog.items.size()));
  putWord(out, dialog.rect.x);
  putWord(out, dialog.rect.y);
  putWord(out, dialog.rect.width);
  putWord(out, dialog.rect.height);
  bool ok = putString(out, dialog.menu.rfind('#', 0) == 0 ? "" : dialog.menu);
  // DialogTemplate keeps no class name, so that field is written empty. A text that fails only
  // clears ok; the bytes gathered so far are dropped at the end.
  ok = ok && putString(out, "") && putString(out, dialog.caption);
  // Follows the bit, not the face: a style that already has DS_SETFONT needs both fields even when
  // the face is empty.
  if ((style & DS_SETFONT) != 0) {
    putWord(out, dialog.fontSize);
    ok = ok && putString(out, dialog.fontFace);
  }
  for (const DialogItemTemplate& item : dialog.items) {
    putWord(out, item.rect.x);
    putWord(out, item.rect.y);
    putWord(out, item.rect.width);
    putWord(out, item.rect.height);
    putWord(out, item.id);
    putDword(out, item.style);
    out.push_back(static_cast<std::uint8_t>(item.controlClass));
    // A text whose first byte is 0xFF would be read back as an ordinal.
    if (item.text.rfind("\xC3\xBF", 0) == 0)
      return Error{
          "an item text of the dialog template begins with \"\xC3\xBF\", which the format "
          "reads as an ordinal"};
    ok = ok && putString(out, item.text);
    // The creation-data count, which the parser reads for every item; DialogItemTemplate has no
    // such data to write.
    out.push_back(0);
  }
  if (!ok) return Error{"a text of the dialog template has no Windows-1252 form"};
  return out;
}

}  // namespace w16

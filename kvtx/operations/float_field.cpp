/*
 * Turns floats into edit text and edit text back into floats. Both directions use the
 * to_chars/from_chars family, which ignores the locale, so the point is the only separator written
 * and a comma is translated before reading. takeFloatField() joins the two: it parses an edit and,
 * on failure, writes the previous value back.
 */
#include "kvtx/operations/float_field.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_box.h"

namespace kvtx {

namespace {

// Beyond this the fixed form would print the float's binary digits as a long integer.
constexpr float kFixedFormLimit = 1e9f;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string floatFieldText(float value) {
  if (value == 0.0f) value = 0.0f;  // no "-0"
  char text[128];
  // NaN fails the comparison and takes the general form. The buffer is ample for the fixed form:
  // 1e-45 needs 47 characters.
  const auto format =
      std::fabs(value) < kFixedFormLimit ? std::chars_format::fixed : std::chars_format::general;
  const auto result = std::to_chars(text, text + sizeof text, value, format);
  return std::string(text, result.ptr);
}

std::optional<float> parseFloatField(std::string_view text) {
  std::string number(trimmed(text));
  // from_chars accepts a leading minus but no leading plus.
  if (number.starts_with('+')) number.erase(0, 1);
  if (number.empty()) return std::nullopt;
  // Digits, one separator, a sign and an exponent only: no "inf", "nan" or hexadecimal.
  for (char& c : number) {
    if (c == ',') c = '.';
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E'))
      return std::nullopt;
  }
  float value = 0.0f;
  const char* end = number.data() + number.size();
  const auto result = std::from_chars(number.data(), end, value, std::chars_format::general);
  // The whole text must be used up: "1,234.5" becomes "1.234.5", reading stops at the second point
  // and nothing is returned. "1e40" fails as out of range.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> takeFloatField(w16::Dialog& dialog, int id, float previous) {
  if (const auto value = parseFloatField(dialog.itemText(id))) return value;
  w16::frameworkMessageBox(kNotANumber, w16::MB_OK | w16::MB_ICONEXCLAMATION);
  dialog.setItemText(id, floatFieldText(previous));
  if (w16::Control* edit = dialog.item(id)) {
    edit->setFocus();
    edit->setSelection(0, -1);
  }
  return std::nullopt;
}

}  // namespace kvtx

#pragma once
// Private profile files and WIN.INI, with the rules of the 16-bit Windows calls. Names and
// values are ANSI byte strings. A file name without a directory means the file in the Windows
// directory; other names are DOS paths. Every write rewrites the whole file atomically.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "w16/core/result.h"

namespace w16 {

// A text argument that may be NULL, as section, key, value and default may be in these calls.
// Built from a string, a string_view, a C string (a null pointer is NULL) or std::nullopt.
class NullableText {
 public:
  NullableText(std::nullopt_t) {}
  NullableText(std::nullptr_t) {}
  NullableText(const char* text) : present_(text != nullptr), text_(text != nullptr ? text : "") {}
  NullableText(std::string_view text) : present_(true), text_(text) {}
  NullableText(const std::string& text) : present_(true), text_(text) {}

  bool isNull() const { return !present_; }
  std::string_view text() const { return text_; }

 private:
  bool present_ = false;
  std::string_view text_;
};

// The text a caller's buffer of `size` bytes would receive (without its final NUL): the value,
// or the default with its trailing blanks removed, cut to size - 1. A null key gives the key
// names of the section, each followed by NUL (cut to size - 2 when they do not fit); a null
// section gives "" (the 16-bit call lists nothing). Never fails: a missing or unreadable file
// reads as empty.
std::string GetPrivateProfileString(NullableText section, NullableText key,
                                    NullableText defaultValue, std::size_t size,
                                    std::string_view file);

// The leading decimal number of the value (blanks, then an optional sign, then digits: "42A9" is
// 42, "B1" is 0); the default for a missing key or an empty value.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view file);

// Sets a value (creating the file and the section when missing); a null value deletes the key, a
// null key deletes the section with its lines; a null section fails and creates nothing. All
// other lines stay as they were. False when the file cannot be written, and for names or values
// holding a line break, which would change the file's structure.
bool WritePrivateProfileString(NullableText section, NullableText key, NullableText value,
                               std::string_view file);

// The same on WIN.INI in the Windows directory.
std::string GetProfileString(NullableText section, NullableText key, NullableText defaultValue,
                             std::size_t size);
int GetProfileInt(std::string_view section, std::string_view key, int defaultValue);
bool WriteProfileString(NullableText section, NullableText key, NullableText value);

// The host path a profile file name stands for.
Result<std::filesystem::path> profilePath(std::string_view file);

}  // namespace w16

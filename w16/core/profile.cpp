/*
 * Reads and writes settings files for the profile calls by loading the whole file into a
 * ProfileDocument each time, so no parsed state is kept here between calls. The WIN.INI functions
 * pass a fixed file name to the private ones, and GetPrivateProfileInt parses the text that
 * GetPrivateProfileString returns. A write changes the loaded document and then replaces the file
 * with its serialized form.
 */
#include "w16/core/profile.h"

#include <climits>

#include "w16/core/ansi_text.h"
#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/profile_document.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWindowsDirectory = "C:\\WINDOWS\\";
// Has no directory, so profilePath puts it in the Windows directory.
constexpr std::string_view kWinIni = "WIN.INI";

// A missing file becomes an empty document, so reads fall back to defaults and a write builds the
// file from nothing.
ProfileDocument load(const fs::path& path) {
  auto bytes = readWholeFile(path);
  return ProfileDocument::parse(bytes ? std::string_view(*bytes) : std::string_view());
}

bool hasLineBreak(NullableText text) {
  return text.text().find_first_of("\r\n") != std::string_view::npos;
}

// The size counts the final NUL, which is not part of the result: with size 5, "WINDOWS" becomes
// "WIND". Size 0 is handled first because size - 1 would wrap around.
std::string cut(std::string text, std::size_t size) {
  if (size == 0) return "";
  if (text.size() > size - 1) text.resize(size - 1);
  return text;
}

std::string defaultText(NullableText defaultValue, std::size_t size) {
  std::string_view text = defaultValue.text();
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return cut(std::string(text), size);
}

}  // namespace

Result<fs::path> profilePath(std::string_view file) {
  if (file.find_first_of("\\/:") == std::string_view::npos)
    return resolveDosPath(std::string(kWindowsDirectory) + std::string(file));
  return resolveDosPath(file);
}

std::string GetPrivateProfileString(NullableText section, NullableText key,
                                    NullableText defaultValue, std::size_t size,
                                    std::string_view file) {
  if (section.isNull()) return "";
  auto path = profilePath(file);
  if (!path || trimBlanks(section.text()).empty()) return defaultText(defaultValue, size);
  const ProfileDocument document = load(*path);

  if (key.isNull()) {
    if (!document.hasSection(section.text())) return defaultText(defaultValue, size);
    // Keys AB and CD give six bytes, which need a size of 7; with size 6 the list is cut to four
    // bytes: AB, a NUL and C.
    std::string list;
    for (const std::string& name : document.keyNames(section.text())) {
      list += name;
      list += '\0';
    }
    // The list and its closing NUL must fit; else it is cut, the buffer ending in two NULs.
    if (list.size() + 1 > size) list.resize(size >= 2 ? size - 2 : 0);
    return list;
  }
  if (trimBlanks(key.text()).empty()) return defaultText(defaultValue, size);
  if (auto value = document.value(section.text(), key.text())) return cut(std::move(*value), size);
  return defaultText(defaultValue, size);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view file) {
  // The empty default makes a missing key look like an empty value, so the one test below covers
  // both.
  const std::string text = GetPrivateProfileString(section, key, "", 4096, file);
  std::string_view rest = trimBlanks(text);
  if (rest.empty()) return defaultValue;
  bool negative = false;
  if (rest.front() == '+' || rest.front() == '-') {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  long long number = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // Clamping after each digit keeps the long long from overflowing: 9999999999 gives INT_MAX,
    // and with a minus sign -INT_MAX.
    if (number > INT_MAX) {
      number = INT_MAX;
      break;
    }
  }
  return static_cast<int>(negative ? -number : number);
}

bool WritePrivateProfileString(NullableText section, NullableText key, NullableText value,
                               std::string_view file) {
  // A null key or value has empty text and so passes the line break test.
  if (section.isNull() || hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
    return false;
  auto path = profilePath(file);
  if (!path) return false;
  ProfileDocument document = load(*path);

  // Deleting what is not there succeeds and leaves the file (or its absence) alone.
  if (key.isNull()) {
    if (!document.deleteSection(section.text())) return true;
  } else if (value.isNull()) {
    if (!document.deleteKey(section.text(), key.text())) return true;
  } else {
    // Key and value are both present here; a blank section or key name is refused before the
    // document changes.
    if (trimBlanks(section.text()).empty() || trimBlanks(key.text()).empty()) return false;
    document.setValue(section.text(), key.text(), value.text());
  }
  return replaceFileContents(*path, document.serialize()).ok();
}

std::string GetProfileString(NullableText section, NullableText key, NullableText defaultValue,
                             std::size_t size) {
  return GetPrivateProfileString(section, key, defaultValue, size, kWinIni);
}

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) {
  return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}

bool WriteProfileString(NullableText section, NullableText key, NullableText value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}

}  // namespace w16

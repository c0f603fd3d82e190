/*
 * Holds a profile as a plain list of lines and answers lookups by scanning them, so there is no
 * index to keep in step with edits. headerName and entryOf decide what a line is; findSection
 * turns a section name into a range of line indexes, and findKey searches inside that range. Edits
 * touch only the lines concerned, so comments, blank lines and the order of the rest survive until
 * serialize. A range or line index holds only until the next insertion or erasure, so each public
 * call looks up its own.
 */
#include "w16/core/profile_document.h"

#include "w16/core/ansi_text.h"

namespace w16 {

namespace {

// The name of a section header line: text between the first '[' (after blanks) and the last
// ']' of the line, trimmed. Lines without that ']' are not headers.
std::optional<std::string_view> headerName(std::string_view line) {
  const std::string_view text = trimBlanks(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  // Searching from the right keeps inner brackets: "[a]b] x" gives the name "a]b", and the text
  // after the last bracket is dropped.
  const std::size_t close = text.rfind(']');
  if (close == 0 || close == std::string_view::npos) return std::nullopt;
  return trimBlanks(text.substr(1, close - 1));
}

// Both views point into the line given to entryOf, so an Entry must not outlive that line or a
// change to it.
struct Entry {
  std::string_view key;
  std::optional<std::string_view> value;  // absent for a line without '='
};

// A key line: anything but a header, a blank line or a ';' comment.
std::optional<Entry> entryOf(std::string_view line) {
  const std::string_view text = trimBlanks(line);
  // "[a]=1" is a header and therefore no entry, while "[a" has no closing bracket and counts as a
  // key line without a value.
  if (text.empty() || text.front() == ';' || headerName(text)) return std::nullopt;
  // The first '=' splits the line, so "a=b=c" is key "a" with value "b=c".
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return Entry{text, std::nullopt};
  const std::string_view key = trimBlanks(text.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return Entry{key, trimBlanks(text.substr(equals + 1))};
}

std::string_view unquoted(std::string_view value) {
  // The size test keeps a lone quote character from being taken as both ends of a pair.
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\''))
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

ProfileDocument ProfileDocument::parse(std::string_view bytes) {
  ProfileDocument document;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    document.lines_.emplace_back(bytes.substr(start, i - start));
    // CR LF is one line end: in "a\r\nb" the CR ends "a", the LF is skipped and the next line
    // starts at index 3. Without the skip an empty line would appear between the two.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) document.lines_.emplace_back(bytes.substr(start));
  return document;
}

std::string ProfileDocument::serialize() const {
  std::string bytes;
  for (const std::string& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<ProfileDocument::Range> ProfileDocument::findSection(std::string_view section) const {
  const std::string_view wanted = trimBlanks(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = headerName(lines_[i]);
    if (!name || !equalsNoCase(*name, wanted)) continue;
    // Any header ends the range, even one that repeats the same name, so entries under a repeated
    // header are not found through the first.
    std::size_t end = i + 1;
    while (end < lines_.size() && !headerName(lines_[end])) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::findKey(const Range& range,
                                                    std::string_view key) const {
  const std::string_view wanted = trimBlanks(key);
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const auto entry = entryOf(lines_[i]);
    if (entry && equalsNoCase(entry->key, wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileDocument::value(std::string_view section,
                                                  std::string_view key) const {
  const auto range = findSection(section);
  if (!range) return std::nullopt;
  const auto line = findKey(*range, key);
  if (!line) return std::nullopt;
  // The entry itself is present, since findKey returns only lines that entryOf accepts; only its
  // value may be absent.
  const auto entry = entryOf(lines_[*line]);
  if (!entry->value) return std::nullopt;
  return std::string(unquoted(*entry->value));
}

bool ProfileDocument::hasSection(std::string_view section) const {
  return findSection(section).has_value();
}

std::vector<std::string> ProfileDocument::keyNames(std::string_view section) const {
  std::vector<std::string> names;
  const auto range = findSection(section);
  if (!range) return names;
  for (std::size_t i = range->header + 1; i < range->end; ++i)
    if (const auto entry = entryOf(lines_[i])) names.emplace_back(entry->key);
  return names;
}

std::vector<std::string> ProfileDocument::sectionNames() const {
  std::vector<std::string> names;
  for (const std::string& line : lines_)
    if (const auto name = headerName(line)) names.emplace_back(*name);
  return names;
}

void ProfileDocument::setValue(std::string_view section, std::string_view key,
                               std::string_view value) {
  const std::string_view keyName = trimBlanks(key);
  // Leading blanks are dropped, but trailing ones are written as given; value() trims them when it
  // reads the line back.
  std::string_view written = value;
  while (!written.empty() && isBlank(written.front())) written.remove_prefix(1);

  const auto range = findSection(section);
  if (!range) {
    lines_.push_back("[" + std::string(trimBlanks(section)) + "]");
    lines_.push_back(std::string(keyName) + "=" + std::string(written));
    return;
  }
  if (const auto line = findKey(*range, keyName)) {
    // The key is a view into the very line being replaced, so it is copied into the new string
    // before the assignment. A line that had no '=' gains one here.
    lines_[*line] = std::string(entryOf(lines_[*line])->key) + "=" + std::string(written);
    return;
  }
  // After the section's last line that is not blank, so blank separators stay before the next.
  std::size_t position = range->header + 1;
  // With the header at 0, "a=1" at 1, a blank line at 2 and the next header at 3, position ends as
  // 2. Comment lines count as not blank, and a section with nothing in it gets the key right after
  // its header.
  for (std::size_t i = range->header + 1; i < range->end; ++i)
    if (!trimBlanks(lines_[i]).empty()) position = i + 1;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position),
                std::string(keyName) + "=" + std::string(written));
}

bool ProfileDocument::deleteKey(std::string_view section, std::string_view key) {
  const auto range = findSection(section);
  if (!range) return false;
  const auto line = findKey(*range, key);
  if (!line) return false;
  // Only the first match goes; a later line with the same key in this section is found from then
  // on.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
  return true;
}

bool ProfileDocument::deleteSection(std::string_view section) {
  const auto range = findSection(section);
  if (!range) return false;
  // Comments and blank lines up to the next header go with the section.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
               lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
  return true;
}

}  // namespace w16

#pragma once
// The lines of one profile (.INI) file and the Windows rules for finding and changing entries in
// them. Works on bytes only, so it is safe on whatever a file holds; the file calls of profile.h
// read and write through it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class ProfileDocument {
 public:
  // Lines end in CR LF, CR or LF; a last line without an end still counts.
  static ProfileDocument parse(std::string_view bytes);
  std::string serialize() const;  // every line ended by CR LF

  // The value of a key: blanks trimmed, one outer pair of matching quotes removed. Names are
  // compared without regard to case; the first section and the first key of a name win.
  // nullopt when the section or key is missing or the key's line has no '='.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  bool hasSection(std::string_view section) const;
  // The names of the section's keys, lines without '=' included, in file order.
  std::vector<std::string> keyNames(std::string_view section) const;
  std::vector<std::string> sectionNames() const;

  // Replaces the value of an existing key in place (the key keeps its written form), or adds
  // the key at the end of its section, or the section at the end of the file.
  void setValue(std::string_view section, std::string_view key, std::string_view value);
  // Both return whether something was deleted.
  bool deleteKey(std::string_view section, std::string_view key);
  bool deleteSection(std::string_view section);

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  struct Range {
    std::size_t header;  // index of the section's header line
    std::size_t end;     // index of the next header, or the line count
  };
  std::optional<Range> findSection(std::string_view section) const;
  std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;

  std::vector<std::string> lines_;
};

}  // namespace w16

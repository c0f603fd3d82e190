/*
 * Derives the name a file carries once compressed, and the way back; the missing character links
 * the two, with 0 meaning that nothing was replaced.
 */
#include "tools/disktool/szdd_names.h"

namespace disktool {

CompressedName compressedName(std::string_view originalName) {
  const std::size_t dot = originalName.rfind('.');
  std::string name(originalName);
  if (dot == std::string_view::npos || dot == 0) return {name + "._", 0};
  const std::size_t extensionLength = originalName.size() - dot - 1;
  if (extensionLength < 3) return {name + "_", 0};
  // Longer extensions also lose their last character: "A.HTML" gives "A.HTM_" and 'L'.
  const auto missing = static_cast<std::uint8_t>(name.back());
  name.back() = '_';
  return {name, missing};
}

std::optional<std::string> expandedName(std::string_view compressedName,
                                        std::uint8_t missingCharacter) {
  if (compressedName.empty() || compressedName.back() != '_') return std::nullopt;
  std::string name(compressedName);
  if (missingCharacter != 0) {
    name.back() = static_cast<char>(missingCharacter);
    return name;
  }
  name.pop_back();
  if (!name.empty() && name.back() == '.') name.pop_back();
  // With no missing character, "_" and "._" end up empty here, so there is no name to return.
  if (name.empty()) return std::nullopt;
  return name;
}

}  // namespace disktool

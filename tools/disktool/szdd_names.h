#pragma once
// File names of compressed files in the style of the SDK's COMPRESS -r: the last character of
// the extension becomes '_' and is kept in the header ("SETUP.EXE" -> "SETUP.EX_", 'E').

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace disktool {

struct CompressedName {
  std::string name;
  std::uint8_t missingCharacter = 0;  // 0 when nothing was replaced
};

// A three-character extension loses its last character; a shorter one gets '_' appended
// ("NOTE.TX" -> "NOTE.TX_"), and a name without extension gets "._" ("README" -> "README._"),
// both with no missing character.
CompressedName compressedName(std::string_view originalName);

// The inverse: the trailing '_' replaced by the missing character, or removed when there is
// none (with a '.' left at the end). Nothing for names that do not end in '_'.
std::optional<std::string> expandedName(std::string_view compressedName,
                                        std::uint8_t missingCharacter);

}  // namespace disktool

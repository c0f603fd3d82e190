#pragma once
// ANSI code pages to and from UTF-8 (the model's text): Windows-1252, the setup programs' code
// page (the interpreter keeps ANSI byte strings and converts where text reaches the screen), and
// Windows-1250, the Central European one of a Polish installation (the configurator's bytes).

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

enum class CodePage { Windows1252, Windows1250 };

// Every byte has a character (unassigned ones map to their C1 code point, U+0081, ..., as Windows
// does).
std::string ansiToUtf8(std::string_view ansi, CodePage codePage = CodePage::Windows1252);

// Characters the code page lacks, and bytes that are not valid UTF-8, become '?'.
std::string utf8ToAnsi(std::string_view utf8, CodePage codePage = CodePage::Windows1252);

// As above, but fails instead of replacing.
std::optional<std::string> utf8ToAnsiExact(std::string_view utf8,
                                           CodePage codePage = CodePage::Windows1252);

// Number of characters (code points) of a UTF-8 text; invalid bytes count one each.
std::size_t utf8Length(std::string_view utf8);

// The first `count` characters of a UTF-8 text.
std::string_view utf8Prefix(std::string_view utf8, std::size_t count);

}  // namespace w16

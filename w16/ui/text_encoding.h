#pragma once
// Windows-1252 (the programs' ANSI code page) to and from UTF-8 (the model's text). The
// interpreter keeps ANSI byte strings and converts where text reaches the screen.

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

// Every byte has a character (the five unassigned ones map to U+0081, U+008D, ... as Windows does).
std::string ansiToUtf8(std::string_view ansi);

// Characters the code page lacks, and bytes that are not valid UTF-8, become '?'.
std::string utf8ToAnsi(std::string_view utf8);

// As above, but fails instead of replacing.
std::optional<std::string> utf8ToAnsiExact(std::string_view utf8);

// Number of characters (code points) of a UTF-8 text; invalid bytes count one each.
std::size_t utf8Length(std::string_view utf8);

// The first `count` characters of a UTF-8 text.
std::string_view utf8Prefix(std::string_view utf8, std::size_t count);

}  // namespace w16

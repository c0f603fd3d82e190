#pragma once
// Text rules of the Windows character set (code page 1252) that scripts rely on: upper- and
// lower-casing as AnsiUpper/AnsiLower do it, and the comparison of lstrcmp.

#include <string>
#include <string_view>

namespace scrx16 {

char ansiUpper(char c);
char ansiLower(char c);
std::string ansiUpper(std::string_view text);
std::string ansiLower(std::string_view text);

// Whether the text begins with the prefix, letters compared by their upper-case form.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

// Ordered like lstrcmp: letters compare by their upper-case form first (so "a" < "B"), and
// only texts that differ in nothing but case are ordered by case, lower case first.
// Returns < 0, 0 or > 0.
int lstrcmpAnsi(std::string_view left, std::string_view right);

// The support library's ReplaceAll on a copy: every occurrence of `sought`, left to right;
// inserted text is not searched again; an empty `sought` changes nothing.
std::string replaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement);

}  // namespace scrx16

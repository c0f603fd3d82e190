#pragma once
// Text rules of the Windows character set (code page 1252) that scripts rely on: the case
// rules and lstrcmp of w16 (w16/core/ansi_text.h), a prefix test and the support library's
// ReplaceAll.

#include <string>
#include <string_view>

#include "w16/core/ansi_text.h"

namespace scrx16 {

using w16::ansiLower;
using w16::ansiUpper;
using w16::lstrcmpAnsi;

// Whether the text begins with the prefix, letters compared by their upper-case form.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

// The support library's ReplaceAll on a copy: every occurrence of `sought`, left to right;
// inserted text is not searched again; an empty `sought` changes nothing.
std::string replaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement);

}  // namespace scrx16

#pragma once
// SETUP.DAT: the first line of the file is the text the bootstrap window shows while it works.

#include <string>
#include <string_view>

namespace setup {

// The longest display text, in characters (a 200-byte buffer).
inline constexpr std::size_t kDisplayTextLength = 199;

// The first line of the bytes: up to the first CR LF pair (a lone LF does not end it; without
// one the whole text is the line), cut at 199 characters and at a NUL byte.
std::string DisplayTextOf(std::string_view bytes);

// The display text of SETUP.DAT in the current directory; empty when there is no such file.
std::string ReadDisplayText();

}  // namespace setup

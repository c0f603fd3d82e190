#pragma once
// Encoded scripts store every line scrambled byte by byte; the routine is the support
// library's, shared with the tool that writes encoded scripts.

#include <string>

namespace scrx16 {

// Decodes (or encodes: applying it twice restores the text) one line in place.
void unscrambleLine(std::string& line);
// The encoded form of one character.
char scrambledCharacter(char c);

}  // namespace scrx16

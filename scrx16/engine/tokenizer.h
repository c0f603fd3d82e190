#pragma once
// The lexical rules of the script language: upper-casing outside quotes, the version
// substitutions, labels, variables, string literals with their escapes, numbers, comments, and
// keywords in table order with the constants folded into numbers.

#include <string_view>

#include "scrx16/engine/error_codes.h"
#include "scrx16/engine/tokenized_line.h"

namespace scrx16 {

class VariableTable;

struct WindowsFacts {
  int version = 310;  // major * 100 + minor
  bool nt = false;
};

// Fills `line` from `text`; returns 0 or the first error met (the tokens stored before it
// stay). Variables named inside string literals are read from `variables`.
Code Tokenize(std::string_view text, TokenizedLine& line, const VariableTable& variables,
              const WindowsFacts& windows);

}  // namespace scrx16

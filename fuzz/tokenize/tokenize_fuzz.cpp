// Any bytes as one script line: the tokenizer and the placeholder expansion stay in bounds and
// keep their limits (at most 300 characters of text, 25 entries per queue).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "scrx16/engine/placeholders.h"
#include "scrx16/engine/tokenizer.h"
#include "scrx16/engine/variable_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  scrx16::VariableTable variables;
  (void)variables.SetVariable("A", std::string(250, 'a'));
  (void)variables.SetVariable("B", "#A#");
  scrx16::TokenizedLine line;
  for (const bool nt : {false, true}) {
    (void)scrx16::Tokenize(text, line, variables, scrx16::WindowsFacts{nt ? 395 : 310, nt});
    if (line.text.size() > scrx16::kMaxLineLength || line.count > scrx16::kMaxLineLength ||
        line.strings.size() > scrx16::StringQueue::kCapacity ||
        line.tokens[line.count] != scrx16::TK_END)
      std::abort();
    for (std::size_t i = 0; i < line.strings.size(); ++i) {
      if (line.strings.at(i).size() > scrx16::kMaxLineLength) std::abort();
      (void)scrx16::ExpandPlaceholders(line.strings.at(i), variables,
                                       [](int base) { return std::to_string(base); });
    }
  }
  (void)scrx16::ExpandPlaceholders(text, variables, {});
  return 0;
}

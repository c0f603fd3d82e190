#pragma once
// #NAME# placeholders in the texts that commands display: the button and field names give the
// language texts of the chosen language, any other name the value of the variable.

#include <functional>
#include <string>
#include <string_view>

namespace scrx16 {

class VariableTable;

// The language text of a base id (the entry base + language index, or base itself when empty).
using LanguageTextLookup = std::function<std::string(int baseId)>;

std::string ExpandPlaceholders(std::string_view text, const VariableTable& variables,
                               const LanguageTextLookup& languageText);

}  // namespace scrx16

/*
 * Copies a text and replaces the names between "#" signs. ExpandPlaceholders walks the text once
 * and gathers a name, then appendResolved adds the language text of a fixed name or the value of a
 * variable. Inserted text is not scanned again, so a "#" within a value stays.
 */
#include "scrx16/engine/placeholders.h"

#include <array>
#include <utility>

#include "scrx16/engine/variable_table.h"

namespace scrx16 {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 20> kLanguageNames = {{
    {"OK", 14000},        {"CANCEL", 14010},   {"EXIT", 14020},     {"QUIT", 14030},
    {"ABOUT", 14040},     {"RETRY", 14050},    {"IGNORE", 14060},   {"INSTALL", 14070},
    {"DEINSTALL", 14080}, {"CONTINUE", 14090}, {"ADD", 14120},      {"MODIFY", 14130},
    {"UPDATE", 14140},    {"DELETE", 14150},   {"NEW", 14160},      {"HELP", 14170},
    {"BACK", 14180},      {"NEXT", 14190},     {"USERNAME", 14200}, {"COMPANYNAME", 14210},
}};

bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Appends what the placeholder `name` stands for.
void appendResolved(std::string& output, const std::string& name, const VariableTable& variables,
                    const LanguageTextLookup& languageText) {
  // Fixed names are tried first, case-sensitively, and hide variables of the same spelling.
  // Without a lookup function they give nothing.
  for (const auto& [placeholder, base] : kLanguageNames) {
    if (name == placeholder) {
      if (languageText) output += languageText(base);
      return;
    }
  }
  std::string scratch;
  output += variables.ViewVariable(name, scratch);
}

}  // namespace

std::string ExpandPlaceholders(std::string_view text, const VariableTable& variables,
                               const LanguageTextLookup& languageText) {
  const std::size_t first = text.find('#');
  if (first == std::string_view::npos) return std::string(text);
  std::string output(text.substr(0, first));
  std::string name;
  bool inPlaceholder = true;
  for (std::size_t i = first + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (!inPlaceholder) {
      if (c == '#')
        inPlaceholder = true;
      else
        output.push_back(c);
      continue;
    }
    if (c == '#') {
      // An empty name means "##", which stands for one "#".
      if (name.empty())
        output.push_back('#');
      else
        appendResolved(output, name, variables, languageText);
      name.clear();
      inPlaceholder = false;
    } else if (isNameCharacter(c)) {
      name.push_back(c);
    } else {
      // Not a placeholder after all: the name and this character stay, the "#" is lost.
      name.push_back(c);
      // "A#B C#D" becomes "AB C": the space ends the first name, the second "#" opens a new one,
      // and "D" is dropped at the end.
      output += name;
      name.clear();
      inPlaceholder = false;
    }
  }
  return output;  // a placeholder still open at the end is dropped
}

}  // namespace scrx16

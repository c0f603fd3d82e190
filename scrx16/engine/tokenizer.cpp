#include "scrx16/engine/tokenizer.h"

#include <array>
#include <string>
#include <vector>

#include "scrx16/engine/ansi_text.h"
#include "scrx16/engine/variable_table.h"

namespace scrx16 {
namespace {

constexpr std::size_t kMaxNameLength = 20;  // a name that reaches this length is an error

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The keyword positions by first character, each list in table order, so a token is compared
// only with the keywords that can match it and the first match is still the table's first.
const std::array<std::vector<std::uint8_t>, 256>& keywordsByFirstCharacter() {
  static const auto table = [] {
    std::array<std::vector<std::uint8_t>, 256> lists;
    for (std::size_t i = 0; i < KeywordTable.size(); ++i)
      if (!KeywordTable[i].empty())
        lists[static_cast<unsigned char>(KeywordTable[i][0])].push_back(
            static_cast<std::uint8_t>(i));
    return lists;
  }();
  return table;
}

void upperCaseOutsideQuotes(std::string& text) {
  bool inQuotes = false;
  for (char& c : text) {
    if (c == '"') inQuotes = !inQuotes;
    if (!inQuotes && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

void substituteVersions(std::string& text, const WindowsFacts& windows) {
  if (text.find('#') == std::string::npos) return;
  const bool win95 = windows.version == 395;
  const bool winNt = windows.nt;
  text = replaceAll(text, "#INSTVER#", "SCRX16");
  text = replaceAll(text, "#WINVER#", std::to_string(windows.version));
  text = replaceAll(text, "#WIN31#", (!win95 && !winNt) ? "1" : "0");
  text = replaceAll(text, "#WIN95#", win95 ? "1" : "0");
  text = replaceAll(text, "#WINNT#", winNt ? "1" : "0");
}

class Scanner {
 public:
  Scanner(TokenizedLine& line, const VariableTable& variables)
      : line_(line), text_(line.text), variables_(variables) {}

  Code run() {
    std::size_t& pos = line_.pos;
    while (true) {
      while (at(pos) == ' ' || at(pos) == '\t') ++pos;
      const char c = at(pos);
      if (c == '\0') return kOk;
      if (c == '/' && at(pos + 1) == '/') return kOk;  // the rest is a comment
      Code code = kOk;
      if (c == ':')
        code = label(pos);
      else if (c == '%')
        code = variable(pos);
      else if (c == '"')
        code = literal(pos);
      else if (isDigit(c) || ((c == '+' || c == '-') && isDigit(at(pos + 1))))
        code = number(pos);
      else
        code = keywordOrCharacter(pos);
      if (code != kOk) return code;
    }
  }

 private:
  char at(std::size_t index) const { return index < text_.size() ? text_[index] : '\0'; }

  Code store(TokenCode token) {
    line_.tokens[line_.count++] = token;
    return kOk;
  }

  Code label(std::size_t& pos) {
    std::string name;
    ++pos;
    while (at(pos) >= '!' && at(pos) <= 'z') {
      name.push_back(at(pos++));
      if (name.size() >= kMaxNameLength) return kErrLabelTooLong;
    }
    if (Code code = line_.strings.put(std::move(name))) return code;
    return store(TK_LABEL);
  }

  Code variable(std::size_t& pos) {
    std::string name;
    ++pos;
    while (at(pos) != '%') {
      if (at(pos) == '\0' || name.size() + 1 >= kMaxNameLength) return kErrVariableNameTooLong;
      name.push_back(at(pos++));
    }
    ++pos;
    if (Code code = line_.strings.put(std::move(name))) return code;
    return store(TK_VARIABLE);
  }

  Code literal(std::size_t& pos) {
    std::string value;
    ++pos;
    auto append = [&value](char c) -> Code {
      if (value.size() >= kMaxLineLength) return kErrTextTooLong;
      value.push_back(c);
      return kOk;
    };
    while (true) {
      const char c = at(pos);
      if (c == '\0') return kErrInvalidString;
      if (c == '"') {
        ++pos;
        break;
      }
      Code code = kOk;
      if (c == '%' && at(pos + 1) == '%') {
        code = append('%');
        pos += 2;
      } else if (c == '%') {
        std::string name;
        ++pos;
        while (at(pos) != '%') {
          if (at(pos) == '\0') return kErrInvalidVariableName;
          if (name.size() + 1 >= kMaxNameLength) return kErrVariableNameTooLong;
          name.push_back(at(pos++));
        }
        ++pos;
        const std::string inserted = variables_.GetVariable(name);
        if (value.size() + inserted.size() > kMaxLineLength) return kErrConcatTooLong;
        value += inserted;
      } else if (c == '^' && isDigit(at(pos + 1))) {
        // Up to three characters; non-digits at their end are dropped, the leading digits of
        // what remains give the character code.
        std::size_t kept = 0;
        while (kept < 3 && at(pos + 1 + kept) != '\0') ++kept;
        while (kept > 0 && !isDigit(at(pos + kept))) --kept;
        unsigned characterCode = 0;
        for (std::size_t i = 1; i <= kept && isDigit(at(pos + i)); ++i)
          characterCode = characterCode * 10 + static_cast<unsigned>(at(pos + i) - '0');
        // Code 0 would end the text wherever it is used; it adds nothing.
        if ((characterCode & 0xFF) != 0) code = append(static_cast<char>(characterCode & 0xFF));
        pos += 1 + kept;
      } else if (c == '^' && at(pos + 1) == '^') {
        code = append('^');
        pos += 2;
      } else if (c == '|') {
        code = append('\n');
        ++pos;
      } else {
        code = append(c);
        ++pos;
      }
      if (code != kOk) return code;
    }
    if (Code code = line_.strings.put(std::move(value))) return code;
    return store(TK_STRING);
  }

  Code number(std::size_t& pos) {
    const bool negative = at(pos) == '-';
    if (at(pos) == '+' || at(pos) == '-') ++pos;
    std::uint32_t value = 0;  // digits wrap around, as the 32-bit accumulator did
    while (isDigit(at(pos))) value = value * 10u + static_cast<std::uint32_t>(at(pos++) - '0');
    if (negative) value = 0u - value;
    return putNumber(static_cast<std::int32_t>(value));
  }

  Code putNumber(std::int32_t value) {
    if (Code code = line_.numbers.put(value)) return code;
    return store(TK_NUMBER);
  }

  Code keywordOrCharacter(std::size_t& pos) {
    const std::string_view rest = std::string_view(text_).substr(pos);
    for (const std::uint8_t i : keywordsByFirstCharacter()[static_cast<unsigned char>(rest[0])]) {
      const std::string_view keyword = KeywordTable[i];
      if (!rest.starts_with(keyword)) continue;
      pos += keyword.size();
      const auto code = static_cast<TokenCode>(kFirstKeywordCode + i);
      if (isConstantCode(code)) return putNumber(constantValue(code));
      return store(code);
    }
    const auto c = static_cast<unsigned char>(rest[0]);
    // A character above 127 would read as a keyword code; such a line is refused.
    if (c >= 128) return kErrInvalidCommand;
    ++pos;
    return store(c);
  }

  TokenizedLine& line_;
  const std::string& text_;
  const VariableTable& variables_;
};

}  // namespace

Code Tokenize(std::string_view text, TokenizedLine& line, const VariableTable& variables,
              const WindowsFacts& windows) {
  line.strings.clear();
  line.numbers.clear();
  text = text.substr(0, text.find('\0'));
  line.text.assign(text.substr(0, kMaxLineLength));
  line.pos = 0;
  line.count = 0;
  upperCaseOutsideQuotes(line.text);
  substituteVersions(line.text, windows);
  const Code code = Scanner(line, variables).run();
  line.tokens[line.count] = TK_END;
  return code;
}

}  // namespace scrx16

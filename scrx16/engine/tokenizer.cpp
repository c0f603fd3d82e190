#include "scrx16/engine/tokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "scrx16/engine/ansi_text.h"
#include "scrx16/engine/variable_table.h"

namespace scrx16 {
namespace {

constexpr std::size_t kMaxNameLength = 20;  // a name that reaches this length is an error

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The keywords by first character, each list in table order, so a token is compared only
// with the keywords that can match it and the first match is still the table's first.
struct KeywordEntry {
  std::string_view text;
  TokenCode code;
};

const std::array<std::vector<KeywordEntry>, 256>& keywordsByFirstCharacter() {
  static const auto table = [] {
    std::array<std::vector<KeywordEntry>, 256> lists;
    for (std::size_t i = 0; i < KeywordTable.size(); ++i)
      if (!KeywordTable[i].empty())
        lists[static_cast<unsigned char>(KeywordTable[i][0])].push_back(
            {KeywordTable[i], static_cast<TokenCode>(kFirstKeywordCode + i)});
    return lists;
  }();
  return table;
}

char upperAscii(char c) {
  return static_cast<unsigned char>(c - 'a') < 26 ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr std::uint64_t kOnes = 0x0101010101010101u;

// Eight bytes at a time: a byte from "a" to "z" loses its 0x20 bit, every other byte stays.
std::uint64_t upperCaseWord(std::uint64_t word) {
  const std::uint64_t low = word & (0x7F * kOnes);
  const std::uint64_t fromA = low + (0x80 - 'a') * kOnes;  // bit 7 set where low >= "a"
  const std::uint64_t pastZ = low + (0x7F - 'z') * kOnes;  // bit 7 set where low > "z"
  const std::uint64_t lower = fromA & ~pastZ & ~word & (0x80 * kOnes);
  return word - (lower >> 2);
}

// Whether one of the eight bytes is `c`.
bool holdsByte(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (static_cast<unsigned char>(c) * kOnes);
  return ((x - kOnes) & ~x & (0x80 * kOnes)) != 0;
}

// The line up to its first NUL and at most 300 characters, a to z made A to Z outside double
// quotes (a double quote toggles the in-quotes state), in one pass; true when it holds a "#".
// Eight bytes without a quote, a NUL or a "#" are done at once.
bool copyUpperCasedOutsideQuotes(std::string_view from, std::string& to) {
  const std::size_t limit = std::min(from.size(), kMaxLineLength);
  to.resize(limit);
  char* out = to.data();
  bool inQuotes = false;
  bool hash = false;
  std::size_t i = 0;
  while (i < limit) {
    if (limit - i >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, from.data() + i, 8);
      if (!holdsByte(word, '"') && !holdsByte(word, '\0') && !holdsByte(word, '#')) {
        if (!inQuotes) word = upperCaseWord(word);
        std::memcpy(out + i, &word, 8);
        i += 8;
        continue;
      }
    }
    const std::size_t stop = std::min(limit, i + 8);
    for (; i < stop; ++i) {
      const char c = from[i];
      if (c == '\0') {
        to.resize(i);
        return hash;
      }
      if (c == '"') inQuotes = !inQuotes;
      hash |= c == '#';
      out[i] = inQuotes ? c : upperAscii(c);
    }
  }
  return hash;
}

// Called only for a text that holds a "#".
void substituteVersions(std::string& text, const WindowsFacts& windows) {
  // Every name begins with "#INSTVER#" or "#WIN", and no value makes one of them.
  if (text.find("#WIN") == std::string::npos && text.find("#INSTVER#") == std::string::npos) return;
  const bool win95 = windows.version == 395;
  const bool winNt = windows.nt;
  // In this order; a text without the name stays as it is.
  auto substitute = [&text](std::string_view name, std::string_view value) {
    if (text.find(name) != std::string::npos) text = replaceAll(text, name, value);
  };
  substitute("#INSTVER#", "SCRX16");
  substitute("#WINVER#", std::to_string(windows.version));
  substitute("#WIN31#", (!win95 && !winNt) ? "1" : "0");
  substitute("#WIN95#", win95 ? "1" : "0");
  substitute("#WINNT#", winNt ? "1" : "0");
}

class Scanner {
 public:
  Scanner(TokenizedLine& line, const VariableTable& variables)
      : line_(line), text_(line.text), variables_(variables) {}

  // The position is kept in a local while scanning and stored when the scan stops.
  Code run() {
    std::size_t pos = line_.pos;
    const Code code = scan(pos);
    line_.pos = pos;
    return code;
  }

 private:
  Code scan(std::size_t& pos) {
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

  char at(std::size_t index) const { return index < text_.size() ? text_[index] : '\0'; }

  Code store(TokenCode token) {
    line_.tokens[line_.count++] = token;
    return kOk;
  }

  Code label(std::size_t& pos) {
    const std::size_t from = ++pos;
    while (at(pos) >= '!' && at(pos) <= 'z') {
      ++pos;
      if (pos - from >= kMaxNameLength) return kErrLabelTooLong;
    }
    line_.strings.pending().assign(text_, from, pos - from);
    if (Code code = line_.strings.commitPending()) return code;
    return store(TK_LABEL);
  }

  Code variable(std::size_t& pos) {
    const std::size_t from = ++pos;
    // At most 19 characters up to the closing "%"; a reference without it is too long too.
    // Only the first 20 characters are searched: a "%" further on makes the same error.
    const std::size_t bound = std::min(text_.size(), from + kMaxNameLength);
    std::size_t closing = from;
    while (closing < bound && text_[closing] != '%') ++closing;
    if (closing == bound) {
      pos = failedNameEnd(from, std::string::npos);
      return kErrVariableNameTooLong;
    }
    pos = closing + 1;
    line_.strings.pending().assign(text_, from, closing - from);
    if (Code code = line_.strings.commitPending()) return code;
    return store(TK_VARIABLE);
  }

  // Where reading a name from `from` stopped when it failed: at its 20th character or at the
  // end of the line.
  std::size_t failedNameEnd(std::size_t from, std::size_t closing) const {
    const std::size_t end = closing == std::string::npos ? text_.size() : closing;
    return from + std::min(end - from, kMaxNameLength - 1);
  }

  // A character of a string literal that stands for itself.
  static bool plainInLiteral(char c) { return c != '"' && c != '%' && c != '^' && c != '|'; }

  Code literal(std::size_t& pos) {
    // Built in place in the queue's next entry; at most 300 characters.
    std::string& value = line_.strings.pending();
    value.clear();
    auto append = [&value](char c) -> Code {
      if (value.size() >= kMaxLineLength) return kErrTextTooLong;
      value.push_back(c);
      return kOk;
    };
    ++pos;
    while (true) {
      std::size_t run = pos;
      while (run < text_.size() && plainInLiteral(text_[run])) ++run;
      if (run > pos) {
        if (value.size() + (run - pos) > kMaxLineLength) {
          pos += kMaxLineLength - value.size() + 1;  // past the first one that did not fit
          return kErrTextTooLong;
        }
        value.append(text_, pos, run - pos);
        pos = run;
      }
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
        const std::size_t from = ++pos;
        const std::size_t closing = text_.find('%', from);
        const std::size_t length = (closing == std::string::npos ? text_.size() : closing) - from;
        // Read up to 19 characters: the end of the line first is a bad name, a 20th a long one.
        if (length >= kMaxNameLength || closing == std::string::npos) {
          pos = failedNameEnd(from, closing);
          return length < kMaxNameLength ? kErrInvalidVariableName : kErrVariableNameTooLong;
        }
        pos = closing + 1;
        std::string scratch;
        const std::string_view inserted =
            variables_.ViewVariable(text_.substr(from, length), scratch);
        line_.readVariables = true;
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
      } else {  // a "^" that starts nothing
        code = append(c);
        ++pos;
      }
      if (code != kOk) return code;
    }
    if (Code code = line_.strings.commitPending()) return code;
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
    const char* rest = text_.data() + pos;
    const std::size_t left = text_.size() - pos;
    for (const KeywordEntry& keyword :
         keywordsByFirstCharacter()[static_cast<unsigned char>(*rest)]) {
      const std::size_t length = keyword.text.size();
      if (length > left) continue;
      std::size_t i = 1;
      while (i < length && rest[i] == keyword.text[i]) ++i;
      if (i < length) continue;
      pos += length;
      if (isConstantCode(keyword.code)) return putNumber(constantValue(keyword.code));
      return store(keyword.code);
    }
    const auto c = static_cast<unsigned char>(*rest);
    // A character above 127 would read as a keyword code; such a line is refused.
    if (c >= 128) return kErrInvalidCommand;
    ++pos;
    return store(c);
  }

  TokenizedLine& line_;
  const std::string_view text_;
  const VariableTable& variables_;
};

}  // namespace

Code Tokenize(std::string_view text, TokenizedLine& line, const VariableTable& variables,
              const WindowsFacts& windows) {
  line.strings.clear();
  line.numbers.clear();
  const bool hash = copyUpperCasedOutsideQuotes(text, line.text);
  line.pos = 0;
  line.count = 0;
  line.readVariables = false;
  if (hash) substituteVersions(line.text, windows);
  const Code code = Scanner(line, variables).run();
  line.tokens[line.count] = TK_END;
  return code;
}

}  // namespace scrx16

#pragma once
// Tokenized lines kept for the lines that run again (loops, jumps back), so that a WHILE body
// is tokenized once and not on every turn. A line is kept when it is tokenized the second time
// and only when its tokens depend on its text alone (no string literal took a variable's value
// and no error); it is used again only while its text is the same. Lines that run once, as most
// of a straight script does, cost one mark each.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scrx16/engine/tokenized_line.h"

namespace scrx16 {

class TokenCache {
 public:
  static constexpr std::size_t kMaxLines = 4096;  // lines kept in all
  static constexpr std::size_t kMaxFiles = 8;     // files whose marks are kept

  // Fills `line` with the tokens kept for line `lineNo` of file `fileId` when its text is
  // `text`; false when there are none (the caller tokenizes the line and calls offer).
  bool fetch(std::uint64_t fileId, std::int32_t lineNo, std::string_view text, TokenizedLine& line);
  // The tokens of that line as just tokenized from `text` with result `code`.
  void offer(std::uint64_t fileId, std::int32_t lineNo, std::string_view text,
             const TokenizedLine& line, Code code);
  void clear();

 private:
  static constexpr std::int32_t kUnseen = -1;
  static constexpr std::int32_t kSeenOnce = -2;

  struct Entry {
    std::string source;  // the line as read
    std::string text;    // TokenizedLine::text
    std::vector<TokenCode> tokens;
    std::vector<std::string> strings;
    std::vector<std::int32_t> numbers;
    std::size_t pos = 0;
  };
  struct FileMarks {
    std::uint64_t fileId = 0;
    std::vector<std::int32_t> entryOf;  // by line number: kUnseen, kSeenOnce or an entry
  };

  // The mark of the line, made kUnseen when new; nullptr for a line number out of range.
  std::int32_t* mark(std::uint64_t fileId, std::int32_t lineNo);

  std::vector<FileMarks> files_;
  std::vector<Entry> entries_;
};

}  // namespace scrx16

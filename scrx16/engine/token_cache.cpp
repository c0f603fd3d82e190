/*
 * Remembers the tokens of script lines that run repeatedly. Each line number of a file has a mark
 * that goes from unseen to seen once to the index of an entry. A caller tries fetch first and,
 * when that fails, tokenizes the line and hands the result to offer, which advances the mark. Both
 * reach the mark through the same lookup, which creates it when needed.
 */
#include "scrx16/engine/token_cache.h"

#include <algorithm>

namespace scrx16 {

namespace {

// Line numbers beyond this are not marked (a file's marks grow with its longest line number).
constexpr std::int32_t kMaxLineNumber = 1 << 20;

}  // namespace

std::int32_t* TokenCache::mark(std::uint64_t fileId, std::int32_t lineNo) {
  if (lineNo <= 0 || lineNo > kMaxLineNumber) return nullptr;
  auto file = std::find_if(files_.begin(), files_.end(),
                           [fileId](const FileMarks& f) { return f.fileId == fileId; });
  if (file == files_.end()) {
    // The file added first gives way, however recently it was used; its lines count as unseen if
    // it returns.
    if (files_.size() >= kMaxFiles) files_.erase(files_.begin());
    files_.push_back({fileId, {}});
    file = files_.end() - 1;
  }
  std::vector<std::int32_t>& marks = file->entryOf;
  const auto index = static_cast<std::size_t>(lineNo);
  if (index >= marks.size()) marks.resize(std::max(index + 1, marks.size() * 2), kUnseen);
  return &marks[index];
}

bool TokenCache::fetch(std::uint64_t fileId, std::int32_t lineNo, std::string_view text,
                       TokenizedLine& line) {
  const std::int32_t* at = mark(fileId, lineNo);
  // Both states without an entry are negative, so one test covers them.
  if (at == nullptr || *at < 0) return false;
  const Entry& entry = entries_[static_cast<std::size_t>(*at)];
  if (entry.source != text) return false;
  line.text = entry.text;
  std::copy(entry.tokens.begin(), entry.tokens.end(), line.tokens.begin());
  // The stored tokens include the closing TK_END, which count leaves out.
  line.count = entry.tokens.size() - 1;
  line.pos = entry.pos;
  line.readVariables = false;
  line.strings.clear();
  for (const std::string& value : entry.strings) {
    line.strings.pending() = value;
    (void)line.strings.commitPending();
  }
  line.numbers.clear();
  for (std::int32_t value : entry.numbers) (void)line.numbers.put(value);
  return true;
}

void TokenCache::offer(std::uint64_t fileId, std::int32_t lineNo, std::string_view text,
                       const TokenizedLine& line, Code code) {
  std::int32_t* at = mark(fileId, lineNo);
  if (at == nullptr) return;
  if (*at == kUnseen) {
    *at = kSeenOnce;
    return;
  }
  // The mark stays as it was; an older entry remains harmless because fetch compares the source
  // text.
  if (code != kOk || line.readVariables) return;
  Entry* entry = nullptr;
  if (*at >= 0) {
    entry = &entries_[static_cast<std::size_t>(*at)];  // the text changed: kept anew
  } else {
    // When full, the mark stays at seen once and the line is tokenized on every run.
    if (entries_.size() >= kMaxLines) return;
    *at = static_cast<std::int32_t>(entries_.size());
    entry = &entries_.emplace_back();
  }
  entry->source.assign(text);
  entry->text = line.text;
  entry->tokens.assign(line.tokens.begin(),
                       line.tokens.begin() + static_cast<std::ptrdiff_t>(line.count + 1));
  entry->strings.clear();
  for (std::size_t i = 0; i < line.strings.size(); ++i)
    entry->strings.push_back(line.strings.at(i));
  entry->numbers.clear();
  for (std::size_t i = 0; i < line.numbers.size(); ++i)
    entry->numbers.push_back(line.numbers.at(i));
  entry->pos = line.pos;
}

void TokenCache::clear() {
  files_.clear();
  entries_.clear();
}

}  // namespace scrx16

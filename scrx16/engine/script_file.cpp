/*
 * Serves script lines from a stack of open files, where current_ is the index of the innermost one
 * and -1 means none. OpenScript pushes a slot, recognises an encoded file by its first two bytes
 * and lets scanLabels pass over the file once to note where lines and labels start. ReadLine then
 * delivers the lines in turn, while GotoLabel and GotoLine set a new offset and line number from
 * those notes. Line reading goes through readRawLine and the buffer that seek and fill manage.
 * CloseCurrent pops a slot, and the calling script goes on at its kept position.
 */
#include "scrx16/engine/script_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "scrx16/engine/tokenized_line.h"
#include "setupsupport/files.h"
#include "setupsupport/text.h"

namespace scrx16 {
namespace {

constexpr std::size_t kBufferSize = 8192;

void decode(std::string& line) { setupsupport::UnscrambleLine(line); }

// Low byte first: 258 is stored as 02 01 00 00.
void putLittleEndian(char* out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::int32_t getLittleEndian(const unsigned char* in) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | in[i];
  return static_cast<std::int32_t>(v);
}

}  // namespace

ScriptFile::ScriptFile(Host& host) : host_(host) {}

// The host must still exist here, since CloseAll may ask it to delete the index file.
ScriptFile::~ScriptFile() { CloseAll(); }

std::int32_t ScriptFile::lineNo() const { return current_ >= 0 ? slot().lineNo : 0; }

std::int32_t ScriptFile::lineCount() const {
  return current_ >= 0 ? static_cast<std::int32_t>(slot().lineStarts.size()) : 0;
}

std::string ScriptFile::CurrentName() const { return current_ >= 0 ? slot().name : std::string(); }

// A target inside the buffer, or right at its end, only moves bufferPos. Otherwise the buffer is
// emptied, and the disk is not touched until fill runs.
void ScriptFile::seek(Slot& s, long target) {
  if (target >= s.bufferStart && target <= s.bufferStart + static_cast<long>(s.bufferFill)) {
    s.bufferPos = static_cast<std::size_t>(target - s.bufferStart);
  } else {
    s.bufferStart = target;
    s.bufferFill = 0;
    s.bufferPos = 0;
  }
  s.atEnd = false;
}

// To be called only when the buffer is used up, because its content is discarded. A filePos of -1
// marks the disk position as unknown and forces a seek next time.
bool ScriptFile::fill(Slot& s) {
  if (s.atEnd) return false;
  s.bufferStart += static_cast<long>(s.bufferFill);
  s.bufferFill = 0;
  s.bufferPos = 0;
  // Reading on from where the last read ended needs no seek.
  if (s.filePos != s.bufferStart && s.file->seek(s.bufferStart, 0) < 0) {
    s.filePos = -1;
    s.atEnd = true;
    return false;
  }
  const long got = s.file->read(s.buffer.data(), static_cast<long>(s.buffer.size()));
  if (got <= 0) {
    s.filePos = -1;
    s.atEnd = true;
    return false;
  }
  s.filePos = s.bufferStart + got;
  s.bufferFill = static_cast<std::size_t>(got);
  return true;
}

// Returns true once a byte was consumed, so a last line without CR LF counts, and an empty line
// gives true with empty text. "A", CR, "B", CR, LF is one line of three characters.
bool ScriptFile::readRawLine(Slot& s, std::string& text) {
  text.clear();
  // Lines longer than the line buffer are cut; the rest up to CR LF is passed over.
  auto keep = [&text](const char* from, std::size_t count) {
    text.append(from, std::min(count, kMaxLineLength - text.size()));
  };
  bool any = false;
  for (;;) {
    if (s.bufferPos >= s.bufferFill && !fill(s)) break;
    any = true;
    const char* from = s.buffer.data() + s.bufferPos;
    const std::size_t left = s.bufferFill - s.bufferPos;
    const auto* cr = static_cast<const char*>(std::memchr(from, '\r', left));
    if (cr == nullptr) {
      keep(from, left);
      s.bufferPos = s.bufferFill;
      continue;
    }
    // Has to happen before the next fill, which overwrites the bytes that `from` points to.
    keep(from, static_cast<std::size_t>(cr - from));
    s.bufferPos += static_cast<std::size_t>(cr - from) + 1;
    // CR LF ends the line; a CR followed by anything else, or by the end, is text.
    if (s.bufferPos >= s.bufferFill && !fill(s)) {
      keep("\r", 1);
      break;
    }
    if (s.buffer[s.bufferPos] == '\n') {
      ++s.bufferPos;
      return true;
    }
    keep("\r", 1);
  }
  return any;
}

void ScriptFile::appendLineIndex(std::int32_t lineOffset) {
  if (!indexFile_) return;
  char bytes[4];
  putLittleEndian(bytes, lineOffset);
  indexFile_->write(bytes, 4);
}

std::string ScriptFile::ScriptPath(Host& host, const std::string& name) {
  std::string path = name;
  if (path.find('\\') == std::string::npos && path.find(':') == std::string::npos)
    path = setupsupport::AppendBackslash(host.currentDirectory()) + path;
  if (path.find('.') == std::string::npos) path += ".SCR";
  return path;
}

Code ScriptFile::OpenScript(const std::string& requested) {
  if (lineIndexEnabled_) {
    if (current_ < 0) {
      indexName_ = host_.tempFileName();
      indexFile_ = host_.createFile(indexName_);
      slots_[0].firstIndex = 0;
      slots_[0].lastIndex = -1;
    } else if (indexFile_) {
      // An index entry takes 4 bytes. If the caller owns entries 0 to 99, those of the called
      // script start at byte 400.
      indexFile_->seek((slot().lastIndex + 1) * 4L, 0);
    }
  }
  if (current_ + 1 >= kSlots) return kErrTooManyScripts;

  const std::string path = ScriptPath(host_, requested);
  host_.protectFromDebugLog(path);
  auto file = host_.openFile(path, FileAccess::Read);
  if (!file) return kErrCannotOpenScript;

  // Read before current_ moves, because slot() then means the new script.
  const std::int32_t callerLastIndex = current_ >= 0 ? slot().lastIndex : -1;
  ++current_;
  Slot& s = slot();
  s = Slot{};
  s.file = std::move(file);
  s.fileId = nextFileId_++;
  s.buffer.resize(kBufferSize);
  s.name = path;
  if (current_ > 0) {
    s.firstIndex = callerLastIndex + 1;
    s.lastIndex = s.firstIndex - 1;
  }

  unsigned char marker[2] = {0, 0};
  s.encoded = s.file->read(marker, 2) == 2 && marker[0] == 0x00 && marker[1] == 0x40;
  const Code code = scanLabels(s);
  if (code != kOk) return code;
  Rewind();
  Dump();
  return kOk;
}

// Works on the raw text and decodes only the labels, so blanks and colons are looked for in both
// forms.
Code ScriptFile::scanLabels(Slot& s) {
  const char encodedSpace = setupsupport::ScrambledCharacter(' ');
  const char encodedColon = setupsupport::ScrambledCharacter(':');
  seek(s, s.encoded ? 2 : 0);
  std::int32_t counter = 0;
  std::string text;
  long pos = offset(s);
  while (readRawLine(s, text)) {
    ++counter;
    s.lineStarts.push_back(static_cast<std::int32_t>(pos));
    if (indexFile_) {
      ++s.lastIndex;
      appendLineIndex(static_cast<std::int32_t>(pos));
    }
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == encodedSpace)) ++start;
    if (start < text.size() && (text[start] == ':' || text[start] == encodedColon)) {
      std::string label = text.substr(start);
      if (s.encoded) decode(label);
      label = label.substr(0, label.find(' '));
      // "  :Start here" gives the label ":Start", colon included, and takes 6 + 9 = 15 of the
      // label block.
      const auto size = static_cast<std::int32_t>(label.size()) + 9;
      if (s.labelsUsed + size > kLabelBlockSize) return kErrLabelStackFull;
      // emplace keeps an existing entry, so a repeated label still gets a record but jumps go to
      // the first.
      s.firstLabel.emplace(label, s.labels.size());
      s.labels.push_back({label, static_cast<std::int32_t>(pos), counter});
      s.labelsUsed += size;
    }
    pos = offset(s);
  }
  s.scannedEnd = offset(s);
  return kOk;
}

Code ScriptFile::ReadLine() {
  if (current_ < 0) return kErrEndOfFile;
  Slot& s = slot();
  const bool read = readRawLine(s, line_);
  // A line cut by the end of the file, or no line where the scan found more, is never run.
  if (cutShort(s)) {
    line_.clear();
    return kErrReadFailure;
  }
  if (!read) {
    line_.clear();
    return kErrEndOfFile;
  }
  // Counts delivered lines only; a failed read leaves the number as it was.
  ++s.lineNo;
  if (s.encoded) decode(line_);
  return kOk;
}

void ScriptFile::CloseCurrent() {
  if (current_ < 0) return;
  slot() = Slot{};
  --current_;
}

void ScriptFile::CloseAll() {
  while (current_ >= 0) CloseCurrent();
  if (indexFile_) {
    // Closed first, as Windows normally refuses to delete an open file.
    indexFile_.reset();
    host_.deleteFile(indexName_);
    indexName_.clear();
  }
}

void ScriptFile::Rewind() {
  if (current_ < 0) return;
  Slot& s = slot();
  seek(s, s.encoded ? 2 : 0);
  s.lineNo = 0;
  line_.clear();
}

Code ScriptFile::GotoLabel(const std::string& label) {
  if (current_ < 0) return kErrLabelNotFound;
  Slot& s = slot();
  // The first record of that text, as a walk of the records from the start finds it.
  const auto found = s.firstLabel.find(label);
  if (found == s.firstLabel.end()) return kErrLabelNotFound;
  const LabelRecord& record = s.labels[found->second];
  seek(s, record.offset);
  // One less than the label's own line, because the next ReadLine returns that line and counts it.
  s.lineNo = record.lineNo - 1;
  return kOk;
}

void ScriptFile::GotoLine(std::int32_t target) {
  if (current_ < 0) return;
  if (target <= 0) {
    Rewind();
    return;
  }
  Slot& s = slot();
  line_.clear();
  // The label scan knows where every line starts, so the file is not re-read from its start;
  // the outcome is the same: line `target` is in `line` and the file continues after it.
  if (target <= static_cast<std::int32_t>(s.lineStarts.size())) {
    seek(s, s.lineStarts[static_cast<std::size_t>(target - 1)]);
    s.lineNo = target - 1;
    ReadLine();
    return;
  }
  // Beyond the last line the reads find nothing but the count goes on.
  seek(s, s.lineStarts.empty() ? (s.encoded ? 2 : 0) : s.lineStarts.back());
  std::string rest;
  readRawLine(s, rest);
  // With 5 lines and target 9, the last line is read and discarded, and the number becomes 9.
  s.lineNo = target;
}

void ScriptFile::SkipToEnd() {
  if (current_ < 0) return;
  Slot& s = slot();
  seek(s, s.scannedEnd);
  // Must follow seek, which clears this flag.
  s.atEnd = true;
  s.lineNo = static_cast<std::int32_t>(s.lineStarts.size());
  line_.clear();
}

Code ScriptFile::PushIf() {
  int& level = ifLevel();
  if (level + 1 > kMaxLevels) return kErrTooManyIfLevels;
  ++level;
  ifStack_[level] = slot().lineNo;
  return kOk;
}

Code ScriptFile::PushWhile() {
  int& level = whileLevel();
  if (level + 1 > kMaxLevels) return kErrTooManyWhileLevels;
  ++level;
  whileStack_[level] = slot().lineNo - 1;
  return kOk;
}

// Can be called in the middle of a run: the line is read into a local string, line_ and lineNo
// stay, and the read offset is put back.
std::string ScriptFile::ListLine(std::int32_t target) {
  if (current_ < 0 || target <= 0) return {};
  Slot& s = slot();
  std::int32_t lineOffset = -1;
  if (indexFile_) {
    unsigned char bytes[4];
    const long here = indexFile_->tell();
    if (indexFile_->seek((s.firstIndex + target - 1) * 4L, 0) >= 0 &&
        indexFile_->read(bytes, 4) == 4)
      lineOffset = getLittleEndian(bytes);
    // Puts the index file back where it stood, whether or not the read succeeded.
    indexFile_->seek(here, 0);
  } else if (target <= static_cast<std::int32_t>(s.lineStarts.size())) {
    lineOffset = s.lineStarts[static_cast<std::size_t>(target - 1)];
  }
  char number[16];
  std::snprintf(number, sizeof number, "%04ld  ", static_cast<long>(target));
  if (lineOffset < 0) return number;
  const long saved = offset(s);
  seek(s, lineOffset);
  std::string text;
  readRawLine(s, text);
  seek(s, saved);
  if (s.encoded) decode(text);
  return number + text;
}

void ScriptFile::Dump() {
  if (!host_.debugLogEnabled()) return;
  std::string out = "\n*** File Object Dump ***\n\n";
  char buffer[512];
  for (int i = 0; i <= current_; ++i) {
    const Slot& s = slots_[i];
    std::snprintf(buffer, sizeof buffer, "File %d  LineNo %lu  LabEnd %ld\n", i,
                  static_cast<unsigned long>(static_cast<std::uint32_t>(s.lineNo)),
                  static_cast<long>(s.labelsUsed));
    out += buffer;
    int number = 1;
    for (const LabelRecord& record : s.labels) {
      // snprintf cuts a label that does not fit into the 512 bytes.
      std::snprintf(buffer, sizeof buffer, "    %d: Label '%s'  LineNo %ld  FilePos %ld\n",
                    number++, record.text.c_str(), static_cast<long>(record.lineNo),
                    static_cast<long>(record.offset));
      out += buffer;
    }
  }
  out += "Done\n\n";
  host_.debugLog(out);
}

}  // namespace scrx16

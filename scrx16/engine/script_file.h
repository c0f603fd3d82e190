#pragma once
// The stack of open script files: the started script and those entered with CALL, each with
// its current line number, its label index and its IF and WHILE levels. While the debugger is
// on, a line-index file maps line numbers to file offsets so that any line can be listed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "scrx16/engine/error_codes.h"
#include "scrx16/engine/host.h"

namespace scrx16 {

struct LabelRecord {
  std::string text;     // from the ":" up to the first space, as written
  std::int32_t offset;  // start of the label's line in the file
  std::int32_t lineNo;  // 1-based
};

class ScriptFile {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kMaxLevels = 8;
  static constexpr std::int32_t kLabelBlockSize = 65535;

  explicit ScriptFile(Host& host);
  ~ScriptFile();
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  // While on, OpenScript keeps the line-index file that ListLine reads.
  void setLineIndexEnabled(bool enabled) { lineIndexEnabled_ = enabled; }

  // The file a script name stands for: in the current directory without a drive or folder,
  // with ".SCR" without an extension.
  static std::string ScriptPath(Host& host, const std::string& name);
  Code OpenScript(const std::string& name);
  // The next line: kOk, kErrEndOfFile at the end, or kErrReadFailure when the file ends before
  // the end its label scan found (it was cut while the script ran).
  Code ReadLine();
  void CloseCurrent();
  void CloseAll();
  void Rewind();
  Code GotoLabel(const std::string& label);
  void GotoLine(std::int32_t lineNo);
  // Past the last line of the current file: the next read finds its end.
  void SkipToEnd();
  Code PushIf();
  Code PushWhile();
  std::string ListLine(std::int32_t lineNo);
  std::string CurrentName() const;
  void Dump();

  int current() const { return current_; }
  // Differs for every file opened by this object (a file opened again gets a new one); 0 when
  // none is open.
  std::uint64_t fileId() const { return current_ >= 0 ? slot().fileId : 0; }
  const std::string& line() const { return line_; }
  std::int32_t lineNo() const;
  // Number of lines of the current file (known from its label scan).
  std::int32_t lineCount() const;

  int& ifLevel() { return slots_[current_].ifLevel; }
  int& whileLevel() { return slots_[current_].whileLevel; }
  std::int32_t& ifStack(int level) { return ifStack_[level]; }
  std::int32_t& whileStack(int level) { return whileStack_[level]; }
  const std::vector<LabelRecord>& labels() const { return slots_[current_].labels; }

 private:
  struct Slot {
    std::unique_ptr<HostFile> file;
    std::vector<char> buffer;
    long bufferStart = 0;
    std::size_t bufferFill = 0;
    std::size_t bufferPos = 0;
    bool atEnd = false;
    long filePos = -1;  // where the file stands after the last read, -1 when not known

    std::uint64_t fileId = 0;
    std::int32_t lineNo = 0;
    bool encoded = false;
    std::string name;
    std::vector<LabelRecord> labels;
    std::unordered_map<std::string, std::size_t> firstLabel;  // the first record of each text
    std::int32_t labelsUsed = 0;
    std::vector<std::int32_t> lineStarts;  // offset of every line, found by the label scan
    long scannedEnd = 0;                   // where the label scan found the end of the file
    std::int32_t firstIndex = 0;
    std::int32_t lastIndex = -1;
    int ifLevel = 0;
    int whileLevel = 0;
  };

  Slot& slot() { return slots_[current_]; }
  const Slot& slot() const { return slots_[current_]; }
  long offset(const Slot& s) const { return s.bufferStart + static_cast<long>(s.bufferPos); }
  void seek(Slot& s, long offset);
  bool fill(Slot& s);
  // One line: bytes up to CR LF, which ends it and is dropped; false at the end of the file.
  bool readRawLine(Slot& s, std::string& text);
  // The file ended before the label scan's end: it is shorter now than its label index says.
  bool cutShort(const Slot& s) const { return s.atEnd && offset(s) < s.scannedEnd; }
  Code scanLabels(Slot& s);
  void appendLineIndex(std::int32_t offset);

  Host& host_;
  std::array<Slot, kSlots> slots_;
  int current_ = -1;
  std::string line_;
  std::array<std::int32_t, kMaxLevels + 1> ifStack_{};
  std::array<std::int32_t, kMaxLevels + 1> whileStack_{};

  std::uint64_t nextFileId_ = 1;
  bool lineIndexEnabled_ = false;
  std::unique_ptr<HostFile> indexFile_;
  std::string indexName_;
};

}  // namespace scrx16

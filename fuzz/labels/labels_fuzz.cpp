// Any bytes as a script file: opening it (the label scan, plain or encoded), reading every
// line, jumping to every label and back to lines by number stays in bounds and terminates.
// The script and the line-index file live in memory (a host of this target's own): writing a
// real file and resolving its DOS path for every input, and comparing every label with every
// other, kept the fuzzer below a hundred runs a second.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "scrx16/engine/host.h"
#include "scrx16/engine/script_file.h"

namespace {

// A file held in a string, read and written at a position.
class MemoryFile final : public scrx16::HostFile {
 public:
  explicit MemoryFile(std::string& bytes) : bytes_(bytes) {}
  long read(void* buffer, long size) override {
    if (size <= 0 || position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min(static_cast<std::size_t>(size), bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<long>(count);
  }
  long write(const void* buffer, long size) override {
    if (size <= 0) return 0;
    const auto* from = static_cast<const char*>(buffer);
    if (bytes_.size() < position_) bytes_.resize(position_);
    bytes_.replace(position_, std::min(bytes_.size() - position_, static_cast<std::size_t>(size)),
                   from, static_cast<std::size_t>(size));
    position_ += static_cast<std::size_t>(size);
    return size;
  }
  long seek(long offset, int origin) override {
    const long base = origin == 0   ? 0
                      : origin == 1 ? static_cast<long>(position_)
                      : origin == 2 ? static_cast<long>(bytes_.size())
                                    : -1;
    if (base < 0 || base + offset < 0) return -1;
    position_ = static_cast<std::size_t>(base + offset);
    return static_cast<long>(position_);
  }

 private:
  std::string& bytes_;
  std::size_t position_ = 0;
};

// The script as C:\FUZZ.SCR and the temporary line-index file; nothing else of a machine.
class MemoryHost final : public scrx16::Host {
 public:
  std::string script;
  std::string lineIndex;

  std::unique_ptr<scrx16::HostFile> openFile(std::string_view path, scrx16::FileAccess) override {
    if (path == "C:\\FUZZ.SCR") return std::make_unique<MemoryFile>(script);
    return nullptr;
  }
  std::unique_ptr<scrx16::HostFile> createFile(std::string_view) override {
    lineIndex.clear();
    return std::make_unique<MemoryFile>(lineIndex);
  }
  bool fileExists(std::string_view) override { return false; }
  bool deleteFile(std::string_view) override { return true; }
  std::string currentDirectory() override { return "C:"; }
  bool changeDirectory(std::string_view) override { return false; }
  void ensureDirectory(std::string_view) override {}
  std::string windowsDirectory() override { return "C:\\WINDOWS"; }
  std::string systemDirectory() override { return "C:\\WINDOWS\\SYSTEM"; }
  std::string programFile() override { return "C:\\SCRX16.EXE"; }
  std::optional<std::string> volumeLabel(char) override { return std::nullopt; }
  std::string tempFileName() override { return "C:\\INDEX.TMP"; }
  std::string environmentVariable(std::string_view) override { return {}; }
  int windowsVersion() override { return 310; }
  bool windowsNT() override { return false; }
  int screenWidth() override { return 640; }
  int screenHeight() override { return 480; }
  int profileInt(std::string_view, std::string_view, int fallback) override { return fallback; }
  void debugLog(std::string_view) override {}
  bool debugLogEnabled() override { return false; }
  void protectFromDebugLog(std::string_view) override {}
  int messageBox(std::string_view, std::string_view, unsigned) override { return 1; }
  void setWaitCursor(bool) override {}
  bool windowExists(std::string_view) override { return false; }
  void sendCommand(std::string_view, int) override {}
  void pumpMessages() override {}
  void waitForWindow(std::string_view, int) override {}
  void waitSeconds(int, bool) override {}
  int winExecWait(std::string_view, int, bool) override { return 0; }
  void exitWindows(int) override {}
  void messageBeep(int) override {}
  bool playWave(std::string_view, bool) override { return false; }
  void stopSound() override {}
  std::string formatDateTime(std::string_view) override { return {}; }
  std::string languageText(int) override { return {}; }
  void setLanguageIndex(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryHost host;
  host.script.assign(reinterpret_cast<const char*>(data), size);
  scrx16::ScriptFile scripts(host);
  scripts.setLineIndexEnabled(size % 2 == 1);
  const scrx16::Code code = scripts.OpenScript("C:\\FUZZ.SCR");
  if (scripts.current() != 0) return 0;
  if (code == scrx16::kOk && scripts.labels().size() * 9 > scrx16::ScriptFile::kLabelBlockSize)
    std::abort();
  std::int32_t lines = 0;
  while (scripts.ReadLine() == scrx16::kOk) {
    if (scripts.line().size() > 300) std::abort();
    ++lines;
  }
  const auto labels = scripts.labels();
  std::unordered_map<std::string, std::int32_t> first;  // a label defined twice leads to its first
  for (const auto& label : labels) first.emplace(label.text, label.lineNo);
  for (const auto& label : labels) {
    if (scripts.GotoLabel(label.text) != scrx16::kOk) std::abort();
    (void)scripts.ReadLine();
    if (scripts.lineNo() != first.at(label.text)) std::abort();
  }
  for (std::int32_t n : {-1, 0, 1, lines / 2, lines, lines + 3}) {
    scripts.GotoLine(n);
    (void)scripts.ListLine(n);
  }
  scripts.CloseAll();
  return 0;
}

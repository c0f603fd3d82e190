#pragma once
// The Host of a real run: the w16 file calls and environment of the machine root, the support
// library's debug log, waiting, program starts and language texts, the root's window registry
// and the windowing model's message boxes and wait cursor.

#include <string>

#include "scrx16/engine/host.h"

namespace scrx16 {

class SystemHost : public Host {
 public:
  std::unique_ptr<HostFile> openFile(std::string_view path, FileAccess access) override;
  std::unique_ptr<HostFile> createFile(std::string_view path) override;
  bool fileExists(std::string_view pattern) override;
  bool deleteFile(std::string_view path) override;
  std::string currentDirectory() override;
  bool changeDirectory(std::string_view path) override;
  void ensureDirectory(std::string_view path) override;
  std::string windowsDirectory() override;
  std::string systemDirectory() override;
  std::string programFile() override;
  std::optional<std::string> volumeLabel(char drive) override;
  std::string tempFileName() override;

  std::string environmentVariable(std::string_view name) override;
  int windowsVersion() override;
  bool windowsNT() override;
  int screenWidth() override;
  int screenHeight() override;
  int profileInt(std::string_view section, std::string_view key, int fallback) override;

  void debugLog(std::string_view text) override;
  bool debugLogEnabled() override;
  void protectFromDebugLog(std::string_view path) override;

  int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
  void setWaitCursor(bool on) override;
  bool windowExists(std::string_view title) override;
  void sendCommand(std::string_view title, int id) override;
  void pumpMessages() override;
  void waitForWindow(std::string_view title, int state) override;
  void waitSeconds(int seconds, bool pump) override;
  int winExecWait(std::string_view commandLine, int show, bool wait) override;
  void exitWindows(int mode) override;
  // Silent: the machine has no alert sounds.
  void messageBeep(int) override {}
  // The support library's wave sounds (transcript lines on this machine).
  bool playWave(std::string_view file, bool async) override;
  void stopSound() override;

  std::string formatDateTime(std::string_view format) override;
  std::string languageText(int baseId) override;
  void setLanguageIndex(int index) override;

 private:
  bool waitCursorOn_ = false;
  bool soundPlaying_ = false;  // an asynchronous sound was started and not stopped
};

}  // namespace scrx16

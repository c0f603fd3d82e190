#pragma once
// The Host of a real run: files by DOS path on the machine root, the support library's debug
// log, waiting, program starts and language texts, and the root's window registry. What the
// platform layer does not offer yet is stood in for here in the simplest honest way, marked
// "Interim" below; each is replaced by the platform call in one place when it lands.

#include <filesystem>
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
  // Interim: the root's fixed layout until the environment service lands.
  std::string windowsDirectory() override { return "C:\\WINDOWS"; }
  std::string systemDirectory() override { return "C:\\WINDOWS\\SYSTEM"; }
  std::string programFile() override;
  std::optional<std::string> volumeLabel(char drive) override;
  std::string tempFileName() override;

  std::string environmentVariable(std::string_view name) override;
  // Interim: Windows 3.10, not NT, a VGA screen, until the environment service lands.
  int windowsVersion() override { return 310; }
  bool windowsNT() override { return false; }
  int screenWidth() override { return 640; }
  int screenHeight() override { return 480; }
  int profileInt(std::string_view section, std::string_view key, int fallback) override;

  void debugLog(std::string_view text) override;

  int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
  void setWaitCursor(bool) override {}
  bool windowExists(std::string_view title) override;
  void sendCommand(std::string_view title, int id) override;
  void pumpMessages() override;
  void waitForWindow(std::string_view title, int state) override;
  void waitSeconds(int seconds, bool pump) override;
  int winExecWait(std::string_view commandLine, int show, bool wait) override;
  void exitWindows(int mode) override;
  // Interim: silent until the sound service lands.
  void messageBeep(int) override {}
  bool playWave(std::string_view file, bool async) override;
  void stopSound() override {}

  std::string formatDateTime(std::string_view format) override;
  std::string languageText(int baseId) override;
  void setLanguageIndex(int index) override;

 private:
  std::filesystem::path hostPath(std::string_view dosPath) const;
  int tempCounter_ = 0;
};

}  // namespace scrx16

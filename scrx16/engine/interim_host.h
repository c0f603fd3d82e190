#pragma once
// The Host of a real run, over the machine root: files by DOS path on the root's drives, the
// program's profile and debug log, and the windowing services. Parts of the platform that are
// still on their way are stood in for here in the simplest honest way (see each member); each
// is replaced by the platform call in one place when it lands.

#include <filesystem>
#include <string>

#include "scrx16/engine/host.h"

namespace scrx16 {

class InterimHost : public Host {
 public:
  InterimHost();

  std::unique_ptr<HostFile> openFile(std::string_view path, FileAccess access) override;
  std::unique_ptr<HostFile> createFile(std::string_view path) override;
  bool fileExists(std::string_view pattern) override;
  bool deleteFile(std::string_view path) override;
  std::string currentDirectory() override { return currentDirectory_; }
  bool changeDirectory(std::string_view path) override;
  void ensureDirectory(std::string_view path) override;
  std::string windowsDirectory() override { return "C:\\WINDOWS"; }
  std::string systemDirectory() override { return "C:\\WINDOWS\\SYSTEM"; }
  std::string programFile() override;
  std::optional<std::string> volumeLabel(char drive) override;
  std::string tempFileName() override;

  std::string environmentVariable(std::string_view name) override;
  int windowsVersion() override { return 310; }
  bool windowsNT() override { return false; }
  int screenWidth() override { return 640; }
  int screenHeight() override { return 480; }
  int profileInt(std::string_view section, std::string_view key, int fallback) override;

  void debugLog(std::string_view text) override;

  int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
  void setWaitCursor(bool) override {}
  bool windowExists(std::string_view) override { return false; }
  void sendCommand(std::string_view, int) override {}
  void pumpMessages() override {}
  void waitForWindow(std::string_view, int) override {}
  void waitSeconds(int seconds, bool pump) override;
  int winExecWait(std::string_view commandLine, int show, bool wait) override;
  void exitWindows(int mode) override;
  void messageBeep(int) override {}
  bool playWave(std::string_view file, bool async) override;
  void stopSound() override {}

  std::string formatDateTime(std::string_view format) override;
  std::string languageText(int baseId) override;
  void setLanguageIndex(int index) override { languageIndex_ = index; }

  // The host path a DOS path names (components matched without regard to case).
  std::filesystem::path hostPath(std::string_view dosPath) const;
  std::string profileString(std::string_view section, std::string_view key, std::string_view fallback);

 private:
  std::string currentDirectory_;
  int languageIndex_ = 0;
  int tempCounter_ = 0;
  bool debugChecked_ = false;
  bool debugOn_ = false;
  std::string debugPath_;
};

// Formats the broken-down time with the date-and-time pattern language of the setup programs.
struct CalendarTime {
  int year, month, day, hour, minute, second, weekday;
};
std::string FormatCalendarTime(std::string_view format, const CalendarTime& time);

}  // namespace scrx16

#pragma once
// What the interpreter needs of the machine it runs on: files by DOS path, directories, the
// environment, the debug log, message boxes and windows, waiting, starting programs, sound and
// the language texts. The engine reaches the platform only through this interface, so a test
// can stand in for any part of it and the platform side can change in one place.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace scrx16 {

// An open file. Reads and writes return the byte count (-1 on failure).
class HostFile {
 public:
  virtual ~HostFile() = default;
  virtual long read(void* buffer, long size) = 0;
  virtual long write(const void* buffer, long size) = 0;
  // origin 0 = from the start, 1 = from the current position, 2 = from the end; the new offset
  // or -1.
  virtual long seek(long offset, int origin) = 0;
  long tell() { return seek(0, 1); }
};

enum class FileAccess { Read, Write, ReadWrite };

inline constexpr int kWindowTitleMissing = 0;
inline constexpr int kWindowTitlePresent = 1;

class Host {
 public:
  virtual ~Host() = default;

  // Files and directories, by DOS path (relative paths start at the current directory).
  virtual std::unique_ptr<HostFile> openFile(std::string_view path, FileAccess access) = 0;
  // Creates the file or empties an existing one, open for reading and writing.
  virtual std::unique_ptr<HostFile> createFile(std::string_view path) = 0;
  virtual bool fileExists(std::string_view pattern) = 0;  // DOS wildcards allowed
  virtual bool deleteFile(std::string_view path) = 0;
  virtual std::string currentDirectory() = 0;  // "C:\WORK", without a final backslash
  // Makes the path the current drive and directory; false when it does not exist.
  virtual bool changeDirectory(std::string_view path) = 0;
  virtual void ensureDirectory(std::string_view path) = 0;         // creates missing levels
  virtual std::string windowsDirectory() = 0;                      // "C:\WINDOWS"
  virtual std::string systemDirectory() = 0;                       // "C:\WINDOWS\SYSTEM"
  virtual std::string programFile() = 0;                           // DOS path of the interpreter
  virtual std::optional<std::string> volumeLabel(char drive) = 0;  // dots removed
  virtual std::string tempFileName() = 0;

  // Environment.
  virtual std::string environmentVariable(std::string_view name) = 0;
  virtual int windowsVersion() = 0;  // major * 100 + minor
  virtual bool windowsNT() = 0;
  virtual int screenWidth() = 0;
  virtual int screenHeight() = 0;
  virtual int profileInt(std::string_view section, std::string_view key, int fallback) = 0;

  // The debug log of the setup programs (nothing when it is switched off).
  virtual void debugLog(std::string_view text) = 0;
  // Whether debugLog writes anything: trace texts are built only when it does.
  virtual bool debugLogEnabled() { return true; }
  // A script about to run: the debug log is never written into it.
  virtual void protectFromDebugLog(std::string_view path) = 0;

  // User interface. The message box returns the Windows button id.
  virtual int messageBox(std::string_view text, std::string_view caption, unsigned style) = 0;
  virtual void setWaitCursor(bool on) = 0;
  virtual bool windowExists(std::string_view title) = 0;
  virtual void sendCommand(std::string_view title, int id) = 0;  // WM_COMMAND to a top window
  virtual void pumpMessages() = 0;
  // Processes messages until a top-level window with the title is present (or missing).
  virtual void waitForWindow(std::string_view title, int state) = 0;
  virtual void waitSeconds(int seconds, bool pump) = 0;
  // Starts a program; waits for its end when asked. Returns the WinExec result.
  virtual int winExecWait(std::string_view commandLine, int show, bool wait) = 0;
  virtual void exitWindows(int mode) = 0;
  virtual void messageBeep(int type) = 0;
  virtual bool playWave(std::string_view file, bool async) = 0;
  virtual void stopSound() = 0;

  // Texts.
  virtual std::string formatDateTime(std::string_view format) = 0;  // the current local time
  virtual std::string languageText(int baseId) = 0;
  virtual void setLanguageIndex(int index) = 0;
};

}  // namespace scrx16

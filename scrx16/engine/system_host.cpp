#include "scrx16/engine/system_host.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "scrx16/engine/ansi_text.h"
#include "setupsupport/date_time.h"
#include "setupsupport/debug_log.h"
#include "setupsupport/language.h"
#include "setupsupport/local_time.h"
#include "setupsupport/process_wait.h"
#include "setupsupport/profile_access.h"
#include "setupsupport/ui_bridge.h"
#include "w16/core/dos_path.h"
#include "w16/core/process.h"
#include "w16/core/window_registry.h"

namespace scrx16 {
namespace fs = std::filesystem;
namespace {

// Interim: files through the C library on the resolved host path, until the platform's file
// calls land.
class StdFile final : public HostFile {
 public:
  explicit StdFile(std::FILE* file) : file_(file) {}
  ~StdFile() override { std::fclose(file_); }
  long read(void* buffer, long size) override {
    std::fflush(file_);
    return size <= 0 ? 0 : static_cast<long>(std::fread(buffer, 1, static_cast<std::size_t>(size), file_));
  }
  long write(const void* buffer, long size) override {
    std::fflush(file_);
    return size <= 0 ? 0 : static_cast<long>(std::fwrite(buffer, 1, static_cast<std::size_t>(size), file_));
  }
  long seek(long offset, int origin) override {
    if (origin < 0 || origin > 2) return -1;
    const int whence = origin == 0 ? SEEK_SET : (origin == 1 ? SEEK_CUR : SEEK_END);
    if (std::fseek(file_, offset, whence) != 0) return -1;
    return std::ftell(file_);
  }

 private:
  std::FILE* file_;
};

std::unique_ptr<HostFile> openStd(const fs::path& path, const char* mode) {
  std::error_code error;
  if (path.empty() || fs::is_directory(path, error)) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (!file) return nullptr;
  return std::make_unique<StdFile>(file);
}

bool dosMatch(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (std::size_t i = 0; i <= name.size(); ++i)
      if (dosMatch(pattern.substr(1), name.substr(i))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != '?' && ansiUpper(pattern[0]) != ansiUpper(name[0])) return false;
  return dosMatch(pattern.substr(1), name.substr(1));
}

}  // namespace

fs::path SystemHost::hostPath(std::string_view dosPath) const {
  auto resolved = w16::resolveDosPath(dosPath);
  return resolved ? *resolved : fs::path();
}

std::unique_ptr<HostFile> SystemHost::openFile(std::string_view path, FileAccess access) {
  return openStd(hostPath(path), access == FileAccess::Read ? "rb" : "r+b");
}

std::unique_ptr<HostFile> SystemHost::createFile(std::string_view path) {
  return openStd(hostPath(path), "w+b");
}

bool SystemHost::fileExists(std::string_view pattern) {
  const std::string text(pattern);
  const std::size_t cut = text.find_last_of("\\:");
  const std::string name = cut == std::string::npos ? text : text.substr(cut + 1);
  std::error_code error;
  if (name.find_first_of("*?") == std::string::npos) {
    const fs::path path = hostPath(text);
    return !path.empty() && fs::exists(path, error);
  }
  const std::string directory = cut == std::string::npos ? std::string(".") : text.substr(0, cut + 1);
  const fs::path folder = hostPath(directory);
  if (folder.empty()) return false;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && dosMatch(name, entry.path().filename().string())) return true;
  return false;
}

bool SystemHost::deleteFile(std::string_view path) {
  std::error_code error;
  const fs::path host = hostPath(path);
  return !host.empty() && fs::remove(host, error);
}

std::string SystemHost::currentDirectory() { return w16::currentDirectory(); }

bool SystemHost::changeDirectory(std::string_view path) {
  std::string text = ansiUpper(path);
  if (text.size() > 3 && text.back() == '\\') text.pop_back();
  const bool bareDrive = text.size() == 2 && text[1] == ':';
  if (!bareDrive && !w16::setCurrentDirectory(text).ok()) return false;
  if (text.size() >= 2 && text[1] == ':') return w16::setCurrentDrive(text[0]).ok();
  return true;
}

void SystemHost::ensureDirectory(std::string_view path) {
  std::error_code error;
  const fs::path host = hostPath(path);
  if (!host.empty()) fs::create_directories(host, error);
}

std::string SystemHost::programFile() {
  std::error_code error;
  return w16::toDosPath(fs::read_symlink("/proc/self/exe", error));
}

std::optional<std::string> SystemHost::volumeLabel(char drive) {
  const std::string root = (drive ? std::string(1, drive) + ":" : currentDirectory().substr(0, 2)) + "\\";
  const fs::path folder = hostPath(root);
  if (folder.empty()) return std::nullopt;
  std::ifstream in(folder / ".windows-label");
  std::string label;
  if (!in || !std::getline(in, label)) return std::nullopt;
  std::string withoutDots;
  for (char c : label)
    if (c != '.' && c != '\r' && c != '\n') withoutDots.push_back(c);
  return withoutDots;
}

std::string SystemHost::tempFileName() {
  const std::string directory =
      setupsupport::ReadProgramProfileString("Install", "TempPath", windowsDirectory());
  for (;;) {
    char name[32];
    std::snprintf(name, sizeof name, "\\%08d.TMP", ++tempCounter_);
    const std::string candidate = directory + name;
    if (!fileExists(candidate)) return candidate;
  }
}

std::string SystemHost::environmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? value : "";
}

int SystemHost::profileInt(std::string_view section, std::string_view key, int fallback) {
  return setupsupport::ReadProgramProfileInt(section, key, fallback);
}

void SystemHost::debugLog(std::string_view text) { setupsupport::DebugLog(text); }

int SystemHost::messageBox(std::string_view text, std::string_view caption, unsigned style) {
  return setupsupport::ui::messageBox(text, caption, style);
}

bool SystemHost::windowExists(std::string_view title) {
  return static_cast<bool>(w16::FindWindow(nullptr, title));
}

void SystemHost::sendCommand(std::string_view title, int id) {
  if (const w16::WindowRef window = w16::FindWindow(nullptr, title))
    w16::SendMessage(window, w16::WM_COMMAND, static_cast<std::uint32_t>(id), 0);
}

void SystemHost::pumpMessages() { setupsupport::PumpMessages(); }

void SystemHost::waitForWindow(std::string_view title, int state) {
  setupsupport::WaitForWindow(title, state == kWindowTitlePresent);
}

void SystemHost::waitSeconds(int seconds, bool pump) { setupsupport::WaitSeconds(seconds, pump); }

int SystemHost::winExecWait(std::string_view commandLine, int show, bool wait) {
  return static_cast<int>(setupsupport::WinExecWait(commandLine, show, wait));
}

void SystemHost::exitWindows(int mode) {
  w16::ExitWindows(mode == 0 ? w16::ExitRequest::RestartWindows : w16::ExitRequest::RestartComputer);
}

bool SystemHost::playWave(std::string_view file, bool) {
  std::string wave(file);
  const std::size_t dot = wave.find_last_of('.');
  const std::size_t slash = wave.find_last_of("\\:");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) wave.resize(dot);
  return fileExists(wave + ".WAV");
}

std::string SystemHost::formatDateTime(std::string_view format) {
  return setupsupport::FormatDateTime(format, setupsupport::CurrentTime());
}

std::string SystemHost::languageText(int baseId) { return setupsupport::LanguageText(baseId); }

void SystemHost::setLanguageIndex(int index) { setupsupport::SetLanguage(index); }

}  // namespace scrx16

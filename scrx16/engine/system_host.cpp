/*
 * Carries out the interpreter's requests to the system by forwarding them to the setupsupport and
 * w16 calls, adapting arguments and results on the way: file handles become owned objects or null,
 * zero status codes become true, and ANSI message texts become UTF-8. Files opened or created here
 * are handed to the caller, who closes them by destroying the object. Two flags carry state from
 * one call to the next, one for the wait cursor and one for a sound that may still be playing.
 */
#include "scrx16/engine/system_host.h"

#include <system_error>

#include "setupsupport/date_time.h"
#include "setupsupport/debug_log.h"
#include "setupsupport/files.h"
#include "setupsupport/language.h"
#include "setupsupport/local_time.h"
#include "setupsupport/process_wait.h"
#include "setupsupport/profile_access.h"
#include "setupsupport/sound.h"
#include "w16/core/dos_path.h"
#include "w16/core/environment.h"
#include "w16/core/files.h"
#include "w16/core/process.h"
#include "w16/core/window_registry.h"
#include "w16/ui/message_box.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/text_encoding.h"
#include "w16/ui/ui.h"

namespace scrx16 {
namespace {

// A file of the w16 file calls.
class DosFile final : public HostFile {
 public:
  // Takes ownership of an open handle, which the destructor closes. `wrap` filters out HFILE_ERROR
  // first, so a failed open never gets this far.
  explicit DosFile(w16::HFILE file) : file_(file) {}
  ~DosFile() override { w16::_lclose(file_); }
  long read(void* buffer, long size) override {
    // A negative size cast to std::size_t would become a huge count, so it ends here as 0 bytes
    // read.
    return size <= 0 ? 0 : w16::_lread(file_, buffer, static_cast<std::size_t>(size));
  }
  long write(const void* buffer, long size) override {
    return size <= 0 ? 0 : w16::_lwrite(file_, buffer, static_cast<std::size_t>(size));
  }
  long seek(long offset, int origin) override {
    // SETFILEPOS( passes the script's origin on unchecked; an origin of 3 gives -1 here, which its
    // handler reports as kErrInvalidParameters.
    if (origin < 0 || origin > 2) return -1;
    return w16::_llseek(file_, offset, origin);
  }

 private:
  w16::HFILE file_;
};

std::unique_ptr<HostFile> wrap(w16::HFILE file) {
  // Null is how callers learn of a failure: OPEN( falls back to `createFile` on it in the
  // read-write and append modes, and sets ERROR to 1 if that fails too.
  if (file == w16::HFILE_ERROR) return nullptr;
  return std::make_unique<DosFile>(file);
}

}  // namespace

std::unique_ptr<HostFile> SystemHost::openFile(std::string_view path, FileAccess access) {
  const int mode = access == FileAccess::Read    ? w16::OF_READ
                   : access == FileAccess::Write ? w16::OF_WRITE
                                                 : w16::OF_READWRITE;
  return wrap(w16::_lopen(path, mode | w16::OF_SHARE_DENY_NONE));
}

std::unique_ptr<HostFile> SystemHost::createFile(std::string_view path) {
  // Creating empties a file that already exists, so callers that want to keep its contents must
  // try `openFile` first. Attribute 0 makes a normal file.
  return wrap(w16::_lcreat(path, 0));
}

bool SystemHost::fileExists(std::string_view pattern) { return setupsupport::FileExists(pattern); }

bool SystemHost::deleteFile(std::string_view path) { return w16::_unlink(path) == 0; }

std::string SystemHost::currentDirectory() { return setupsupport::GetCurrentDir(); }

bool SystemHost::changeDirectory(std::string_view path) {
  return setupsupport::ChangeDirectory(path) == 0;
}

void SystemHost::ensureDirectory(std::string_view path) {
  (void)setupsupport::ProbeDirectory(path);
}

std::string SystemHost::windowsDirectory() { return w16::GetWindowsDirectory(); }
std::string SystemHost::systemDirectory() { return w16::GetSystemDirectory(); }
std::string SystemHost::programFile() { return w16::GetModuleFileName(); }

int SystemHost::windowsVersion() {
  const std::uint32_t version = w16::GetVersion();
  // The major version is in the low byte and the minor in the next: 0x0A03 gives 3 * 100 + 10 =
  // 310.
  return static_cast<int>(version & 0xFF) * 100 + static_cast<int>((version >> 8) & 0xFF);
}
bool SystemHost::windowsNT() { return (w16::GetWinFlags() & w16::WF_WINNT) != 0; }
int SystemHost::screenWidth() { return w16::screenSize().width; }
int SystemHost::screenHeight() { return w16::screenSize().height; }

std::optional<std::string> SystemHost::volumeLabel(char drive) {
  // CHECKLABEL( passes '\0' for an empty drive text; it must become an empty string, not a string
  // holding one NUL character.
  return setupsupport::VolumeLabel(drive ? std::string(1, drive) : std::string());
}

std::string SystemHost::tempFileName() { return setupsupport::TempFileName(); }

std::string SystemHost::environmentVariable(std::string_view name) {
  // A variable that is not set reads the same as one set to an empty text.
  return w16::getEnvironmentVariable(name).value_or("");
}

int SystemHost::profileInt(std::string_view section, std::string_view key, int fallback) {
  return setupsupport::ReadProgramProfileInt(section, key, fallback);
}

void SystemHost::debugLog(std::string_view text) { setupsupport::DebugLog(text); }

bool SystemHost::debugLogEnabled() { return setupsupport::DebugLogEnabled(); }

void SystemHost::protectFromDebugLog(std::string_view path) {
  setupsupport::ProtectFromDebugLog(path);
}

// The script's texts are ANSI; the model's are UTF-8.
int SystemHost::messageBox(std::string_view text, std::string_view caption, unsigned style) {
  return w16::messageBox(w16::ansiToUtf8(text), w16::ansiToUtf8(caption), style,
                         w16::ui::mainWindow());
}

void SystemHost::setWaitCursor(bool on) {
  // Handlers ask for the cursor state they want without knowing the present one. Passing on only
  // real changes keeps the begin and end calls paired.
  if (on == waitCursorOn_) return;
  waitCursorOn_ = on;
  if (on)
    w16::beginWaitCursor();
  else
    w16::endWaitCursor();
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
  // Any mode but 0, negative ones included, restarts the computer.
  w16::ExitWindows(mode == 0 ? w16::ExitRequest::RestartWindows
                             : w16::ExitRequest::RestartComputer);
}

bool SystemHost::playWave(std::string_view file, bool async) {
  // A synchronous sound ends before the call returns; either way it replaces the one playing.
  if (!setupsupport::PlayWave(file, async)) return false;
  // Stays true only for a sound that can outlast this call. A failed start has already returned
  // and leaves the flag as it was.
  soundPlaying_ = async;
  return true;
}

void SystemHost::stopSound() {
  if (!soundPlaying_) return;
  setupsupport::StopSound();
  soundPlaying_ = false;
}

std::string SystemHost::formatDateTime(std::string_view format) {
  return setupsupport::FormatDateTime(format, setupsupport::CurrentTime());
}

std::string SystemHost::languageText(int baseId) { return setupsupport::LanguageText(baseId); }

void SystemHost::setLanguageIndex(int index) { setupsupport::SetLanguage(index); }

}  // namespace scrx16

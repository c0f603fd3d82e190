/*
 * Checks the profile entry of an application, runs its interpreter on its script and tidies up by
 * the outcome. The profile is the only channel back from the script: "Continue" is deleted before
 * the start and read after the wait. Each check returns at once with its message and the text to
 * fill in, so nothing runs until all have passed.
 */
#include "unsetup/deinstaller.h"

#include <utility>

#include "resources/unsetup/unsetup_resources.h"
#include "setupsupport/files.h"
#include "setupsupport/process_wait.h"
#include "unsetup/short_script_name.h"
#include "w16/core/files.h"
#include "w16/core/process.h"
#include "w16/core/profile.h"

namespace unsetup {

namespace {

// Profile values are read into buffers of 130 characters.
constexpr std::size_t kValueSize = 130;
constexpr int kEntryVersion = 1;

}  // namespace

Deinstaller::Deinstaller(std::string profile) : profile_(std::move(profile)) {}

std::string Deinstaller::read(const std::string& application, const char* key) const {
  return w16::GetPrivateProfileString(application, key, "", kValueSize, profile_);
}

std::variant<DeinstallResult, DeinstallFailure> Deinstaller::Remove(
    const std::string& application) {
  namespace id = resources;
  // A missing entry or key reads as 0 and so counts as not installed.
  const int version = w16::GetPrivateProfileInt(application, "Version", 0, profile_);
  if (version == 0) return DeinstallFailure{id::kNotInstalled, application};
  if (version != kEntryVersion) return DeinstallFailure{id::kUnknownVersion, application};

  // Shortened before the check, so that the test, the command line and the later delete all use
  // one name.
  const std::string script = ShortScriptPath(read(application, "DeInstallScript"));
  if (script.empty()) return DeinstallFailure{id::kNoScriptEntry, application};
  if (!setupsupport::FileExists(script)) return DeinstallFailure{id::kScriptMissing, script};
  const std::string interpreter = read(application, "Cmd");
  if (interpreter.empty()) return DeinstallFailure{id::kNoInterpreterEntry, application};
  if (!setupsupport::FileExists(interpreter))
    return DeinstallFailure{id::kInterpreterMissing, interpreter};

  // "Continue" is the script's word that the removal went through; an old one must not count.
  w16::WritePrivateProfileString(application, "Continue", nullptr, profile_);
  const std::string commandLine = interpreter + " " + script;
  const unsigned started = w16::WinExec(commandLine, w16::SW_SHOW);
  // WinExec reports an error as a number below 32; the message shows it as its second text.
  if (started < 32)
    return DeinstallFailure{id::kInterpreterNotStarted, commandLine, std::to_string(started)};
  setupsupport::WaitForInstance(started);

  if (w16::GetPrivateProfileInt(application, "Continue", 0, profile_) != 0) {
    w16::_unlink(script);
    // A null key deletes the whole section, not a single value.
    w16::WritePrivateProfileString(application, nullptr, nullptr, profile_);
    return DeinstallResult::Removed;
  }
  // Only this key goes; the rest is needed for another attempt.
  w16::WritePrivateProfileString(application, "Continue", nullptr, profile_);
  return DeinstallResult::Incomplete;
}

}  // namespace unsetup

#pragma once
// The removal of one application: its entry in UNSETUP.INI names the de-install script and the
// interpreter; both must be there. The interpreter runs the script while UNSETUP waits; when the
// script has set "Continue", the script and the entry go, otherwise the entry stays for another
// attempt.

#include <optional>
#include <string>
#include <variant>

namespace unsetup {

// UNSETUP.INI in the Windows directory: written by the installations, read and tidied here.
inline constexpr const char* kUnsetupProfile = "UNSETUP.INI";

// A check that failed: the message and its fill-ins. Nothing of the entry was changed.
struct DeinstallFailure {
  unsigned message = 0;
  std::string first;
  std::optional<std::string> second;
};

enum class DeinstallResult {
  Removed,     // the script set "Continue": script and entry deleted
  Incomplete,  // the script ended without it: the entry stays
};

class Deinstaller {
 public:
  explicit Deinstaller(std::string profile = kUnsetupProfile);

  // The checks, the run of the interpreter and the clean-up for `application`; a failed check
  // (or an interpreter that does not start) is returned for the caller to show.
  std::variant<DeinstallResult, DeinstallFailure> Remove(const std::string& application);

 private:
  std::string read(const std::string& application, const char* key) const;

  std::string profile_;
};

}  // namespace unsetup

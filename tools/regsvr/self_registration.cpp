/*
 * Records that a module file is registered, or no longer is, without running any of the module's
 * code. parseCommandLine turns the words into a Request, carryOut checks the named file and edits
 * the record in the profile, and message and exitStatus translate the resulting Outcome for the
 * user and the calling process. The profile itself is the only memory between runs. installOnRoot
 * is a separate path that edits the machine settings instead.
 */
#include "tools/regsvr/self_registration.h"

#include <cstdint>

#include "w16/core/ansi_text.h"
#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/host_file.h"
#include "w16/core/profile.h"
#include "w16/core/profile_document.h"
#include "w16/core/root.h"

namespace regsvr {

namespace {

constexpr const char* kRecord = "REGSVR.INI";
constexpr const char* kSection = "Registered";

// "MZ", and at the offset its header names, "NE" or "PE\0\0".
bool isWindowsModule(const std::filesystem::path& host) {
  auto file = w16::HostFile::open(host);
  if (!file) return false;
  // 0x40 bytes reach just past the four-byte offset stored at 0x3C, so a shorter file cannot name
  // its second signature and is refused.
  std::uint8_t header[0x40] = {};
  const auto read = file->readAt(0, header);
  if (!read || *read != sizeof header || header[0] != 'M' || header[1] != 'Z') return false;
  // The offset is little-endian: bytes 80 00 00 00 give 0x80. The top byte is widened to unsigned
  // before the shift, because a set high bit would not fit a signed int.
  const std::uint32_t next = header[0x3C] | header[0x3D] << 8 | header[0x3E] << 16 |
                             static_cast<std::uint32_t>(header[0x3F]) << 24;
  std::uint8_t signature[4] = {};
  const auto got = file->readAt(next, signature);
  if (!got || *got != sizeof signature) return false;
  return (signature[0] == 'N' && signature[1] == 'E') ||
         (signature[0] == 'P' && signature[1] == 'E' && signature[2] == 0 && signature[3] == 0);
}

}  // namespace

w16::Result<Request> parseCommandLine(std::span<const std::string_view> arguments) {
  Request request;
  for (const std::string_view word : arguments) {
    if (word.empty()) continue;  // two blanks in a row
    // Only two-character words can be options, so a longer word that starts with a slash is still
    // taken as the file.
    if (word.size() == 2 && (word[0] == '/' || word[0] == '-')) {
      const char option = w16::asciiUpper(word[1]);
      if (option == 'U') {
        request.unregister = true;
        continue;
      }
      if (option == 'S') {
        request.silent = true;
        continue;
      }
    }
    if (!request.file.empty()) return w16::Error{"one file at a time: REGSVR [/u] [/s] file"};
    request.file = std::string(word);
  }
  if (request.file.empty()) return w16::Error{"REGSVR [/u] [/s] file"};
  return request;
}

Outcome carryOut(const Request& request) {
  const auto full = w16::fullDosPath(request.file);
  const auto host = w16::resolveDosPath(request.file);
  // With an error code is_regular_file does not throw; a failed lookup simply counts as not found.
  std::error_code error;
  if (!full || !host || !std::filesystem::is_regular_file(*host, error)) return Outcome::NotFound;
  if (!isWindowsModule(*host)) return Outcome::NotAModule;
  // The key is the full path in capitals, so that C:\Kvtx\a.ocx and c:\kvtx\A.OCX share one entry.
  const std::string key = w16::asciiUpper(*full);
  if (request.unregister) {
    // A registered module has the value "1"; an absent key reads as the empty default, which tells
    // the two apart.
    if (w16::GetPrivateProfileString(kSection, key, "", 8, kRecord).empty())
      return Outcome::NotRegistered;
    (void)w16::WritePrivateProfileString(kSection, key, nullptr, kRecord);
    return Outcome::Unregistered;
  }
  (void)w16::WritePrivateProfileString(kSection, key, "1", kRecord);
  return Outcome::Registered;
}

std::string message(Outcome outcome, std::string_view file) {
  const std::string name(file);
  switch (outcome) {
    case Outcome::Registered:
      return name + " is registered.";
    case Outcome::Unregistered:
      return name + " is no longer registered.";
    case Outcome::NotFound:
      return "Cannot find the file " + name + ".";
    case Outcome::NotAModule:
      return name + " is not a module that can register itself.";
    case Outcome::NotRegistered:
      // Leaves the switch for the last return. Without a default label the compiler can warn when
      // an Outcome is added but not handled here.
      break;
  }
  return name + " was not registered.";
}

int exitStatus(Outcome outcome) {
  switch (outcome) {
    case Outcome::Registered:
    case Outcome::Unregistered:
      return 0;
    case Outcome::NotFound:
      // Status 1 is not used here, because main returns it for a command line that does not parse.
      return 2;
    case Outcome::NotAModule:
      return 3;
    case Outcome::NotRegistered:
      break;
  }
  return 4;
}

w16::Status installOnRoot(const std::filesystem::path& self) {
  if (auto root = w16::ensureRoot(); !root) return w16::Error{root.error()};
  const auto bytes = w16::readWholeFile(w16::machineSettingsPath());
  w16::ProfileDocument settings = w16::ProfileDocument::parse(bytes ? *bytes : std::string());
  // Stored as an absolute path, since a relative one would depend on the directory of whoever
  // reads the setting later.
  settings.setValue("Programs", "REGSVR.EXE", std::filesystem::absolute(self).string());
  return w16::replaceFileContents(w16::machineSettingsPath(), settings.serialize());
}

}  // namespace regsvr

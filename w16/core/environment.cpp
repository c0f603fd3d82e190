/*
 * Answers a program's questions about its machine by layering sources: what this process has set
 * in memory, then the machine settings file, then the host or a built-in default. The settings
 * file is read and parsed anew for every lookup, so an edit shows at the next call. The process
 * layer is one shared object behind a mutex, which is held only while that object is touched and
 * never during file reading. The module name derived from the running program's path in turn
 * selects the program's profile and its own runtime settings.
 */
#include "w16/core/environment.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

#include "w16/core/ansi_text.h"
#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/profile_document.h"
#include "w16/core/root.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWindowsDirectory = "C:\\WINDOWS";
constexpr const char* kSystemDirectory = "C:\\WINDOWS\\SYSTEM";
constexpr const char* kDefaultPath = "C:\\WINDOWS;C:\\WINDOWS\\SYSTEM";

// A file that cannot be read is parsed as empty text, so lookups then run into their callers'
// fallbacks instead of failing.
ProfileDocument machineSettings() {
  auto bytes = readWholeFile(machineSettingsPath());
  return ProfileDocument::parse(bytes ? std::string_view(*bytes) : std::string_view());
}

// The leading decimal digits of a machine setting (cut to INT_MAX), else the fallback.
int settingNumber(std::string_view key, int fallback) {
  const std::string text = machineSetting(key, "");
  // Missing and empty settings look alike here, and a sign or a leading blank also gives the
  // fallback: "-5" does, while "800x600" yields 800.
  if (text.empty() || text.front() < '0' || text.front() > '9') return fallback;
  long long number = 0;
  // Stopping at INT_MAX before the next multiplication keeps the number far inside long long,
  // however many digits the setting has.
  for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && number < INT_MAX;
       ++i)
    number = number * 10 + (text[i] - '0');
  return static_cast<int>(std::min<long long>(number, INT_MAX));
}

// "3.10" -> {3, 10}; the part after the dot counts as hundredths, so "3.1" is 3.10 too.
std::pair<int, int> versionPair(std::string_view text, std::pair<int, int> fallback) {
  // A bad part discards the whole text, so a stated major is never paired with a fallback minor.
  // "3.11" gives {3, 11} and "4" gives {4, 0}, but "4." fails because its fraction is empty.
  const std::size_t dot = text.find('.');
  auto digits = [](std::string_view part, int& out) {
    // Three digits at most keep the sum below 1000, so it cannot overflow.
    if (part.empty() || part.size() > 3) return false;
    out = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    return true;
  };
  int major = 0, minor = 0;
  // The major must fit the single byte GetVersion gives it. Without a dot, substr takes the whole
  // text.
  if (!digits(text.substr(0, dot), major) || major > 255) return fallback;
  if (dot != std::string_view::npos) {
    std::string_view fraction = text.substr(dot + 1);
    if (fraction.size() > 2 || !digits(fraction, minor)) return fallback;
    if (fraction.size() == 1) minor *= 10;
  }
  return {major, minor};
}

struct ProcessEnvironment {
  std::mutex mutex;
  // An entry holding nullopt records a removal. It has to stay in the map, since erasing it would
  // let the settings file or the host supply the variable again.
  std::map<std::string, std::optional<std::string>> variables;  // upper-cased names
  std::optional<std::string> moduleFileName;
};

// Built on first use, so it also works when called while other static objects are being
// initialised.
ProcessEnvironment& process() {
  static ProcessEnvironment environment;
  return environment;
}

}  // namespace

std::string GetWindowsDirectory() { return kWindowsDirectory; }
std::string GetSystemDirectory() { return kSystemDirectory; }

std::string machineSetting(std::string_view key, std::string_view fallback) {
  if (auto value = machineSettings().value("Machine", key)) return std::move(*value);
  return std::string(fallback);
}

std::uint32_t GetVersion() {
  const auto [major, minor] = versionPair(machineSetting("WindowsVersion", "3.10"), {3, 10});
  const auto [dosMajor, dosMinor] = versionPair(machineSetting("DosVersion", "5.00"), {5, 0});
  // Majors are at most 255 and minors at most 99, so no part spills into its neighbour. The
  // defaults 3.10 and 5.00 combine to 0x05000A03.
  const std::uint32_t windows =
      static_cast<std::uint32_t>(major) | static_cast<std::uint32_t>(minor) << 8;
  const std::uint32_t dos =
      static_cast<std::uint32_t>(dosMajor) << 8 | static_cast<std::uint32_t>(dosMinor);
  return dos << 16 | windows;
}

std::uint32_t GetWinFlags() {
  std::uint32_t flags = WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87 | WF_PAGING;
  if (settingNumber("NT", 0) != 0) flags |= WF_WINNT;
  return flags;
}

namespace {
std::optional<ScreenSize>& displayScreenSize() {
  static std::optional<ScreenSize> size;
  return size;
}
}  // namespace

ScreenSize screenSize() {
  if (displayScreenSize()) return *displayScreenSize();
  return ScreenSize{settingNumber("ScreenWidth", 1024), settingNumber("ScreenHeight", 768)};
}

void setDisplayScreenSize(ScreenSize size) {
  // A size that is not positive is ignored, which leaves the earlier display size, or the settings
  // file, in force.
  if (size.width > 0 && size.height > 0) displayScreenSize() = size;
}

int machineCountry() { return settingNumber("Country", 44); }

std::optional<std::uint64_t> statedFreeSpace(char drive) {
  const auto value = machineSettings().value("FreeSpace", std::string(1, asciiUpper(drive)));
  // Nineteen digits stay below 2^64, so the sum cannot wrap. Unlike settingNumber, one stray
  // character rejects the whole value.
  if (!value || value->empty() || value->size() > 19) return std::nullopt;
  std::uint64_t bytes = 0;
  for (char c : *value) {
    if (c < '0' || c > '9') return std::nullopt;
    bytes = bytes * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return bytes;
}

std::optional<std::string> getEnvironmentVariable(std::string_view name) {
  const std::string upper = asciiUpper(name);
  {
    ProcessEnvironment& environment = process();
    std::lock_guard lock(environment.mutex);
    // A hit ends the search even when it holds nullopt; that is how a removed variable stays
    // removed.
    if (const auto it = environment.variables.find(upper); it != environment.variables.end())
      return it->second;
  }
  if (auto value = machineSettings().value("Environment", upper)) return value;
  if (upper == "PATH") return std::string(kDefaultPath);
  // Host names are case-sensitive, so "Temp" is tried as given and then as "TEMP".
  for (const std::string& candidate : {std::string(name), upper})
    if (const char* value = std::getenv(candidate.c_str())) return std::string(value);
  return std::nullopt;
}

void setEnvironmentVariable(std::string_view name, std::optional<std::string_view> value) {
  ProcessEnvironment& environment = process();
  std::lock_guard lock(environment.mutex);
  environment.variables[asciiUpper(name)] =
      value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
}

std::optional<std::string> runtimeSetting(std::string_view name) {
  // Reads the host's environment directly, so values from setEnvironmentVariable have no effect
  // here.
  const std::string own = std::string(name) + "_" + moduleName();
  for (const std::string& candidate : {own, std::string(name)})
    if (const char* value = std::getenv(candidate.c_str())) return std::string(value);
  return std::nullopt;
}

std::string GetModuleFileName() {
  {
    ProcessEnvironment& environment = process();
    std::lock_guard lock(environment.mutex);
    if (environment.moduleFileName) return *environment.moduleFileName;
  }
  if (const char* module = std::getenv("W16_MODULE"); module != nullptr && *module != '\0')
    return module;
  // The program as it was started (a link keeps its place), else the executable itself.
  if (auto bytes = readWholeFile("/proc/self/cmdline")) {
    // Arguments in cmdline are separated by zero bytes, so this is argv[0]. Without a slash it
    // names no folder, and the executable link is used instead.
    const std::string first = bytes->substr(0, bytes->find('\0'));
    if (first.find('/') != std::string::npos) return toDosPath(first);
  }
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : toDosPath(executable);
}

void setModuleFileName(std::string dosPath) {
  ProcessEnvironment& environment = process();
  std::lock_guard lock(environment.mutex);
  environment.moduleFileName = std::move(dosPath);
}

std::string moduleNameOf(std::string_view programName) {
  // The folder part goes first, so a dot in a folder name is not taken for an extension:
  // "C:\APP.1\SETUP" gives "SETUP". Only the last extension is cut, so "A.B.C" gives "A.B".
  std::string_view name = programName;
  if (const std::size_t slash = name.find_last_of("\\/:"); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
    name = name.substr(0, dot);
  return asciiUpper(name);
}

std::string moduleName() { return moduleNameOf(GetModuleFileName()); }

std::string programProfileName() {
  return std::string(kWindowsDirectory) + "\\" + moduleName() + ".INI";
}

}  // namespace w16

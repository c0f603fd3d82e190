#include "w16/core/dos_path.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <optional>
#include <system_error>

#include "w16/core/ansi_text.h"
#include "w16/core/root.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

constexpr bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool hasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

// The per-process DOS state: the current drive and the current directory of every drive.
struct DosState {
  bool initialised = false;
  char drive = 'C';
  // Indexed by drive letter, so C: is 2; an empty list is the drive's root.
  std::array<std::vector<std::string>, 26> directories;
};

std::mutex stateMutex;
DosState dosState;

std::vector<std::string> splitBackslashes(std::string_view text) {
  return splitText(text, '\\', true);
}

// Called with stateMutex held.
void initialise(DosState& state) {
  if (state.initialised) return;
  // Set before the lookup, so a working directory that lies on no drive is not tried again: the
  // drive then stays C: with empty directories.
  state.initialised = true;
  std::error_code error;
  const std::string here = toDosPath(fs::current_path(error));
  // The shortest usable text is "C:\", three characters, which also keeps substr(3) in range.
  // "D:\WORK\HART" sets drive D and puts WORK and HART at index 3.
  if (error || here.size() < 3 || here.size() > kMaxDosPath) return;
  state.drive = here[0];
  state.directories[static_cast<std::size_t>(here[0] - 'A')] = splitBackslashes(here.substr(3));
}

DosState snapshot() {
  std::lock_guard lock(stateMutex);
  initialise(dosState);
  return dosState;
}

// The root is created on first use; afterwards only when W16_ROOT changed or the links vanished.
Status ensureRootOnce() {
  static std::mutex mutex;
  static std::string ensuredFor;
  std::lock_guard lock(mutex);
  const std::string root = rootPath().string();
  std::error_code error;
  if (root == ensuredFor && fs::is_directory(rootPath() / "dosdevices", error)) return success();
  auto ensured = ensureRoot();
  if (!ensured) return Error{ensured.error()};
  ensuredFor = root;
  return success();
}

// The long name an 8.3 alias "PREFIX~N.EXT" stands for, among the entries of one folder.
std::optional<std::string> findAliased(std::string_view alias, std::vector<std::string> names) {
  const std::size_t dot = alias.rfind('.');
  const std::string_view base = alias.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : alias.substr(dot + 1);
  const std::size_t tilde = base.rfind('~');
  if (tilde == std::string_view::npos || tilde == 0 || tilde + 1 == base.size() ||
      base.size() > 8 || extension.size() > 3 || extension.find('~') != std::string_view::npos)
    return std::nullopt;
  const std::string_view prefix = base.substr(0, tilde);
  int ordinal = 0;
  for (char c : base.substr(tilde + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
    // Cannot overflow: the base has at most 8 characters, of which the prefix and the tilde take
    // at least two, leaving six digits.
    ordinal = ordinal * 10 + (c - '0');
  }
  if (ordinal == 0) return std::nullopt;

  // Sorting makes the number independent of the order in which the folder is listed. With "Program
  // Data" and "Program Files", PROGRA~2 has the prefix PROGRA and ordinal 2: the first name takes
  // it to 1, the second to 0 and is returned.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int order = compareNoCase(a, b);
    return order != 0 ? order < 0 : a < b;
  });
  for (const std::string& name : names) {
    if (isShortName(name)) continue;
    // A long name's alias is made from its name without blanks and inner dots, and the first
    // three characters of its extension.
    const std::size_t nameDot = name.rfind('.');
    // For example, "My Long.File.html" gives the base MyLongFile and the extension htm, which
    // MYLONG~1.HTM matches.
    std::string nameBase, nameExtension;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const char c = name[i];
      if (c == ' ') continue;
      if (nameDot != std::string::npos && i > nameDot) {
        nameExtension += c;
      } else if (c != '.') {
        nameBase += c;
      }
    }
    if (nameExtension.size() > 3) nameExtension.resize(3);
    if (nameBase.size() < prefix.size() ||
        !equalsNoCase(nameBase.substr(0, prefix.size()), prefix) ||
        !equalsNoCase(nameExtension, extension))
      continue;
    if (--ordinal == 0) return name;
  }
  return std::nullopt;
}

// The name of the entry of a folder that a DOS name stands for, if there is one.
std::optional<std::string> findEntry(const fs::path& folder, const std::string& name) {
  std::error_code error;
  // An exact match avoids listing the folder. symlink_status does not follow links, so a link
  // whose target is gone still counts as an entry.
  if (fs::exists(fs::symlink_status(folder / name, error))) return name;
  std::vector<std::string> names;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    // Names that differ only in case are told apart by byte order, whatever the listing order:
    // with README and Readme present, "readme" finds README.
    if (equalsNoCase(entry, name) && (!best || compareNoCase(entry, *best) < 0 ||
                                      (compareNoCase(entry, *best) == 0 && entry < *best)))
      best = entry;
    names.push_back(std::move(entry));
  }
  if (best) return best;
  return findAliased(name, std::move(names));
}

struct Resolved {
  fs::path host;
  std::vector<std::string> names;  // as found on disk where they exist, else as given
};

Result<Resolved> resolve(const DosPath& dos) {
  auto root = driveRoot(dos.drive);
  if (!root) return Error{root.error()};
  Resolved resolved{*root, {}};
  bool found = true;
  for (const std::string& component : dos.components) {
    std::optional<std::string> entry;
    // After the first component not found, the rest are taken as given without a disk lookup,
    // which lets the path of a file yet to be created resolve. With a folder Docs and no new.txt
    // in it, "C:\docs\new.txt" gives Docs and new.txt.
    if (found && !hasWildcard(component)) entry = findEntry(resolved.host, component);
    found = entry.has_value();
    resolved.names.push_back(found ? *entry : component);
    resolved.host /= resolved.names.back();
  }
  return resolved;
}

}  // namespace

std::string DosPath::text() const {
  std::string result{drive, ':', '\\'};
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i > 0) result += '\\';
    result += components[i];
  }
  return result;
}

bool isShortName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return !name.empty();
  if (name.find_first_of(" +,;=[]") != std::string_view::npos) return false;
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return name.size() <= 8;
  if (name.find('.', dot + 1) != std::string_view::npos) return false;
  // README.TXT has its dot at 6 and 10 - 6 - 1 = 3 characters after it, so it is short; INDEX.HTML
  // has 4 and is not. A leading dot, as in .profile, fails too.
  return dot >= 1 && dot <= 8 && name.size() - dot - 1 <= 3;
}

Result<DosPath> parseDosPath(std::string_view text) {
  if (text.empty()) return Error{"empty path"};
  if (text.size() > kMaxDosPath) return Error{"path longer than 128 characters"};
  for (char c : text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be refused
    // as control characters.
    if (static_cast<unsigned char>(c) < 0x20) return Error{"control character in path"};
    // Characters no DOS or Windows name may hold (a file made with one could not be named again
    // by the programs: "|" is a line break in a script's text).
    if (c == '<' || c == '>' || c == '|' || c == '"')
      return Error{std::string("character ") + c + " in path " + std::string(text)};
  }
  std::string path(text);
  std::replace(path.begin(), path.end(), '/', '\\');

  const DosState state = snapshot();
  DosPath result;
  std::string_view rest = path;
  result.drive = state.drive;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (!isDriveLetter(rest[0])) return Error{"invalid drive in path " + path};
    result.drive = asciiUpper(rest[0]);
    rest.remove_prefix(2);
  }
  if (rest.find(':') != std::string_view::npos) return Error{"':' inside path " + path};
  // A path without a leading backslash starts from the directory of its own drive: with \WORK
  // current on D:, "D:X.TXT" becomes D:\WORK\X.TXT, whatever the current drive is.
  if (rest.empty() || rest.front() != '\\')
    result.components = state.directories[static_cast<std::size_t>(result.drive - 'A')];

  const std::vector<std::string> parts = splitBackslashes(rest);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    if (part == ".") continue;
    if (part == "..") {
      // At the root ".." has no effect: "C:\..\A" is C:\A.
      if (!result.components.empty()) result.components.pop_back();
      continue;
    }
    if (i + 1 < parts.size() && hasWildcard(part))
      return Error{"wildcard in a directory of " + path};
    // "NAME." is NAME; a pattern keeps its dot ("*." means names without an extension).
    if (!hasWildcard(part))
      while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.remove_suffix(1);
    if (!part.empty()) result.components.emplace_back(part);
  }
  // Checked again because the current directory may have lengthened a short relative path.
  if (result.text().size() > kMaxDosPath) return Error{"path longer than 128 characters"};
  return result;
}

Result<fs::path> driveRoot(char drive) {
  if (!isDriveLetter(drive)) return Error{std::string("invalid drive letter ") + drive};
  if (auto ensured = ensureRootOnce(); !ensured) return Error{ensured.error()};
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(drive)));
  const fs::path link = rootPath() / "dosdevices" / std::string{lower, ':'};
  std::error_code error;
  fs::path target = fs::canonical(link, error);
  if (error || !fs::is_directory(target, error))
    return Error{std::string("drive ") + asciiUpper(drive) + ": does not exist"};
  return target;
}

Result<fs::path> resolveDosPath(std::string_view dosPath) {
  auto parsed = parseDosPath(dosPath);
  if (!parsed) return Error{parsed.error()};
  auto resolved = resolve(*parsed);
  if (!resolved) return Error{resolved.error()};
  return std::move(resolved->host);
}

Result<std::string> fullDosPath(std::string_view dosPath) {
  auto parsed = parseDosPath(dosPath);
  if (!parsed) return Error{parsed.error()};
  auto resolved = resolve(*parsed);
  if (!resolved) return Error{resolved.error()};
  // Components found on disk take their spelling there, so an alias such as PROGRA~1 comes back as
  // the long name.
  parsed->components = std::move(resolved->names);
  return parsed->text();
}

std::string toDosPath(const fs::path& host) {
  std::error_code error;
  fs::path absolute = host.is_absolute() ? host : fs::current_path(error) / host;
  absolute = absolute.lexically_normal();
  // A link to a file stays where it is (a program started through a link on a disk lives on that
  // disk); links to folders, drives among them, are followed.
  fs::path canonical;
  if (fs::is_symlink(fs::symlink_status(absolute, error)) && !fs::is_directory(absolute, error))
    canonical = fs::weakly_canonical(absolute.parent_path(), error) / absolute.filename();
  else
    canonical = fs::weakly_canonical(absolute, error);
  if (error) canonical = absolute;
  if (!ensureRootOnce()) return "";

  char bestDrive = 0;
  fs::path bestRelative;
  std::size_t bestDepth = 0;
  for (fs::directory_iterator it(rootPath() / "dosdevices", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() != 2 || name[1] != ':' || !isDriveLetter(name[0])) continue;
    // Kept apart from error, which the loop condition tests: one dangling drive link would
    // otherwise end the search.
    std::error_code linkError;
    const fs::path target = fs::canonical(it->path(), linkError);
    if (linkError) continue;
    const fs::path relative = canonical.lexically_relative(target);
    if (relative.empty() || *relative.begin() == "..") continue;
    const auto depth = static_cast<std::size_t>(std::distance(target.begin(), target.end()));
    const char drive = asciiUpper(name[0]);
    // The deepest drive wins: with C: at /r/c and D: at /r/c/disk, /r/c/disk/A is D:\A, as 4 path
    // elements beat 3. Two letters for one folder give the first in the alphabet.
    if (bestDrive == 0 || depth > bestDepth || (depth == bestDepth && drive < bestDrive)) {
      bestDrive = drive;
      bestDepth = depth;
      bestRelative = relative;
    }
  }
  if (bestDrive == 0) return "";
  DosPath dos{bestDrive, {}};
  for (const fs::path& part : bestRelative)
    if (part != "." && !part.empty()) dos.components.push_back(part.string());
  return dos.text();
}

char currentDrive() { return snapshot().drive; }

Status setCurrentDrive(char drive) {
  auto root = driveRoot(drive);
  if (!root) return Error{root.error()};
  std::lock_guard lock(stateMutex);
  // Must come before the change; run afterwards, it could overwrite the chosen drive with the
  // host's.
  initialise(dosState);
  dosState.drive = asciiUpper(drive);
  return success();
}

std::string currentDirectory() { return currentDirectory(currentDrive()); }

std::string currentDirectory(char drive) {
  if (!isDriveLetter(drive)) return "";
  const DosState state = snapshot();
  const char upper = asciiUpper(drive);
  return DosPath{upper, state.directories[static_cast<std::size_t>(upper - 'A')]}.text();
}

Status setCurrentDirectory(std::string_view dosPath) {
  auto parsed = parseDosPath(dosPath);
  if (!parsed) return Error{parsed.error()};
  if (!parsed->components.empty() && hasWildcard(parsed->components.back()))
    return Error{"wildcard in directory " + std::string(dosPath)};
  auto resolved = resolve(*parsed);
  if (!resolved) return Error{resolved.error()};
  std::error_code error;
  if (!fs::is_directory(resolved->host, error))
    return Error{"no such directory: " + std::string(dosPath)};
  // Locked only now because parseDosPath takes stateMutex itself.
  std::lock_guard lock(stateMutex);
  initialise(dosState);
  // Changes the directory of the path's own drive and leaves the current drive as it was. The
  // names are stored as found on disk.
  dosState.directories[static_cast<std::size_t>(parsed->drive - 'A')] = std::move(resolved->names);
  return success();
}

}  // namespace w16

/*
 * Builds the folder tree that a test case runs on. setUpCase first copies the case's folder into
 * drives below the root, then carries out the lines of its fixtures file in order, and writes the
 * machine settings last, when those lines have had their say. Directives name files by DOS path,
 * which hostPath turns into a place in the tree. A directive that fails ends the setup with
 * result.error, while something the host lacks only sets result.skipReason and the setup goes on.
 */
#include "tests/scripts/case_setup.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <span>
#include <sstream>
#include <vector>

#include "tools/disktool/szdd_compressor.h"
#include "w16/core/ansi_text.h"
#include "w16/core/files.h"
#include "w16/core/lz.h"

namespace scrx16::testing {

namespace fs = std::filesystem;

namespace {

// DOS packing: 18 years after 1980, month 3, day 1, and hour 10 with no minutes or seconds. One
// fixed stamp makes file times the same in each run.
constexpr w16::DosDateTime kFixtureStamp = {(18u << 9) | (3u << 5) | 1u, (10u << 11)};
// 64 MiB in bytes, as text because it is pasted into a [FreeSpace] line.
constexpr const char* kDefaultFreeSpace = "67108864";

// An SZDD file of literals only: it expands like any other, and is made at once where
// compressing a program of a sanitizer build (tens of megabytes) would take minutes.
std::vector<std::uint8_t> literalSzdd(std::span<const std::uint8_t> bytes, std::uint8_t missing) {
  std::vector<std::uint8_t> file = w16::lz::encodeHeader(
      {w16::lz::kSzddMethodA, missing, static_cast<std::uint32_t>(bytes.size())});
  std::size_t out = file.size();
  // One flag byte for each group of eight, rounded up: 10 bytes need 2 flags, so 12 bytes after
  // the header.
  file.resize(out + bytes.size() + (bytes.size() + 7) / 8);
  for (std::size_t at = 0; at < bytes.size(); at += 8) {
    file[out++] = 0xFF;  // eight literals follow
    // The last group takes what is left, 2 of 10 bytes for example, under the same flag byte.
    const std::size_t count = std::min<std::size_t>(8, bytes.size() - at);
    std::memcpy(file.data() + out, bytes.data() + at, count);
    out += count;
  }
  return file;
}

// In one read: a program of the sanitizer build is tens of megabytes.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
  // Opened at the end so that tellg gives the size. A file that cannot be opened counts as size 0
  // and yields an empty vector.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Keeps only the bytes really read, should the file have come up short.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// Makes missing parent folders, so a directive may name a path in a folder that does not exist
// yet, and replaces a file already there. The stream is closed on return, so a setStamp after it
// is not undone by a late write.
bool writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool setStamp(const fs::path& path, w16::DosDateTime stamp) {
  const auto time = w16::fromDosDateTime(stamp);
  if (!time) return false;
  // Access and modification time both get the stamp, in whole seconds.
  const struct timespec times[2] = {{*time, 0}, {*time, 0}};
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// "SETUP\A.TXT" below drive C:, "A:\SETUP.EXE" below the folder of drive A:.
fs::path hostPath(const fs::path& root, std::string dosPath) {
  std::string drive = "drive_c";
  // Only a full "X:\" prefix names a drive; the size test comes first so that the indexes are
  // valid. Anything else is taken as relative to drive C:.
  if (dosPath.size() >= 3 && dosPath[1] == ':' && dosPath[2] == '\\') {
    drive = std::string("drive_") + static_cast<char>(std::tolower(dosPath[0]));
    dosPath.erase(0, 3);
  }
  // A drive that only fixtures fill (a disk of nothing but a built program) gets its folder and
  // link here: an empty "drive_a" folder of the case does not survive a checkout.
  const fs::path link = root / "dosdevices" / (drive.substr(6) + ":");
  std::error_code ignored;
  if (drive != "drive_c" && !fs::exists(link, ignored)) {
    fs::create_directories(root / drive, ignored);
    fs::create_directories(root / "dosdevices", ignored);
    // The target is relative to dosdevices ("../drive_a"), so the link still holds when the root
    // is moved.
    fs::create_directory_symlink(fs::path("..") / drive, link, ignored);
  }
  std::replace(dosPath.begin(), dosPath.end(), '\\', '/');
  return root / drive / dosPath;
}

// A folder "drive_a" of the case is drive A: (the folder below the root and its link).
bool isOtherDrive(const std::string& name) {
  // One lower-case letter must follow the prefix: "drive_a" is a drive, "drive_A" and "drive_ab"
  // are ordinary folders.
  return name.size() == 7 && name.starts_with("drive_") && name != "drive_c" &&
         std::islower(static_cast<unsigned char>(name[6]));
}

// Takes day/month/year with the full year, and hour:minute:second. DOS keeps seconds in steps of
// two: 13:45:31 is stored as 13, 45 and 15, which reads back as 30 seconds. Years before 1980 have
// no DOS form and are refused.
std::optional<w16::DosDateTime> parseStamp(const std::string& date, const std::string& time) {
  unsigned day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(date.c_str(), "%u/%u/%u", &day, &month, &year) != 3 ||
      std::sscanf(time.c_str(), "%u:%u:%u", &hour, &minute, &second) != 3 || year < 1980)
    return std::nullopt;
  return w16::DosDateTime{static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day),
                          static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2)};
}

void copyTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  // The walk meets a folder before its contents, so the target folder exists when its files are
  // copied. Only files are stamped, after the copy, which gives them a new time.
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else {
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
      setStamp(target, kFixtureStamp);
    }
  }
}

void writeMachineSettings(const fs::path& root, const std::string& windowsVersion, bool nt,
                          const std::vector<std::string>& freeSpace) {
  std::ofstream out(root / "w16.ini", std::ios::binary);
  out << "[Machine]\r\nWindowsVersion=" << windowsVersion << "\r\nNT=" << (nt ? 1 : 0)
      << "\r\nScreenWidth=1024\r\nScreenHeight=768\r\nCountry=44\r\n[FreeSpace]\r\n";
  for (const auto& line : freeSpace) out << line << "\r\n";
}

// One directive of the fixtures file; "" when it worked, else why not.
std::string applyDirective(const std::vector<std::string>& words, const fs::path& root,
                           const fs::path& peFixtures,
                           const std::map<std::string, fs::path>& programs,
                           CaseSetupResult& result) {
  // setUpCase passes no empty list, so words[0] exists. A known verb with the wrong number of
  // words matches no branch and ends as an unknown directive.
  const std::string& verb = words[0];
  auto need = [&](std::size_t count) { return words.size() == count; };
  if (verb == "date" && need(4)) {
    const auto stamp = parseStamp(words[2], words[3]);
    if (!stamp || !setStamp(hostPath(root, words[1]), *stamp)) return "cannot set the date";
    return "";
  }
  if (verb == "attr" && need(3)) {
    unsigned attributes = 0;
    // Letters add up, so "RH" is read-only and hidden; other letters have no effect.
    for (char c : words[2]) {
      if (c == 'R') attributes |= w16::_A_RDONLY;
      if (c == 'H') attributes |= w16::_A_HIDDEN;
      if (c == 'S') attributes |= w16::_A_SYSTEM;
      if (c == 'A') attributes |= w16::_A_ARCH;
    }
    // Unlike hostPath's callers, this one hands on a DOS path, so a name without a drive gets
    // "C:\" put before it.
    const std::string path = words[1].find(':') == 1 ? words[1] : "C:\\" + words[1];
    if (w16::_dos_setfileattr(path, attributes) != 0)
      result.skipReason = "the file system keeps no DOS attributes (user extended attributes)";
    return "";
  }
  if (verb == "fill" && need(3)) {
    std::vector<std::uint8_t> bytes(std::stoull(words[2]));
    // Fixed contents, so each run has the same bytes: A, H, O and so on in steps of seven letters.
    // The pattern shifts by one more at each 1024 bytes: byte 1024 is (7168 + 1) % 26 = 19, a T.
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<std::uint8_t>('A' + (i * 7 + i / 1024) % 26);
    const fs::path path = hostPath(root, words[1]);
    return writeBytes(path, bytes) && setStamp(path, kFixtureStamp) ? "" : "cannot write";
  }
  if (verb == "szdd" && need(3)) {
    // The source is read from the tree being built, so it must come from the case or an earlier
    // line.
    const fs::path source = hostPath(root, words[2]);
    const std::string name = source.filename().string();
    const auto bytes = readBytes(source);
    const fs::path path = hostPath(root, words[1]);
    // The header keeps the last letter of the original name, which the packed name usually
    // replaces with an underscore: T for "A.TXT".
    const auto packed = disktool::compressSzdd(
        bytes, name.empty() ? 0 : static_cast<std::uint8_t>(w16::asciiUpper(name.back())));
    return writeBytes(path, packed) && setStamp(path, kFixtureStamp) ? "" : "cannot write";
  }
  if (verb == "cut" && need(3)) {
    std::error_code error;
    const fs::path path = hostPath(root, words[1]);
    // Resizing changes the file's time, hence the new stamp. After an szdd line this makes a
    // truncated archive.
    fs::resize_file(path, std::stoull(words[2]), error);
    return !error && setStamp(path, kFixtureStamp) ? "" : "cannot cut";
  }
  if (verb == "pe" && need(3)) {
    const fs::path fixture = peFixtures / ("pe-" + words[2] + ".dll");
    // With no fixture folder at all the case is to be skipped; a folder that merely lacks this
    // fixture is an error in the case.
    if (peFixtures.empty()) {
      result.skipReason = "no PE fixtures were built (install binutils-mingw-w64-x86-64)";
      return "";
    }
    if (!fs::exists(fixture)) return "no PE fixture " + fixture.filename().string();
    const fs::path path = hostPath(root, words[1]);
    return writeBytes(path, readBytes(fixture)) && setStamp(path, kFixtureStamp) ? ""
                                                                                 : "cannot write";
  }
  if (verb == "program" && (need(3) || (need(4) && words[3] == "szdd"))) {
    const auto program = programs.find(words[2]);
    if (program == programs.end()) return "no program " + words[2];
    auto bytes = readBytes(program->second);
    // E is the last letter of ".EXE".
    if (words.size() == 4) bytes = literalSzdd(bytes, static_cast<std::uint8_t>('E'));
    const fs::path path = hostPath(root, words[1]);
    if (!writeBytes(path, bytes) || !setStamp(path, kFixtureStamp)) return "cannot write";
    // writeBytes makes an ordinary file; the host needs the execute bit to run it.
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
    return "";
  }
  return "unknown directive";
}

}  // namespace

// Names files that steer or check the case and must not turn up in SETUP, such as "answers.2" or
// "screen.golden". setUpCase asks this of files only; a folder with such a name is copied.
bool isCaseDescription(const std::string& name) {
  return name == "command" || name == "answers" || name == "fixtures" || name == "files" ||
         name == "progman" || name == "file_size_limit" || name.starts_with("answers.") ||
         name.ends_with(".golden");
}

// The root should be fresh: copying a loose file or linking a drive that is already there throws.
CaseSetupResult setUpCase(const fs::path& caseDir, const fs::path& root, const fs::path& peFixtures,
                          const std::map<std::string, fs::path>& programs) {
  CaseSetupResult result;
  const fs::path drive = root / "drive_c";
  const fs::path setup = drive / "SETUP";
  fs::create_directories(drive / "WINDOWS" / "SYSTEM");
  fs::create_directories(setup);
  for (const auto& entry : fs::directory_iterator(caseDir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && isOtherDrive(name)) {
      copyTree(entry.path(), root / name);
      fs::create_directories(root / "dosdevices");
      fs::create_directory_symlink(fs::path("..") / name,
                                   root / "dosdevices" / (name.substr(6) + ":"));
    } else if (entry.is_directory()) {
      // A "drive_c" folder is merged into drive C:, so it can add to WINDOWS; another folder, say
      // "DATA", becomes C:\SETUP\DATA.
      copyTree(entry.path(), name == "drive_c" ? drive : setup / name);
    } else if (!isCaseDescription(name)) {
      fs::copy_file(entry.path(), setup / name);
      setStamp(setup / name, kFixtureStamp);
    }
  }
  // The debug log goes to C:\DEBUG.DBG, unless the case brings a profile of its own.
  const fs::path profile = drive / "WINDOWS" / "SCRX16.INI";
  // Checked only after the copying, which may have brought the case's own profile.
  if (!fs::exists(profile))
    std::ofstream(profile, std::ios::binary) << "[Debug]\r\nDebug=1\r\nOutputTo=C:\\DEBUG.DBG\r\n";
  setStamp(profile, kFixtureStamp);

  std::vector<std::string> freeSpace = {std::string("C=") + kDefaultFreeSpace};
  std::string windowsVersion = "3.10";
  bool nt = false;
  // A case without this file runs no directives and keeps the defaults above.
  std::ifstream fixtures(caseDir / "fixtures");
  std::string line;
  int number = 0;
  while (std::getline(fixtures, line)) {
    // Blank lines and comments count too, so the number in an error is the line's place in the
    // file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream split(line);
    std::vector<std::string> words;
    // Words end at white space, so a path in a directive cannot contain a blank.
    for (std::string word; split >> word;) words.push_back(word);
    if (words.empty() || words[0].starts_with("#")) continue;
    if (words[0] == "free" && words.size() == 3) {
      // Drops the drive's earlier entry so that it has one line: "free C 1000" turns the default
      // into "C=1000".
      std::erase_if(freeSpace, [&](const std::string& entry) { return entry[0] == words[1][0]; });
      freeSpace.push_back(words[1] + "=" + words[2]);
      continue;
    }
    if (words[0] == "windows" && words.size() == 2) {
      windowsVersion = words[1];
      continue;
    }
    // Windows NT: GetWinFlags has WF_WINNT, and beside the 16-bit system directory stands the
    // 32-bit one, SYSTEM32, as on every NT machine.
    if (words[0] == "nt" && words.size() == 1) {
      nt = true;
      fs::create_directories(drive / "WINDOWS" / "SYSTEM32");
      continue;
    }
    const std::string error = applyDirective(words, root, peFixtures, programs, result);
    if (!error.empty()) {
      result.error = "fixtures line " + std::to_string(number) + " (" + line + "): " + error;
      return result;
    }
  }
  // A drive only the fixtures wrote to (git keeps no empty folder of a case) is linked too.
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || !isOtherDrive(name)) continue;
    const fs::path link = root / "dosdevices" / (name.substr(6) + ":");
    // symlink_status looks at the link itself, so one whose target is gone still counts and is not
    // made twice, which would throw.
    if (fs::exists(fs::symlink_status(link))) continue;
    fs::create_directories(root / "dosdevices");
    fs::create_directory_symlink(fs::path("..") / name, link);
  }
  writeMachineSettings(root, windowsVersion, nt, freeSpace);
  return result;
}

}  // namespace scrx16::testing

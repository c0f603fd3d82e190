/*
 * Turns the state of a drive after a run into text that can be compared with a golden file.
 * listDrive gathers the paths, sorts them and then formats one line per entry, taking the CRC of
 * every file's bytes as its fingerprint. That CRC is also the key for finding a file's name in the
 * caller's map, first for the bytes as they stand and then for their expanded form. All CRC
 * functions share one lookup table and one step function, so their results can be compared with
 * each other.
 */
#include "tests/scripts/drive_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "w16/core/dos_path.h"
#include "w16/core/files.h"
#include "w16/core/lz.h"

namespace scrx16::testing {

namespace fs = std::filesystem;

namespace {

std::string flags(unsigned attributes, bool folder) {
  std::string text = folder ? "D" : "-";
  text += attributes & w16::_A_RDONLY ? 'R' : '-';
  text += attributes & w16::_A_HIDDEN ? 'H' : '-';
  text += attributes & w16::_A_SYSTEM ? 'S' : '-';
  text += attributes & w16::_A_ARCH ? 'A' : '-';
  return text;
}

// Built on the first call and kept. Each entry is the effect of one byte on the CRC, lowest bit
// first: 0x80 shifts down to 1 in seven rounds, and the eighth makes it 0xEDB88320.
const std::array<std::uint32_t, 256>& crcTable() {
  static const auto table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  return table;
}

// Works on the raw state, so a long input can be fed in blocks. The caller starts with 0xFFFFFFFF
// and inverts the bits after the last block; inverting between blocks would give a different CRC.
std::uint32_t crcStep(std::uint32_t crc, const unsigned char* bytes, std::size_t size) {
  const std::uint32_t* const table = crcTable().data();  // once: the sanitizer build is unoptimised
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

// Unpacks the DOS bit fields: date 0x2398 and time 0x93C0 give 24/12/1997 18:30:00. Seconds are
// stored halved, so only even ones can appear.
std::string dosStamp(std::time_t time) {
  const w16::DosDateTime dos = w16::toDosDateTime(time);
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04u %02u:%02u:%02u", dos.date & 0x1F,
                (dos.date >> 5) & 0x0F, (dos.date >> 9) + 1980u, dos.time >> 11,
                (dos.time >> 5) & 0x3F, (dos.time & 0x1F) * 2u);
  return text;
}

// The CRC-32 of what an SZDD file expands to; none for a plain or damaged file.
std::optional<std::uint32_t> expandedCrc32(const fs::path& path) {
  auto file = w16::lz::open(path);
  if (!file || !file->compressed()) return std::nullopt;
  std::uint32_t crc = 0xFFFFFFFFu;
  std::array<std::uint8_t, 65536> buffer;
  for (;;) {
    const auto got = file->read(buffer);
    // A read that fails midway discards the CRC so far, so a damaged file never matches by its
    // first part.
    if (!got) return std::nullopt;
    if (*got == 0) break;
    crc = crcStep(crc, buffer.data(), *got);
  }
  return crc ^ 0xFFFFFFFFu;
}

// The name a file of the build shows: its own for a copy, with "_" for a compressed one.
std::optional<std::string> nameOf(const fs::path& path, std::uint32_t crc,
                                  const std::map<std::uint32_t, std::string>& named) {
  // Without names there is nothing to match, which spares opening each file a second time for
  // expansion.
  if (named.empty()) return std::nullopt;
  if (const auto name = named.find(crc); name != named.end()) return name->second;
  if (const auto expanded = expandedCrc32(path)) {
    if (const auto name = named.find(*expanded); name != named.end()) return name->second + "_";
  }
  return std::nullopt;
}

}  // namespace

std::string fileContents(const std::string& list) {
  std::string text;
  std::istringstream lines(list);
  for (std::string path; std::getline(lines, path);) {
    // A list with CR LF line ends leaves the CR on each line, where it would become part of the
    // path.
    if (!path.empty() && path.back() == '\r') path.pop_back();
    if (path.empty()) continue;
    const auto host = w16::resolveDosPath(path);
    // A path that does not resolve and one that is a folder are both reported as missing.
    if (!host || !fs::is_regular_file(*host)) {
      text += "==== " + path + " missing\n";
      continue;
    }
    std::ifstream in(*host, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text += "==== " + path + " (" + std::to_string(bytes.size()) + " bytes)\n" + bytes;
    if (!bytes.empty() && bytes.back() != '\n') text += "\n";
  }
  return text;
}

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  return crcStep(0xFFFFFFFFu, bytes.data(), bytes.size()) ^ 0xFFFFFFFFu;
}

std::uint32_t fileCrc32(const fs::path& path) {
  std::uint32_t crc = 0xFFFFFFFFu;
  std::ifstream in(path, std::ios::binary);
  char buffer[65536];
  // The last block is usually short: read() then fails, but gcount() still holds its bytes. The
  // following read gets none and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    crc = crcStep(crc, reinterpret_cast<const unsigned char*>(buffer),
                  static_cast<std::size_t>(in.gcount()));
  return crc ^ 0xFFFFFFFFu;
}

std::string listDrive(const fs::path& drive, std::time_t runStart,
                      const std::set<std::string>& skip,
                      const std::map<std::uint32_t, std::string>& named) {
  std::vector<std::pair<std::string, fs::path>> entries;
  for (const auto& entry : fs::recursive_directory_iterator(drive)) {
    std::string relative = fs::relative(entry.path(), drive).string();
    std::replace(relative.begin(), relative.end(), '/', '\\');
    // The path must have its backslashes by now to match `skip`. Naming a folder there drops its
    // own line only; what lies below it is still listed.
    if (!skip.contains(relative)) entries.emplace_back(relative, entry.path());
  }
  // Directory iteration has no fixed order, so the golden file depends on this sort.
  std::sort(entries.begin(), entries.end());

  std::string listing;
  for (const auto& [relative, host] : entries) {
    struct stat info {};
    if (::lstat(host.c_str(), &info) != 0) continue;
    const bool folder = S_ISDIR(info.st_mode);
    char line[512];
    if (folder) {
      std::snprintf(line, sizeof line, "%s %10s %-20s %8s %s\n",
                    flags(w16::hostFileAttributes(host), true).c_str(), "<DIR>", "", "",
                    relative.c_str());
    } else {
      const std::string stamp =
          info.st_mtime >= runStart ? "written by the run" : dosStamp(info.st_mtime);
      const std::uint32_t crc = fileCrc32(host);
      if (const auto name = nameOf(host, crc, named))
        std::snprintf(line, sizeof line, "%s %10s %-20s %8s %s\n",
                      flags(w16::hostFileAttributes(host), false).c_str(), name->c_str(),
                      stamp.c_str(), "", relative.c_str());
      else
        std::snprintf(line, sizeof line, "%s %10lld %-20s %08X %s\n",
                      flags(w16::hostFileAttributes(host), false).c_str(),
                      static_cast<long long>(info.st_size), stamp.c_str(), crc, relative.c_str());
    }
    listing += line;
  }
  return listing;
}

}  // namespace scrx16::testing

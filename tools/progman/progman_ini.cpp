/*
 * Reads and writes the list of groups in PROGMAN.INI. Each call goes to the profile functions anew
 * and nothing is kept between calls, so the file is the one record of which groups exist and in
 * what order. Reading joins two sections: the numbered keys give the groups, and the order setting
 * then sorts them.
 */
#include "tools/progman/progman_ini.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "w16/core/ansi_text.h"
#include "w16/core/profile.h"

namespace progman {

namespace {

constexpr std::size_t kListSize = 65536;
constexpr std::size_t kValueSize = 256;

// N of a key "GroupN", 0 for any other key.
int groupNumber(std::string_view key) {
  constexpr std::string_view kPrefix = "GROUP";
  // The bare word "Group" has no digits and is no group key.
  if (key.size() <= kPrefix.size() || !w16::equalsNoCase(key.substr(0, kPrefix.size()), kPrefix))
    return 0;
  int number = 0;
  const std::string_view digits = key.substr(kPrefix.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole rest must be a positive number: "Group12" gives 12, while "Group1x" and "Group0"
  // give 0.
  if (error != std::errc() || end != digits.data() + digits.size() || number <= 0) return 0;
  return number;
}

}  // namespace

std::vector<GroupEntry> readGroupEntries() {
  // A null key asks for the names of all keys in the section, separated by zero bytes.
  const std::string keys =
      w16::GetPrivateProfileString("Groups", nullptr, "", kListSize, kProgmanIni);
  std::vector<GroupEntry> entries;
  for (std::size_t at = 0; at < keys.size();) {
    const std::size_t end = keys.find('\0', at);
    const std::string key =
        keys.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? keys.size() : end + 1;
    const int number = groupNumber(key);
    // Group1 and Group01 have the same number; the first one with a file counts and the other is
    // dropped.
    if (number == 0 || std::any_of(entries.begin(), entries.end(),
                                   [number](const GroupEntry& e) { return e.number == number; }))
      continue;
    std::string file = w16::GetPrivateProfileString("Groups", key, "", kValueSize, kProgmanIni);
    if (!file.empty()) entries.push_back({number, std::move(file)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const GroupEntry& a, const GroupEntry& b) { return a.number < b.number; });
  // Order first: its numbers move to the front in its sequence.
  std::istringstream order(
      w16::GetPrivateProfileString("Settings", "Order", "", kValueSize, kProgmanIni));
  std::vector<GroupEntry> ordered;
  // Stops at the first word that is not a number; the groups not reached keep their order by
  // number.
  for (int number; order >> number;) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [number](const GroupEntry& e) { return e.number == number; });
    // True for a number without a group and for one named twice, as an entry is erased once it has
    // been moved. With groups 1, 2 and 3, the order "3 1 3" gives 3, 1, 2.
    if (it == entries.end()) continue;
    ordered.push_back(std::move(*it));
    entries.erase(it);
  }
  ordered.insert(ordered.end(), entries.begin(), entries.end());
  return ordered;
}

int firstFreeGroupNumber() {
  // Gaps are filled: with Group1 and Group3 present the result is 2.
  for (int number = 1;; ++number)
    if (w16::GetPrivateProfileString("Groups", "Group" + std::to_string(number), "", kValueSize,
                                     kProgmanIni)
            .empty())
      return number;
}

void writeGroupEntry(int number, std::string_view file) {
  const std::string key = "Group" + std::to_string(number);
  // A null value, unlike an empty string, removes the key.
  if (file.empty())
    (void)w16::WritePrivateProfileString("Groups", key, nullptr, kProgmanIni);
  else
    (void)w16::WritePrivateProfileString("Groups", key, file, kProgmanIni);
}

void writeGroupOrder(const std::vector<int>& numbers) {
  std::string order;
  // The numbers 1, 3, 2 become " 1 3 2"; the reader skips the leading blank.
  for (int number : numbers) order += " " + std::to_string(number);
  (void)w16::WritePrivateProfileString("Settings", "Order", order, kProgmanIni);
}

}  // namespace progman

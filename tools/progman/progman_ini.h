#pragma once
// PROGMAN.INI in the Windows directory: the group files under [Groups] (Group1=C:\WINDOWS\A.GRP,
// ...) and the order of the group windows under [Settings] (Order=1 3 2).

#include <string>
#include <string_view>
#include <vector>

namespace progman {

inline constexpr const char* kProgmanIni = "PROGMAN.INI";

struct GroupEntry {
  int number = 0;    // N of the key GroupN
  std::string file;  // as written
};

// The groups in their window order: those named by Order first, then the others by number.
std::vector<GroupEntry> readGroupEntries();

// The lowest N whose GroupN is missing or empty.
int firstFreeGroupNumber();

// Writes GroupN (an empty file deletes the key) and the order of the groups.
void writeGroupEntry(int number, std::string_view file);
void writeGroupOrder(const std::vector<int>& numbers);

}  // namespace progman

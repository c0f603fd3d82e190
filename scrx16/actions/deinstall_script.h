#pragma once
// The layout of a de-install script: a comment header naming the application, then nine
// sections in a fixed order, each opened by a comment line with its marker ("//$FILES$") and
// holding script lines that undo one kind of work. The de-installer runs the script from top
// to bottom, so the order of the sections is the order of the undoing.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrx16 {

enum class Adding { Always, UnlessPresent };

struct DeinstallSection {
  std::string_view marker;
  Adding adding;
  bool keptOnReopen;  // its entries survive when a later installation reopens the script
};

inline constexpr std::size_t kDeinstallSectionCount = 9;
inline constexpr std::array<DeinstallSection, kDeinstallSectionCount> kDeinstallSections = {{
    {"$STARTUP$", Adding::Always, false},
    {"$PREDEINSTALL$", Adding::UnlessPresent, false},
    {"$UNPROTECT$", Adding::UnlessPresent, true},
    {"$OLEUNREGISTER$", Adding::UnlessPresent, true},
    {"$FILES$", Adding::UnlessPresent, true},
    {"$PMGROUP$", Adding::UnlessPresent, true},
    {"$USERSCRIPT$", Adding::Always, false},
    {"$DIRECTORIES$", Adding::UnlessPresent, false},
    {"$CLEANUP$", Adding::Always, false},
}};

using SectionEntries = std::array<std::vector<std::string>, kDeinstallSectionCount>;

// Lines of an existing script are read up to this length; a longer line goes on as the next.
inline constexpr std::size_t kDeinstallLineLength = 301;

// The entries of an existing script that a reopening keeps: lines are trimmed of blanks and
// empty ones skipped; a line holding a marker anywhere (the first in table order) starts that
// section; any other line belongs to the current section and is kept when that section is one
// of those kept on reopening (lines before the first marker are dropped).
SectionEntries KeptEntries(std::string_view bytes);

// The section a name given to ADDDEINSTALL( stands for: the first whose marker the name,
// trimmed and upper-cased, begins with.
std::optional<std::size_t> FindDeinstallSection(std::string_view name);

// The text of the script: the header (string 1201, "%Application%" replaced by the application)
// and every section's marker line (strings 1202 to 1210) with its entries, all lines ended by
// CR LF; the markers are written also for empty sections.
std::string DeinstallScriptText(std::string_view application, const SectionEntries& entries);

// Blanks trimmed from both ends, as the log takes its lines and section names.
std::string TrimBlanks(std::string_view text);

}  // namespace scrx16

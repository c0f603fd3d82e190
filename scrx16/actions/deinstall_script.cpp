/*
 * Turns the text of a de-install script into entry lists, one per section, and such lists back
 * into text. Both directions share one index into kDeinstallSections: it picks the marker looked
 * for, the list filled and, added to 1202, the marker line written. A written script can be read
 * back only while the resource strings hold the table's markers in the same order.
 */
#include "scrx16/actions/deinstall_script.h"

#include "resources/scrx16/string_table.h"
#include "scrx16/actions/text_file.h"
#include "scrx16/engine/ansi_text.h"
#include "setupsupport/text.h"

namespace scrx16 {
namespace {

constexpr int kHeaderString = 1201;
// Section 4, $FILES$, takes string 1206, so moving a table row means moving its string too.
constexpr int kFirstMarkerString = 1202;

std::optional<std::size_t> markerIn(std::string_view line) {
  for (std::size_t i = 0; i < kDeinstallSections.size(); ++i)
    if (line.find(kDeinstallSections[i].marker) != std::string_view::npos) return i;
  return std::nullopt;
}

}  // namespace

std::string TrimBlanks(std::string_view text) { return setupsupport::TrimText(text, 'B', " "); }

SectionEntries KeptEntries(std::string_view bytes) {
  SectionEntries kept;
  std::optional<std::size_t> current;
  for (const std::string& read : SplitLines(bytes, kDeinstallLineLength)) {
    std::string line = TrimBlanks(read);
    if (line.empty()) continue;
    // A marker line only switches the section and is not stored, since DeinstallScriptText writes
    // the markers anew.
    if (const auto marker = markerIn(line))
      current = marker;
    else if (current && kDeinstallSections[*current].keptOnReopen)
      kept[*current].push_back(std::move(line));
  }
  return kept;
}

std::optional<std::size_t> FindDeinstallSection(std::string_view name) {
  const std::string section = ansiUpper(TrimBlanks(name));
  for (std::size_t i = 0; i < kDeinstallSections.size(); ++i)
    if (startsWithNoCase(section, kDeinstallSections[i].marker)) return i;
  return std::nullopt;
}

std::string DeinstallScriptText(std::string_view application, const SectionEntries& entries) {
  std::string text(resources::LoadString(kHeaderString));
  setupsupport::ReplaceAll(text, "%Application%", application);
  text += "\r\n";
  for (std::size_t i = 0; i < kDeinstallSectionCount; ++i) {
    text.append(resources::LoadString(kFirstMarkerString + static_cast<int>(i))).append("\r\n");
    text += JoinLines(entries[i]);
  }
  return text;
}

}  // namespace scrx16

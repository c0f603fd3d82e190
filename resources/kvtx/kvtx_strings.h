#pragma once
// The string table of kvtx: titles, the document template string, status-bar prompts of the
// menu commands, and the framework's help and indicator texts.

#include <span>
#include <string_view>

namespace kvtx::resources {

struct StringEntry {
  int id;
  std::string_view text;
};

namespace string_id {
inline constexpr int kDocumentTemplate = 2;
inline constexpr int kApplicationTitle = 57344;
inline constexpr int kIdleMessage = 57345;
inline constexpr int kHelpModeMessage = 57346;
inline constexpr int kIndicatorCaps = 59137;
inline constexpr int kIndicatorNum = 59138;
inline constexpr int kIndicatorScroll = 59139;
}  // namespace string_id

std::span<const StringEntry> stringTable();

// The text of `id`, or an empty view when the table has none.
std::string_view loadString(int id);

}  // namespace kvtx::resources

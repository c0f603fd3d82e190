/*
 * Mirrors the groups' items as desktop entry files, each with an XPM icon. An update hashes the
 * group and item names into an id, writes the icon and then the entry under that id, and finally
 * sweeps both folders for files that carry this root's prefix but were not written in this run.
 * The prefix is thus what separates one root's files from another's. Exec text passes through two
 * layers of escaping, first for the command line and then for the entry file.
 */
#include "tools/progman/desktop_entries.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

#include "tools/progman/item_icon.h"
#include "w16/core/atomic_file.h"
#include "w16/core/root.h"
#include "w16/ui/text_encoding.h"

namespace progman {

namespace {

// FNV-1a, wrapping modulo 2^32. The results are part of file names on disk: with another hash the
// prefix changes too, and the sweep in update() would no longer recognise files written earlier.
std::uint32_t fnv1a(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

std::string hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// One argument of an Exec line: quoted when it holds a reserved character, with the characters
// that stay special inside quotes escaped.
std::string execArgument(std::string_view argument) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  // An empty argument falls through to the quoting, since a bare one would vanish from the line.
  if (!argument.empty() && argument.find_first_of(kReserved) == std::string_view::npos)
    return std::string(argument);
  std::string quoted = "\"";
  for (char c : argument) {
    // entryValue() doubles these backslashes afterwards: a$b becomes "a\$b" here and "a\\$b" in
    // the file.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

// A value of a desktop entry: the string escapes, and no line break.
std::string entryValue(std::string_view text) {
  std::string value;
  for (char c : text) {
    if (c == '\\')
      value += "\\\\";
    else if (c == '\n')
      value += "\\n";
    else if (c == '\r')
      value += "\\r";
    else if (c == '\t')
      value += "\\t";
    else
      value.push_back(c);
  }
  return value;
}

// The Exec value: field codes start with %, so a % of the command is doubled.
std::string execValue(std::string_view line) {
  std::string value;
  for (char c : line) {
    value.push_back(c);
    if (c == '%') value.push_back('%');
  }
  return entryValue(value);
}

std::filesystem::path thisProgram() {
  std::error_code error;
  // Without the link the bare name is used, which env looks up in PATH.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path("progman") : self;
}

}  // namespace

// Normalising makes /a/./b and /a/b the same root; it is purely textual, so symbolic links are not
// followed and another path to the same folder gets its own prefix.
DesktopEntries::DesktopEntries(std::filesystem::path folder)
    : folder_(std::move(folder)),
      prefix_("w16-" + hex(fnv1a(w16::rootPath().lexically_normal().string())) + "-") {}

std::string DesktopEntries::iconXpm(const GroupIcon& icon) {
  std::map<std::uint32_t, char> codes;
  constexpr std::string_view kCodes =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // A blank is the code for transparent, so skipped pixels need no further work.
  std::vector<std::string> rows(icon.height, std::string(icon.width, ' '));
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const IconPixel pixel = iconPixel(icon, x, y);
      if (pixel.transparent) continue;
      auto [it, added] = codes.try_emplace(pixel.colour, '?');
      // The size already counts the new colour, so the first one gets kCodes[0], 'a'.
      if (added) it->second = codes.size() <= kCodes.size() ? kCodes[codes.size() - 1] : '?';
      rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = it->second;
    }
  }
  std::string text = "/* XPM */\nstatic char *icon[] = {\n";
  // Width, height, number of colours and characters per pixel; the extra colour is the blank,
  // declared as None.
  text += "\"" + std::to_string(icon.width) + " " + std::to_string(icon.height) + " " +
          std::to_string(codes.size() + 1) + " 1\",\n\"  c None\",\n";
  for (const auto& [colour, code] : codes) {
    char line[32];
    std::snprintf(line, sizeof line, "\"%c c #%06X\",\n", code, colour);
    text += line;
  }
  for (std::size_t y = 0; y < rows.size(); ++y)
    text += "\"" + rows[y] + (y + 1 < rows.size() ? "\",\n" : "\"\n");
  return text + "};\n";
}

std::string DesktopEntries::entryText(const std::filesystem::path& root,
                                      const std::filesystem::path& program, const Group& group,
                                      const GroupItem& item, const std::filesystem::path& icon) {
  const std::string name = w16::ansiToUtf8(item.name);
  const std::string groupName = w16::ansiToUtf8(group.content.name);
  // env sets the root for the started program, so the entry works outside the session that wrote
  // it.
  const std::string exec = "env " + execArgument("W16_ROOT=" + root.string()) + " " +
                           execArgument(program.string()) + " --start " + execArgument(groupName) +
                           " " + execArgument(name);
  std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  text += "Name=" + entryValue(name) + "\n";
  text += "Comment=" + entryValue(groupName + " (" + w16::ansiToUtf8(item.command) + ")") + "\n";
  text += "Exec=" + execValue(exec) + "\n";
  if (!icon.empty()) text += "Icon=" + entryValue(icon.string()) + "\n";
  text += "Terminal=false\nCategories=Utility;\n";
  return text;
}

void DesktopEntries::update(const ProgramManager& manager) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::filesystem::path icons = folder_ / (prefix_ + "icons");
  std::filesystem::create_directories(icons, error);
  const std::filesystem::path root = w16::rootPath().lexically_normal();
  const std::filesystem::path program = thisProgram();
  std::set<std::string> written;
  for (const Group& group : manager.groups()) {
    // A group with a problem adds no ids, so the sweep below removes its entries.
    if (!group.problem.empty()) continue;
    for (const GroupItem& item : group.content.items) {
      std::string key = group.content.name;
      // The NUL keeps the pairs "AB", "C" and "A", "BC" apart. Items with equal names in one group
      // share an id, and the last one written stays.
      key.push_back('\0');
      key += item.name;
      const std::string id = prefix_ + hex(fnv1a(key));
      const std::filesystem::path icon = icons / (id + ".xpm");
      // The icon goes first so that a new entry does not name a picture that failed to be written.
      if (!w16::replaceFileContents(icon, iconXpm(item.icon))) continue;
      if (w16::replaceFileContents(folder_ / (id + ".desktop"),
                                   entryText(root, program, group, item, icon)))
        written.insert(id);
    }
  }
  // What is left of items that are gone.
  for (const auto& folder : {folder_, icons}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::string file = entry.path().filename().string();
      const std::string stem = entry.path().stem().string();
      // The icons folder itself starts with the prefix too; the test of the extension is what
      // spares it.
      const bool ours = file.starts_with(prefix_) && (entry.path().extension() == ".desktop" ||
                                                      entry.path().extension() == ".xpm");
      if (ours && !written.contains(stem)) std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace progman

/*
 * Turns a help request into an HTML page and hands it to the view. WinHelp words the call for the
 * transcript and asks findHelpTopic for the page; that finds the book's folder with findHelpBook,
 * looks the page up in the book's map and checks that its file exists. Nothing is kept between
 * calls: the environment, the map and the page title are read afresh, so an edited book takes
 * effect at the next call. HELP_QUIT skips the lookup and goes straight to the view.
 */
#include "w16/ui/help.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "w16/core/environment.h"
#include "w16/ui/model_internal.h"
#include "w16/ui/ui.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// "KVTX.HLP" and "C:\KVTX\KVTX.HLP" give "kvtx".
std::string bookName(std::string_view file) {
  // The folder is cut off before the extension, so a dot in a folder name does no harm:
  // "C:\A.B\KVTX" gives "kvtx".
  if (const auto slash = file.find_last_of("\\/:"); slash != std::string_view::npos)
    file.remove_prefix(slash + 1);
  if (const auto dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
  return lower(file);
}

std::optional<unsigned long> number(std::string_view text) {
  unsigned long value = 0;
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  // from_chars does not accept a "0x" prefix itself, hence the stripping above. The whole text
  // must be digits of the base: "12a", a bare "0x" and a value too large for unsigned long give
  // nothing.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The page of `key` ("index", "helponhelp" or a context number) in the book's map.
std::optional<std::string> mappedPage(const fs::path& book, std::string_view key) {
  std::ifstream map(book / "map.txt");
  const auto wanted = number(key);
  for (std::string line; std::getline(map, line);) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first, page;
    if (!(words >> first >> page)) continue;
    // Numbers are compared by value, so the key "0x20071" also finds a line that begins with
    // 131185. A word key must match exactly, case included. The first matching line wins.
    if (wanted ? number(first) == wanted : first == key) return page;
  }
  return std::nullopt;
}

std::string titleOf(const fs::path& page) {
  std::ifstream in(page);
  std::stringstream text;
  text << in.rdbuf();
  const std::string html = text.str();
  const auto open = html.find("<title>");
  const auto close = html.find("</title>");
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  // 7 is the length of "<title>": in "<title>Print</title>" open is 0 and close is 12, which
  // leaves 5 characters, "Print".
  return html.substr(open + 7, close - open - 7);
}

std::string hex(unsigned long value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%lX", value);
  return text;
}

std::string describe(unsigned command, unsigned long data) {
  switch (command) {
    case HELP_CONTEXT:
      return "context " + hex(data);
    case HELP_INDEX:
      return "index";
    case HELP_HELPONHELP:
      return "helponhelp";
    case HELP_QUIT:
      return "quit";
    default:
      return "command " + std::to_string(command);
  }
}

}  // namespace

std::optional<fs::path> findHelpBook(std::string_view file) {
  const std::string name = bookName(file);
  if (name.empty()) return std::nullopt;
  std::error_code error;
  if (const char* path = std::getenv("W16_HELP_PATH"); path != nullptr) {
    std::string_view folders(path);
    while (!folders.empty()) {
      const auto colon = folders.find(':');
      // An empty entry between two colons gives a relative path, so the book is then looked for in
      // the current folder.
      const fs::path book = fs::path(std::string(folders.substr(0, colon))) / name;
      if (fs::is_directory(book, error)) return book;
      if (colon == std::string_view::npos) break;
      folders.remove_prefix(colon + 1);
    }
  }
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // A program at /opt/x/bin/prog looks for the book "kvtx" in /opt/x/share/kvtx/help.
    const fs::path book = program.parent_path().parent_path() / "share" / name / "help";
    if (fs::is_directory(book, error)) return book;
  }
  return std::nullopt;
}

std::optional<HelpTopic> findHelpTopic(std::string_view file, unsigned command,
                                       unsigned long data) {
  const auto book = findHelpBook(file);
  if (!book) return std::nullopt;
  std::optional<std::string> page;
  if (command == HELP_CONTEXT) page = mappedPage(*book, hex(data));
  if (command == HELP_HELPONHELP) page = mappedPage(*book, "helponhelp");
  // An unmapped context number falls back to the index, but HELP_HELPONHELP does not. A page that
  // is mapped but has no file gives nothing, without a second try at the index.
  if (!page && (command == HELP_CONTEXT || command == HELP_INDEX))
    page = mappedPage(*book, "index");
  std::error_code error;
  if (!page || !fs::is_regular_file(*book / *page, error)) return std::nullopt;
  return HelpTopic{std::string(file), *book, *book / *page, titleOf(*book / *page)};
}

bool WinHelp(Window* /*owner*/, std::string_view file, unsigned command, unsigned long data) {
  const std::string line = "help " + std::string(file) + " " + describe(command, data);
  if (command == HELP_QUIT) {
    detail::record(line);
    ui::view().closeHelp();
    return true;
  }
  const auto topic = findHelpTopic(file, command, data);
  if (!topic) {
    detail::record(line + " not found");
    return false;
  }
  detail::record(line + " " + topic->page.filename().string());
  ui::view().showHelp(*topic);
  return true;
}

}  // namespace w16

/*
 * Turns the text of a UI script into a list of actions, one per line. Each line is trimmed,
 * skipped if blank or a comment, split into words and looked up in a table of verbs that gives the
 * allowed word count and the usage text. A switch then checks the arguments of the verb and stores
 * them in the action. Nothing is carried out here, and the first bad line ends the parse with an
 * error that names its number.
 */
#include "w16/ui/ui_script.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <map>

#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace w16 {

namespace {

// Splits a line into words; a word in double quotes may hold blanks and the escapes \" \\ \n
// \r \t. Any other backslash pair is an error: dropping the backslash would type
// "C:\KVTX\A.PRG" as "C:KVTXA.PRG" without a word.
Result<std::vector<std::string>> splitWords(std::string_view line, std::vector<bool>& quoted) {
  // `quoted` gets one entry per word, in step with the result. Callers need it because the quotes
  // themselves are dropped, yet \"3\" and 3 mean different things to some verbs.
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[at]))) {
      ++at;
      continue;
    }
    if (line[at] == '"') {
      std::string word;
      ++at;
      bool closed = false;
      while (at < line.size()) {
        const char character = line[at++];
        if (character == '"') {
          closed = true;
          break;
        }
        // A backslash as the last character of the line has no partner and is kept as it is; the
        // text is then reported as unterminated.
        if (character == '\\' && at < line.size()) {
          const char escaped = line[at++];
          switch (escaped) {
            case 'n':
              word.push_back('\n');
              break;
            case 't':
              word.push_back('\t');
              break;
            case 'r':
              word.push_back('\r');
              break;
            case '"':
            case '\\':
              word.push_back(escaped);
              break;
            default:
              return Error{std::string("unknown escape \\") + escaped +
                           " in quoted text (a backslash is written \\\\)"};
          }
        } else {
          word.push_back(character);
        }
      }
      if (!closed) return Error{"unterminated quoted text"};
      words.push_back(std::move(word));
      quoted.push_back(true);
      // No blank is required after the closing quote: \"a\"b gives the two words a and b.
      continue;
    }
    // A quote opens quoted text only at the start of a word; inside an unquoted word it is an
    // ordinary character.
    const std::size_t start = at;
    while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    words.emplace_back(line.substr(start, at - start));
    quoted.push_back(false);
  }
  return words;
}

// A decimal number within the range of int: ids, indexes, positions and waits are ints to the
// model, and the headless view adds waits up without overflow.
bool parseNumber(std::string_view text, long& value) {
  if (text.empty()) return false;
  // The end pointer must reach the end of the text, so 12x is refused. from_chars takes a minus
  // sign but neither a plus sign nor leading blanks. `value` may have been written even when the
  // result is false.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= INT_MIN &&
         value <= INT_MAX;
}

// A target is an id, or a window and an id joined by a slash. The last slash divides them, so the
// window part may contain slashes: Main/Tools/12 gives window Main/Tools and id 12. Without a
// slash the window stays empty. The target is written only once the id has parsed.
bool parseTarget(std::string_view text, ScriptTarget& target) {
  const auto slash = text.rfind('/');
  long id = 0;
  if (!parseNumber(slash == std::string_view::npos ? text : text.substr(slash + 1), id))
    return false;
  target.id = static_cast<int>(id);
  target.window =
      slash == std::string_view::npos ? std::string() : std::string(text.substr(0, slash));
  return true;
}

// Accepts the SB_ names, in exactly this spelling, or a number from SB_LINEUP to SB_ENDSCROLL. The
// horizontal and vertical names stand side by side because the script may use either.
bool parseScrollCode(std::string_view text, long& code) {
  static const std::map<std::string_view, int> kCodes = {{"SB_LINEUP", SB_LINEUP},
                                                         {"SB_LINELEFT", SB_LINELEFT},
                                                         {"SB_LINEDOWN", SB_LINEDOWN},
                                                         {"SB_LINERIGHT", SB_LINERIGHT},
                                                         {"SB_PAGEUP", SB_PAGEUP},
                                                         {"SB_PAGELEFT", SB_PAGELEFT},
                                                         {"SB_PAGEDOWN", SB_PAGEDOWN},
                                                         {"SB_PAGERIGHT", SB_PAGERIGHT},
                                                         {"SB_THUMBPOSITION", SB_THUMBPOSITION},
                                                         {"SB_THUMBTRACK", SB_THUMBTRACK},
                                                         {"SB_TOP", SB_TOP},
                                                         {"SB_LEFT", SB_LEFT},
                                                         {"SB_BOTTOM", SB_BOTTOM},
                                                         {"SB_RIGHT", SB_RIGHT},
                                                         {"SB_ENDSCROLL", SB_ENDSCROLL}};
  if (const auto found = kCodes.find(text); found != kCodes.end()) {
    code = found->second;
    return true;
  }
  return parseNumber(text, code) && code >= SB_LINEUP && code <= SB_ENDSCROLL;
}

struct VerbInfo {
  ScriptVerb verb;
  std::size_t minimumWords;  // including the verb
  std::size_t maximumWords;
  const char* usage;
};

// Built on the first call and shared afterwards. The word counts include the verb, and parseLine
// relies on them for its indexing, so a changed count must be matched in its switch.
const std::map<std::string_view, VerbInfo>& verbs() {
  static const std::map<std::string_view, VerbInfo> kVerbs = {
      {"wait", {ScriptVerb::Wait, 2, 2, "wait <ms>"}},
      {"menu", {ScriptVerb::Menu, 2, 2, "menu <command id>"}},
      {"click", {ScriptVerb::Click, 2, 2, "click <control>"}},
      {"type", {ScriptVerb::Type, 3, 3, "type <control> \"<text>\""}},
      {"focus", {ScriptVerb::Focus, 2, 2, "focus <control>"}},
      {"scroll", {ScriptVerb::Scroll, 3, 4, "scroll <control> <code> [<position>]"}},
      {"select", {ScriptVerb::Select, 3, 3, "select <control> <index> | \"<item>\""}},
      {"dblclick", {ScriptVerb::DoubleClick, 3, 3, "dblclick <control> <index> | \"<item>\""}},
      {"answer", {ScriptVerb::Answer, 2, 2, "answer <button>"}},
      {"close", {ScriptVerb::Close, 1, 2, "close [<window>]"}},
      {"key",
       {ScriptVerb::Key, 2, 2,
        "key Enter | Escape | Tab | Shift+Tab | F1 | Shift+F1 | Alt+<letter>"}},
      {"expect", {ScriptVerb::Expect, 3, 3, "expect <control> \"<text>\""}},
      {"mouse", {ScriptVerb::Mouse, 5, 6, "mouse <window> left|right|middle [down|up] <x> <y>"}},
      {"move", {ScriptVerb::Move, 4, 4, "move <window> <x> <y>"}},
      {"size", {ScriptVerb::Size, 4, 4, "size <window> <width> <height>"}},
      {"await", {ScriptVerb::Await, 2, 2, "await <window>"}},
      {"end", {ScriptVerb::End, 1, 1, "end"}},
  };
  return kVerbs;
}

// Expects a trimmed line that is not empty, since words[0] is read without a check; parseUiScript
// sees to that.
Result<ScriptAction> parseLine(std::string_view line, int number) {
  std::vector<bool> quoted;
  auto split = splitWords(line, quoted);
  if (!split) return Error{split.error()};
  const std::vector<std::string>& words = *split;
  const auto found = verbs().find(words[0]);
  // A verb in quotes is refused even when its spelling is right.
  if (found == verbs().end() || quoted[0]) return Error{"unknown action '" + words[0] + "'"};
  const VerbInfo& info = found->second;
  // From here on, words up to the verb's minimum exist; only the optional ones need a size check.
  if (words.size() < info.minimumWords || words.size() > info.maximumWords)
    return Error{std::string("expected: ") + info.usage};
  ScriptAction action;
  action.line = number;
  action.source = std::string(line);
  action.verb = info.verb;
  const auto usage = [&info] { return Error{std::string("expected: ") + info.usage}; };
  switch (info.verb) {
    case ScriptVerb::Wait:
    case ScriptVerb::Menu:
      if (!parseNumber(words[1], action.number) || action.number < 0) return usage();
      break;
    case ScriptVerb::Click:
    case ScriptVerb::Focus:
      if (!parseTarget(words[1], action.target)) return usage();
      break;
    case ScriptVerb::Type:
    case ScriptVerb::Expect:
      // The text must be in quotes even if it is a single word or a number: type 12 abc is an
      // error, type 12 \"abc\" is not.
      if (!parseTarget(words[1], action.target) || !quoted[2]) return usage();
      action.text = words[2];
      break;
    case ScriptVerb::Scroll:
      if (!parseTarget(words[1], action.target) || !parseScrollCode(words[2], action.number))
        return usage();
      // Without a fourth word, the position keeps the default of ScriptAction.
      if (words.size() == 4 && !parseNumber(words[3], action.position)) return usage();
      break;
    case ScriptVerb::Select:
    case ScriptVerb::DoubleClick:
      if (!parseTarget(words[1], action.target)) return usage();
      // The quotes decide the meaning: select 12 \"3\" looks for an item by its text, select 12 3
      // gives an index.
      if (quoted[2]) {
        action.byText = true;
        action.text = words[2];
      } else if (!parseNumber(words[2], action.number) || action.number < 0) {
        return usage();
      }
      break;
    case ScriptVerb::Answer:
      action.number = buttonFromName(words[1]);
      // 0 stands for a name that is no button, so it can't be a valid button number here.
      if (action.number == 0) return Error{"unknown button '" + words[1] + "'"};
      break;
    case ScriptVerb::Close:
      // Without a window the text stays empty.
      if (words.size() == 2) action.text = words[1];
      break;
    case ScriptVerb::Key:
      if (words[1] != "Enter" && words[1] != "Escape" && words[1] != "Tab" &&
          words[1] != "Shift+Tab" && words[1] != "F1" && words[1] != "Shift+F1" &&
          !isMnemonicKey(words[1]))
        return usage();
      action.text = words[1];
      break;
    case ScriptVerb::Mouse: {
      static const std::map<std::string_view, long> kButtons = {
          {"left", 0}, {"right", 1}, {"middle", 2}};
      const auto button = kButtons.find(words[2]);
      if (quoted[1] || button == kButtons.end()) return usage();
      action.text = words[1];
      action.number = button->second;
      std::size_t at = 3;
      // Six words mean that down or up is present, which moves the coordinates one word on. In
      // mouse Main left down 10 20 they are words 4 and 5; in mouse Main left 10 20 they are words
      // 3 and 4, and the position keeps its default.
      if (words.size() == 6) {
        if (words[3] == "down")
          action.position = kMouseDown;
        else if (words[3] == "up")
          action.position = kMouseUp;
        else
          return usage();
        at = 4;
      }
      // Negative coordinates are accepted, as they are for move.
      if (!parseNumber(words[at], action.x) || !parseNumber(words[at + 1], action.y))
        return usage();
      break;
    }
    case ScriptVerb::Move:
    case ScriptVerb::Size:
      // Move and size share the two number fields, so for size x is the width and y the height;
      // only size refuses negative values.
      if (quoted[1] || !parseNumber(words[2], action.x) || !parseNumber(words[3], action.y) ||
          (info.verb == ScriptVerb::Size && (action.x < 0 || action.y < 0)))
        return usage();
      action.text = words[1];
      break;
    case ScriptVerb::Await:
      if (quoted[1]) return usage();
      action.text = words[1];
      break;
    // Parsing goes on after an end line, so the lines below it must be valid too.
    case ScriptVerb::End:
      break;
  }
  return action;
}

}  // namespace

bool isMnemonicKey(std::string_view key) {
  // The prefix alone is refused as well, which guarantees that letter[0] below exists.
  if (key.size() <= kAltPrefix.size() || key.substr(0, kAltPrefix.size()) != kAltPrefix)
    return false;
  const std::string_view letter = key.substr(kAltPrefix.size());
  // One character: a lead byte and only continuation bytes after it.
  for (std::size_t i = 1; i < letter.size(); ++i)
    if ((static_cast<unsigned char>(letter[i]) & 0xC0) != 0x80) return false;
  // The first byte must not be a continuation byte. Together with the loop this admits one
  // character of any length in UTF-8, such as the two bytes C5 82, but not two letters.
  return (static_cast<unsigned char>(letter[0]) & 0xC0) != 0x80;
}

Result<std::vector<ScriptAction>> parseUiScript(std::string_view text) {
  std::vector<ScriptAction> actions;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // After a last line without a newline the rest becomes empty, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so that the numbers in errors and
    // actions match the script's own lines.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = 0;
    while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first]))) ++first;
    line.remove_prefix(first);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
      line.remove_suffix(1);
    // Tested after trimming, so an indented # starts a comment too. Further along a line, # is an
    // ordinary character.
    if (line.empty() || line.front() == '#') continue;
    auto action = parseLine(line, number);
    // The actions parsed so far are dropped: a script is accepted whole or not at all.
    if (!action) return Error{"line " + std::to_string(number) + ": " + action.error()};
    actions.push_back(std::move(*action));
  }
  return actions;
}

}  // namespace w16

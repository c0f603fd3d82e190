/*
 * Splits an execute string into commands. The parser looks for each "[" and hands the text behind
 * it to a reader, whose final position tells where to look for the next one. An error anywhere
 * discards the commands already read, so a caller gets the whole list or nothing.
 */
#include "tools/progman/execute_string.h"

namespace progman {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Reads the text of one command from just after "[" to its "]".
class CommandReader {
 public:
  CommandReader(std::string_view text, std::size_t at) : text_(text), at_(at) {}

  std::optional<Command> read() {
    skipBlanks();
    Command command;
    while (at_ < text_.size() && isNameCharacter(text_[at_])) command.name.push_back(text_[at_++]);
    if (command.name.empty()) return std::nullopt;
    skipBlanks();
    // The list is optional: [Reload] and [Reload()] both give no arguments.
    if (at_ < text_.size() && text_[at_] == '(') {
      ++at_;
      if (!readArguments(command.arguments)) return std::nullopt;
      skipBlanks();
    }
    if (at_ >= text_.size() || text_[at_] != ']') return std::nullopt;
    ++at_;
    return command;
  }

  std::size_t position() const { return at_; }

 private:
  void skipBlanks() {
    while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
  }

  // The arguments up to and including the ")".
  bool readArguments(std::vector<std::string>& arguments) {
    std::string argument;
    bool quoted = false;   // the argument has a quoted part, so even "" is an argument
    std::size_t keep = 0;  // the length without the blanks that trail an unquoted part
    skipBlanks();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') {
        // There is no escape for a quote; "a""b" is two quoted parts that join to ab.
        const std::size_t close = text_.find('"', at_);
        if (close == std::string_view::npos) return false;
        argument.append(text_.substr(at_, close - at_));
        // Blanks inside the quotes count as kept, so the resize below cannot cut them off.
        keep = argument.size();
        quoted = true;
        at_ = close + 1;
      } else if (c == ',' || c == ')') {
        argument.resize(keep);
        // Only a lone ")" adds nothing: () has no arguments, while (a,) has two, "a" and an empty
        // one.
        if (c == ',' || quoted || !argument.empty() || !arguments.empty())
          arguments.push_back(argument);
        if (c == ')') return true;
        argument.clear();
        quoted = false;
        keep = 0;
        skipBlanks();
      } else if (c == '(' || c == '[' || c == ']') {
        return false;
      } else {
        // Leading blanks are dropped; later ones are stored but do not move `keep`. For "a b " the
        // argument grows to 4 characters while `keep` stays at 3.
        if (!isBlank(c) || !argument.empty()) argument.push_back(c);
        if (!isBlank(c)) keep = argument.size();
      }
    }
    return false;
  }

  std::string_view text_;
  std::size_t at_;
};

}  // namespace

std::optional<std::vector<Command>> parseExecuteString(std::string_view text) {
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  std::vector<Command> commands;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && isBlank(text[at])) ++at;
    // A string that is empty or all blanks is well formed and gives an empty list.
    if (at == text.size()) break;
    if (text[at] != '[') return std::nullopt;
    CommandReader reader(text, at + 1);
    std::optional<Command> command = reader.read();
    if (!command) return std::nullopt;
    commands.push_back(std::move(*command));
    at = reader.position();
  }
  return commands;
}

}  // namespace progman

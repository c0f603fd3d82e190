/*
 * Drives the program with one shell command per request, reading back its output and exit status.
 * A successful background start sets running_, without which stop() sends no --exit, so start()
 * has to come first.
 */
#include "tests/scripts/progman_runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace scrx16::testing {

namespace {

std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped one and
  // reopens them: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Standard output of a command, and whether it ended with status 0.
bool capture(const std::string& command, std::string& output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, got);
  const int status = ::pclose(pipe);
  // A command ended by a signal has no exit status and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string ProgmanRunner::start(const std::filesystem::path& setup) {
  std::string pid;
  if (!capture(shellQuote(program_.string()) + " --background", pid))
    return "progman --background did not start";
  // Set before the strings are sent, so that a failing one still leaves stop() a program to end.
  running_ = true;
  std::ifstream lines(setup);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string ignored;
    if (!capture(shellQuote(program_.string()) + " --execute " + shellQuote(line), ignored))
      return "progman did not carry out " + line;
  }
  return "";
}

std::string ProgmanRunner::list() const {
  std::string output;
  if (!capture(shellQuote(program_.string()) + " --list", output))
    output += "(progman --list failed)\n";
  return output;
}

void ProgmanRunner::stop() {
  if (!running_) return;
  running_ = false;
  std::string ignored;
  (void)capture(shellQuote(program_.string()) + " --exit", ignored);
}

}  // namespace scrx16::testing

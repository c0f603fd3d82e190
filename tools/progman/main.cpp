// progman: the Program Manager of a w16 machine root (see progman --help, docs/progman.md).
#include <cstdio>
#include <string_view>
#include <vector>

#include "tools/progman/options.h"
#include "tools/progman/progman_app.h"

// Parses the command line, hands over to the one function that carries out the chosen mode, and
// returns that function's result as the exit status. Arguments that do not parse end the run with
// status 2 before any mode begins.
int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto options = progman::parseOptions(arguments);
  if (!options) {
    std::fprintf(stderr, "progman: %s\n", options.error().c_str());
    return 2;
  }
  switch (options->mode) {
    case progman::Mode::Help:
      std::fputs(progman::helpText().data(), stdout);
      return 0;
    case progman::Mode::List:
      return progman::printGroups();
    case progman::Mode::Execute:
      return progman::sendExecute(options->text);
    case progman::Mode::Exit:
      return progman::endProgramManager();
    case progman::Mode::Start:
      return progman::startGroupItem(options->text, options->item);
    // Window, Headless and Background all come here, so the whole options go along.
    default:
      return progman::runProgramManager(*options);
  }
}

#pragma once
// What each mode of the progman command line does; each returns the exit status.

#include <string_view>

#include "tools/progman/options.h"

namespace progman {

// The Program Manager of the root: with its window, headless, or headless in the background.
int runProgramManager(const Options& options);
// --list
int printGroups();
// --execute: 0 done, 1 refused, 2 no Program Manager.
int sendExecute(std::string_view text);
// --exit: ends the running Program Manager and waits until it has ended.
int endProgramManager();
// --start
int startGroupItem(std::string_view group, std::string_view item);

}  // namespace progman

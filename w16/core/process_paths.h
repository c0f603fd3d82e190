#pragma once
// Where WinExec finds the program of a command line.

#include <filesystem>
#include <optional>
#include <string_view>

namespace w16::process {

// The host file of a DOS program name: a name without extension is tried with ".EXE" first;
// a name without directory is looked up in the current, the Windows and the system directory,
// then among the programs the machine has without a file on its drives ([Programs] of w16.ini,
// "REGSVR.EXE=/usr/bin/regsvr": the host file of a program of the system's own).
std::optional<std::filesystem::path> findProgram(std::string_view dosName);

}  // namespace w16::process

#pragma once
// Where SETUP works: the source directory (its own, on the disk), the work directory for the
// setup script, the program directory for the interpreter and the de-installer, and the
// system directory for the support libraries. Directory paths other than the source end with a
// backslash.

#include <string>
#include <string_view>

namespace setup {

struct BootstrapPaths {
  std::string source;   // upper case: "A:\", "C:\DISK"
  std::string work;     // "C:\WINDOWS\TEMP\"
  std::string program;  // "C:\WINDOWS\TAMBRIX\"
  std::string system;   // "C:\WINDOWS\SYSTEM\"
};

// The directory of the program file: the module file name (at most 128 characters, ASCII
// upper-cased) without its last backslash and what follows; a bare "X:" gets its backslash.
std::string SourceDirectoryOf(std::string_view moduleFileName);

// The SYSTEM32 form of the system directory: its trailing backslash replaced by "32\".
std::string System32Form(std::string_view systemDirectory);

// SETUP's start-up: the source directory of the running program becomes the current drive and
// directory, and the work directory (Windows directory + "TEMP") and the program directory
// (+ "TAMBRIX") are created. Failures are ignored: a step that needs them reports its own.
BootstrapPaths PrepareBootstrapPaths();

}  // namespace setup

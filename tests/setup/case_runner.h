#pragma once
// The golden process cases of setup and unsetup: one folder per case under cases/, holding
// - the machine as tests/scripts/case_setup.h makes it (drive_a/ is the distribution disk,
//   drive_c/ a tree on C:, "fixtures" the directives, "program" among them for the built
//   programs);
// - "command": the DOS command line started, "A:\SETUP.EXE" or "C:\WINDOWS\TAMBRIX\UNSETUP.EXE
//   KVTX WIN";
// - "answers.<module>": the UI script of that program (answers.setup, answers.scrx16, ...);
// - "files": DOS paths whose contents are shown afterwards;
// - "file_size_limit": the bytes no file of the run may grow beyond (a write error);
// and the golden files: "status.golden" (the started program's exit status),
// "transcript.<module>.golden" for each program that wrote a transcript (SETUP's and UNSETUP's
// without times), "drive_c.golden" (the listing of C:, the built programs by name),
// "files.golden". W16_UPDATE_GOLDEN=1 rewrites them from the run.

#include <filesystem>
#include <string>
#include <vector>

namespace installer::testing {

std::vector<std::string> caseNames(const std::filesystem::path& cases);

// Runs the case and compares every golden file; a case that needs what the machine lacks is
// skipped.
void runGoldenCase(const std::filesystem::path& caseDir);

}  // namespace installer::testing

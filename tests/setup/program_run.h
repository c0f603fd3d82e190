#pragma once
// Runs the setup programs as processes on a test root, headless, the way a user starts them:
// the program by its DOS path (through the drive links, so it knows where it was started
// from), each program of the run with its own answers (W16_UI_SCRIPT_<MODULE>) and transcript
// (W16_TRANSCRIPT_<MODULE>), and waits until every setup program of the root has ended (SETUP
// ends once the interpreter closed its window, while the interpreter goes on).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace installer::testing {

// The built programs by name, "setup", "scrx16", "unsetup", "progman", as the distribution
// disk carries them (without their debugging information).
const std::map<std::string, std::filesystem::path>& builtPrograms();

// Names for the listing of a drive (tests/scripts/drive_listing.h): the CRC-32 of each file (the
// listing recognises an SZDD copy by what it expands to).
std::map<std::uint32_t, std::string> namesOfFiles(
    const std::map<std::string, std::filesystem::path>& files);

struct ProgramRun {
  int status = -1;  // the exit status (-1 for a program started as an icon is)
  std::map<std::string, std::string> transcripts;  // by module name: "SETUP", "SCRX16", ...
  bool finished = false;                           // every program of the run ended
};

// The modules whose transcripts a run collects and whose end it waits for.
inline constexpr const char* kModules[] = {"SETUP", "SCRX16", "UNSETUP", "KVTX"};

// Runs `commandLine` (the program as a DOS path, then its arguments split at single blanks) on
// the root, with the UI script of each module that `answers` names. The local time is fixed
// (21/03/1998 14:05:09) and the clock virtual. With `fileSizeLimit` no file of the run may grow
// beyond that many bytes (a write beyond fails, as on a full disk).
ProgramRun runOnRoot(const std::filesystem::path& root, const std::string& commandLine,
                     const std::map<std::string, std::filesystem::path>& answers = {},
                     std::optional<std::uint64_t> fileSizeLimit = std::nullopt);

// The same command line started as Program Manager starts an item (WinExec), waiting for the
// started program and then for the setup programs of the root.
ProgramRun startAsItem(const std::filesystem::path& root, const std::string& commandLine,
                       const std::map<std::string, std::filesystem::path>& answers = {});

// The transcript without the time of each line: a program that waits for another one lets real
// time pass.
std::string withoutTimes(const std::string& transcript);

std::string readText(const std::filesystem::path& path);

}  // namespace installer::testing

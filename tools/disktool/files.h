#pragma once
// File helpers shared by the commands. Outputs are written through w16/core/atomic_file.h, so
// they appear complete or not at all.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/disktool/disktool.h"
#include "w16/core/result.h"

namespace disktool {

w16::Result<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path);

// True when both paths name the same existing file (links and letter case of the host
// included).
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);

// Where a command that turns INPUT into a file of another name writes: DIRECTORY (the second
// positional argument, default the folder of INPUT) / the name. Fails when the name would be
// a path or the output would be the input itself.
w16::Result<std::filesystem::path> outputPath(const Arguments& arguments, const std::string& name);

}  // namespace disktool

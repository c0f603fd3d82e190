#pragma once
// File helpers shared by the commands.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/disktool/disktool.h"
#include "w16/core/result.h"

namespace disktool {

w16::Result<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path);

// Where a command that turns INPUT into a file of another name writes: DIRECTORY (the second
// positional argument, default the folder of INPUT) / the name. Fails when the name would be
// a path or the output would be the input itself.
w16::Result<std::filesystem::path> outputPath(const Arguments& arguments, const std::string& name);

}  // namespace disktool

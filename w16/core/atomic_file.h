#pragma once
// Whole-file writes that never leave a half-written file: the new contents go to a fresh file
// beside the target, which then replaces it in one rename.

#include <filesystem>
#include <string>
#include <string_view>

#include "w16/core/result.h"

namespace w16 {

// Replaces (or creates) the file with the bytes. A symbolic link is followed, so the file it
// points to is replaced; an existing file keeps its permission bits, and a read-only one (no
// write bit) is refused, as Windows refuses to write it.
Status replaceFileContents(const std::filesystem::path& file, std::string_view bytes);

// The whole file, or an error when it cannot be read (a missing file is an error too).
Result<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace w16

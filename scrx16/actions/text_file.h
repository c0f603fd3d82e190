#pragma once
// Text files that the installation commands edit as a whole: read through a read/write open (so
// a file the command could not write is refused before any work), split into the lines the
// support library's line reader gives, and written back in one piece through a new file and a
// rename, so that a crash leaves the old file or the new one and never a part of either.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrx16 {

// The lines of the bytes: each ends at CR LF (removed; a lone CR or LF stays in the line) or
// after `maxLength` bytes, the rest being the next line. Bytes after the last CR LF are a last
// line; a file that ends with CR LF has no empty line after it.
std::vector<std::string> SplitLines(std::string_view bytes,
                                    std::size_t maxLength = std::string_view::npos);
// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// The whole file, when it exists and opens for reading and writing.
std::optional<std::string> ReadWritableFile(std::string_view dosPath);
// The same, or an empty file created in its place when it does not open; nothing when it can
// neither be opened nor created, or its bytes cannot be read.
std::optional<std::string> ReadOrCreateWritableFile(std::string_view dosPath);
// Replaces (or creates) the file with the bytes; false when it could not, the file then being
// as it was.
bool ReplaceFile(std::string_view dosPath, std::string_view bytes);

}  // namespace scrx16

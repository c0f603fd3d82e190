/*
 * Shared path and reading helpers: they load a file whole, tell whether two paths are one file,
 * and work out where a command writes.
 */
#include "tools/disktool/files.h"

#include "w16/core/atomic_file.h"

namespace disktool {

namespace fs = std::filesystem;

w16::Result<std::vector<std::uint8_t>> readWholeFile(const fs::path& path) {
  std::error_code error;
  // A directory gets a message of its own before any attempt to read it.
  if (fs::is_directory(path, error)) return w16::Error{path.string() + ": is a directory"};
  auto bytes = w16::readWholeFile(path);
  if (!bytes) return w16::Error{bytes.error()};
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool sameFile(const fs::path& first, const fs::path& second) {
  std::error_code error;
  // A path that does not exist sets the error and counts as different, so a new output passes.
  return fs::equivalent(first, second, error) && !error;
}

// Needs at least one positional argument; at(0) throws without it.
w16::Result<fs::path> outputPath(const Arguments& arguments, const std::string& name) {
  const fs::path input = arguments.positional.at(0);
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return w16::Error{"'" + name + "' is not a file name"};
  fs::path folder =
      arguments.positional.size() > 1 ? fs::path(arguments.positional[1]) : input.parent_path();
  // A bare input name such as SETUP.EX_ has an empty parent path, which means the current folder.
  if (folder.empty()) folder = ".";
  const fs::path output = folder / name;
  if (sameFile(input, output))
    return w16::Error{output.string() + " is the input; it is not overwritten"};
  return output;
}

}  // namespace disktool

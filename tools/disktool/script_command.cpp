// encode / decode of setup scripts (tools/disktool/script_encoding.h).

#include <ostream>
#include <string>

#include "tools/disktool/disktool.h"
#include "tools/disktool/files.h"
#include "tools/disktool/script_encoding.h"
#include "w16/core/atomic_file.h"

namespace disktool {

namespace {

enum class Direction { Encode, Decode };

// Both directions share the argument checks, reading, writing and messages; they differ in the
// conversion and in the command name shown. The input is held whole in memory.
int transform(const Arguments& arguments, Io io, Direction direction) {
  const char* command = direction == Direction::Encode ? "encode" : "decode";
  if (arguments.positional.size() != 2) {
    io.err << "usage: disktool " << command << " INPUT OUTPUT\n";
    return kExitUsage;
  }
  const std::filesystem::path input = arguments.positional[0];
  const std::filesystem::path output = arguments.positional[1];
  // Checked before anything is read or written. An output that does not exist yet is never the
  // same file, so it passes.
  if (sameFile(input, output)) {
    io.err << "disktool " << command << ": " << output.string()
           << " is the input; it is not overwritten\n";
    return kExitFailure;
  }
  auto bytes = readWholeFile(input);
  if (!bytes) {
    io.err << "disktool " << command << ": " << bytes.error() << "\n";
    return kExitFailure;
  }
  std::string text(bytes->begin(), bytes->end());
  auto result = direction == Direction::Encode ? encodeScript(std::move(text))
                                               : decodeScript(std::move(text));
  if (!result) {
    // The conversion errors are worded to follow the file name, as in "SETUP.INF is not an encoded
    // script".
    io.err << "disktool " << command << ": " << input.string() << " " << result.error() << "\n";
    return kExitFailure;
  }
  // The output is touched only after the conversion has succeeded, so a refused script leaves an
  // existing output as it was.
  if (auto written = w16::replaceFileContents(output, *result); !written) {
    io.err << "disktool " << command << ": " << written.error() << "\n";
    return kExitFailure;
  }
  io.out << input.string() << " -> " << output.string() << "\n";
  return kExitSuccess;
}

}  // namespace

// Fails on a script that already carries the marker, so running it on its own output does not
// encode twice.
int runEncode(const Arguments& arguments, Io io) {
  return transform(arguments, io, Direction::Encode);
}

// Fails on plain text, which lacks the marker.
int runDecode(const Arguments& arguments, Io io) {
  return transform(arguments, io, Direction::Decode);
}

}  // namespace disktool

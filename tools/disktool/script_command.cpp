// encode / decode of setup scripts: an encoded script is the marker 0x00 0x40 followed by the
// script with every byte scrambled by the support library (CR LF and TAB stay as they are).

#include <ostream>
#include <string>

#include "setupsupport/text.h"
#include "tools/disktool/disktool.h"
#include "tools/disktool/files.h"
#include "w16/core/atomic_file.h"

namespace disktool {

namespace {

constexpr char kEncodedMarker[2] = {0x00, 0x40};

bool startsWithMarker(const std::string& text) {
  return text.size() >= 2 && text[0] == kEncodedMarker[0] && text[1] == kEncodedMarker[1];
}

// The 1-based number of the first line that would not decode back, or 0.
std::size_t firstLineLost(const std::string& text) {
  std::size_t line = 1;
  for (std::size_t start = 0; start <= text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (!setupsupport::ScramblesLosslessly(std::string_view(text).substr(start, end - start)))
      return line;
    start = end + 1;
  }
  return 0;
}

enum class Direction { Encode, Decode };

int transform(const Arguments& arguments, Io io, Direction direction) {
  const char* command = direction == Direction::Encode ? "encode" : "decode";
  if (arguments.positional.size() != 2) {
    io.err << "usage: disktool " << command << " INPUT OUTPUT\n";
    return kExitUsage;
  }
  const std::filesystem::path input = arguments.positional[0];
  const std::filesystem::path output = arguments.positional[1];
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
  if (direction == Direction::Encode) {
    if (startsWithMarker(text)) {
      io.err << "disktool encode: " << input.string() << " is already an encoded script\n";
      return kExitFailure;
    }
    if (const std::size_t line = firstLineLost(text); line != 0) {
      io.err << "disktool encode: " << input.string() << ": line " << line
             << " holds a control character that an encoded script cannot keep\n";
      return kExitFailure;
    }
    setupsupport::ScrambleLine(text);
    text.insert(0, kEncodedMarker, 2);
  } else {
    if (!startsWithMarker(text)) {
      io.err << "disktool decode: " << input.string() << " is not an encoded script\n";
      return kExitFailure;
    }
    text.erase(0, 2);
    setupsupport::UnscrambleLine(text);
  }
  if (auto written = w16::replaceFileContents(output, text); !written) {
    io.err << "disktool " << command << ": " << written.error() << "\n";
    return kExitFailure;
  }
  io.out << input.string() << " -> " << output.string() << "\n";
  return kExitSuccess;
}

}  // namespace

int runEncode(const Arguments& arguments, Io io) {
  return transform(arguments, io, Direction::Encode);
}

int runDecode(const Arguments& arguments, Io io) {
  return transform(arguments, io, Direction::Decode);
}

}  // namespace disktool

#include <limits>
#include <ostream>

#include "tools/disktool/disktool.h"
#include "tools/disktool/files.h"
#include "tools/disktool/szdd_compressor.h"
#include "tools/disktool/szdd_names.h"
#include "w16/core/atomic_file.h"

namespace disktool {

int runCompress(const Arguments& arguments, Io io) {
  if (arguments.positional.empty() || arguments.positional.size() > 2) {
    io.err << "usage: disktool compress [--name NAME] INPUT [DIRECTORY]\n";
    return kExitUsage;
  }
  const std::filesystem::path input = arguments.positional[0];
  const CompressedName derived = compressedName(input.filename().string());
  auto output = outputPath(arguments, arguments.value("name").value_or(derived.name));
  if (!output) {
    io.err << "disktool compress: " << output.error() << "\n";
    return kExitFailure;
  }
  auto data = readWholeFile(input);
  if (!data) {
    io.err << "disktool compress: " << data.error() << "\n";
    return kExitFailure;
  }
  if (data->size() > std::numeric_limits<std::uint32_t>::max()) {
    io.err << "disktool compress: " << input.string()
           << ": 4 GiB or more do not fit an SZDD file\n";
    return kExitFailure;
  }
  const auto compressed = compressSzdd(*data, derived.missingCharacter);
  if (auto written = w16::replaceFileContents(*output, compressed); !written) {
    io.err << "disktool compress: " << written.error() << "\n";
    return kExitFailure;
  }
  io.out << input.string() << " -> " << output->string() << " (" << data->size() << " -> "
         << compressed.size() << " bytes)\n";
  return kExitSuccess;
}

}  // namespace disktool

#include <ostream>

#include "tools/disktool/disktool.h"
#include "tools/disktool/files.h"
#include "tools/disktool/szdd_names.h"
#include "w16/core/atomic_file.h"
#include "w16/core/lz.h"

namespace disktool {

int runExpand(const Arguments& arguments, Io io) {
  if (arguments.positional.empty() || arguments.positional.size() > 2) {
    io.err << "usage: disktool expand [--name NAME] INPUT [DIRECTORY]\n";
    return kExitUsage;
  }
  const std::filesystem::path input = arguments.positional[0];
  auto source = w16::lz::open(input);
  if (!source) {
    io.err << "disktool expand: " << source.error() << "\n";
    return kExitFailure;
  }
  std::optional<std::string> name = arguments.value("name");
  if (!name) {
    const std::uint8_t missing = source->header() ? source->header()->missingCharacter : 0;
    name = expandedName(input.filename().string(), missing);
    if (!name) {
      io.err << "disktool expand: cannot derive the expanded name of " << input.string()
             << "; give it with --name\n";
      return kExitUsage;
    }
  }
  auto output = outputPath(arguments, *name);
  if (!output) {
    io.err << "disktool expand: " << output.error() << "\n";
    return kExitFailure;
  }
  auto file = w16::AtomicFileWriter::create(*output);
  if (!file) {
    io.err << "disktool expand: " << file.error() << "\n";
    return kExitFailure;
  }
  std::vector<std::uint8_t> buffer(1 << 16);
  std::uint64_t total = 0;
  for (;;) {
    auto read = source->read(buffer);
    if (!read) {
      io.err << "disktool expand: " << input.string() << " is damaged: " << read.error() << "\n";
      return kExitFailure;
    }
    if (*read == 0) break;
    if (auto written = file->write({buffer.data(), *read}); !written) {
      io.err << "disktool expand: " << written.error() << "\n";
      return kExitFailure;
    }
    total += *read;
  }
  if (auto committed = file->commit(); !committed) {
    io.err << "disktool expand: " << committed.error() << "\n";
    return kExitFailure;
  }
  io.out << input.string() << " -> " << output->string() << " (" << total << " bytes"
         << (source->compressed() ? "" : ", not compressed, copied unchanged") << ")\n";
  return kExitSuccess;
}

}  // namespace disktool

/*
 * Expands one file piece by piece into an output that takes its place only on commit. The name is
 * settled first, from the option or from the input's name and header; then the output is created
 * and a loop reads pieces into the writer's buffer and submits them. The writer has to be finished
 * before the commit, and each failure returns before the commit is reached.
 */
#include <ostream>
#include <string>

#include "tools/disktool/disktool.h"
#include "tools/disktool/files.h"
#include "tools/disktool/szdd_names.h"
#include "w16/core/atomic_file.h"
#include "w16/core/lz.h"
#include "w16/core/write_behind.h"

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
    // A source without a header has no stored character, so 0 stands for none.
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
  // A piece is written on a thread of its own while the next one expands.
  constexpr std::size_t kPiece = 256 * 1024;
  // The callback fills this in, possibly on another thread, so it is read only after finish() has
  // returned. It is declared before the writer, as the file is, so that both outlive it.
  std::string writeError;
  w16::WriteBehind writer(
      kPiece,
      source->size() > kPiece ? w16::WriteBehind::Mode::Background : w16::WriteBehind::Mode::AtOnce,
      [&](const unsigned char* bytes, std::size_t size) {
        auto written = file->write({bytes, size});
        if (!written) writeError = written.error();
        return written.ok();
      });
  std::uint64_t total = 0;
  for (;;) {
    auto read = source->read({writer.buffer(), kPiece});
    if (!read) {
      (void)writer.finish();
      io.err << "disktool expand: " << input.string() << " is damaged: " << read.error() << "\n";
      return kExitFailure;
    }
    // A read of zero bytes marks the end of the data.
    if (*read == 0) break;
    // A refused piece only ends the loop; finish() below then reports the failure and the saved
    // message is printed.
    if (!writer.submit(*read)) break;
    total += *read;
  }
  if (!writer.finish()) {
    io.err << "disktool expand: " << writeError << "\n";
    return kExitFailure;
  }
  // Reached only when every piece was read and written.
  if (auto committed = file->commit(); !committed) {
    io.err << "disktool expand: " << committed.error() << "\n";
    return kExitFailure;
  }
  io.out << input.string() << " -> " << output->string() << " (" << total << " bytes"
         << (source->compressed() ? "" : ", not compressed, copied unchanged") << ")\n";
  return kExitSuccess;
}

}  // namespace disktool

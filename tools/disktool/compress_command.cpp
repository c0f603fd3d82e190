/*
 * Compresses one input file into an SZDD file and reports both sizes. The input is read in pieces
 * of at most 1 MiB and handed to the compressor, whose callback passes each compressed piece on to
 * the output writer. The commit comes last, so each error return before it leaves the output
 * uncommitted.
 */
#include <limits>
#include <ostream>
#include <vector>

#include "tools/disktool/disktool.h"
#include "tools/disktool/files.h"
#include "tools/disktool/szdd_compressor.h"
#include "tools/disktool/szdd_names.h"
#include "w16/core/atomic_file.h"
#include "w16/core/host_file.h"

namespace disktool {

int runCompress(const Arguments& arguments, Io io) {
  if (arguments.positional.empty() || arguments.positional.size() > 2) {
    io.err << "usage: disktool compress [--name NAME] INPUT [DIRECTORY]\n";
    return kExitUsage;
  }
  const std::filesystem::path input = arguments.positional[0];
  // Needed even when --name replaces the derived name, because the missing character given to the
  // compressor comes from the input's own name.
  const CompressedName derived = compressedName(input.filename().string());
  auto output = outputPath(arguments, arguments.value("name").value_or(derived.name));
  if (!output) {
    io.err << "disktool compress: " << output.error() << "\n";
    return kExitFailure;
  }
  std::error_code error;
  if (std::filesystem::is_directory(input, error)) {
    io.err << "disktool compress: " << input.string() << ": is a directory\n";
    return kExitFailure;
  }
  auto source = w16::HostFile::open(input);
  if (!source) {
    io.err << "disktool compress: " << source.error() << "\n";
    return kExitFailure;
  }
  // A size of 4294967295 still passes and 4294967296 is refused, so the cast to 32 bits below
  // loses nothing.
  if (source->size() > std::numeric_limits<std::uint32_t>::max()) {
    io.err << "disktool compress: " << input.string()
           << ": 4 GiB or more do not fit an SZDD file\n";
    return kExitFailure;
  }
  auto file = w16::AtomicFileWriter::create(*output);
  if (!file) {
    io.err << "disktool compress: " << file.error() << "\n";
    return kExitFailure;
  }
  // The file is read and compressed a piece at a time and written as it is compressed.
  std::uint64_t compressedSize = 0;
  // Set by the callback below: the compressor only gets a bool, so the writer's error text is kept
  // here for the message after the loop.
  w16::Status written = w16::success();
  SzddCompressor compressor(static_cast<std::uint32_t>(source->size()), derived.missingCharacter,
                            [&](std::span<const std::uint8_t> piece) {
                              compressedSize += piece.size();
                              written = file->write(piece);
                              return written.ok();
                            });
  std::vector<std::uint8_t> buffer(1 << 20);
  for (std::uint64_t offset = 0; offset < source->size();) {
    const auto got = source->readAt(offset, buffer);
    // Zero bytes before the expected size would leave offset where it is and the loop would never
    // end, so it counts as an error.
    if (!got || *got == 0) {
      io.err << "disktool compress: " << input.string() << ": "
             << (got ? "the file became shorter while it was read" : got.error()) << "\n";
      return kExitFailure;
    }
    if (!compressor.write({buffer.data(), *got})) break;
    offset += *got;
  }
  // written is tested after finish, so it also covers a piece that is passed on during that call.
  if (!compressor.finish() || !written) {
    io.err << "disktool compress: " << (written ? "cannot write the output" : written.error())
           << "\n";
    return kExitFailure;
  }
  if (auto committed = file->commit(); !committed) {
    io.err << "disktool compress: " << committed.error() << "\n";
    return kExitFailure;
  }
  io.out << input.string() << " -> " << output->string() << " (" << source->size() << " -> "
         << compressedSize << " bytes)\n";
  return kExitSuccess;
}

}  // namespace disktool

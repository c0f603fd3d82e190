/*
 * Prints a report for each file: its format, the compression header if there is one, and the
 * version data of its contents. The header probe decides the path. A plain file is examined as it
 * is, a compressed one is expanded in memory first, and a damaged one is reported and counted as a
 * failure. Damage is part of the report on the output stream, while a file that cannot be read is
 * named on the error stream.
 */
#include <ostream>

#include "tools/disktool/disktool.h"
#include "tools/disktool/files.h"
#include "tools/disktool/szdd_names.h"
#include "w16/core/lz.h"
#include "w16/core/version.h"

namespace disktool {

namespace {

std::string_view formatName(w16::version::ImageFormat format) {
  switch (format) {
    case w16::version::ImageFormat::Ne:
      return "NE";
    case w16::version::ImageFormat::Pe32:
      return "PE32";
    case w16::version::ImageFormat::Pe32Plus:
      return "PE32+";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

// Printable ASCII is quoted and other values are shown in hexadecimal, so 0x5F gives '_' and 0x0A
// gives 0x0A. Zero means that no character is stored.
std::string characterText(std::uint8_t character) {
  if (character == 0) return "none";
  if (character >= 0x20 && character < 0x7F)
    return std::string("'") + static_cast<char>(character) + "'";
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", character);
  return text;
}

// Takes the expanded bytes, not the compressed ones. A missing resource or fixed block is reported
// as "none" and does not make the file a failure.
void describeVersion(std::span<const std::uint8_t> image, std::ostream& out) {
  const auto resource = w16::version::read(image);
  if (!resource) {
    out << "  version resource: none\n";
    return;
  }
  out << "  version resource: " << formatName(resource->format) << ", " << resource->block.size()
      << " bytes\n";
  const auto fixed = w16::version::fixedFileInfo(resource->block);
  if (!fixed) {
    out << "  fixed version block: none\n";
    return;
  }
  out << "  file version: "
      << w16::version::formatVersion(fixed->fileVersionMS, fixed->fileVersionLS)
      << "\n  product version: "
      << w16::version::formatVersion(fixed->productVersionMS, fixed->productVersionLS) << "\n";
}

// Describes one file; false when it cannot be read or is damaged.
bool describe(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
  auto bytes = readWholeFile(path);
  if (!bytes) {
    err << "disktool info: " << bytes.error() << "\n";
    return false;
  }
  out << path.string() << "\n";
  // Only the Szdd case leaves the switch; the others return, so the code after it can rely on a
  // complete header with a known method.
  const w16::lz::HeaderProbe probe = w16::lz::probeHeader(*bytes);
  switch (probe.kind) {
    case w16::lz::HeaderKind::Plain:
      out << "  format: not compressed\n  size: " << bytes->size() << " bytes\n";
      describeVersion(*bytes, out);
      return true;
    case w16::lz::HeaderKind::Truncated:
      out << "  format: SZDD, damaged: the header is cut short (" << bytes->size() << " bytes)\n";
      return false;
    case w16::lz::HeaderKind::UnknownMethod:
      out << "  format: SZDD, damaged: unknown method " << characterText(probe.header.method)
          << "\n";
      return false;
    case w16::lz::HeaderKind::Szdd:
      break;
  }
  const w16::lz::SzddHeader& header = probe.header;
  out << "  format: SZDD, method 'A'\n  missing character: "
      << characterText(header.missingCharacter);
  // The derived name is extra information and is left out when none can be formed.
  if (const auto name = expandedName(path.filename().string(), header.missingCharacter))
    out << " (expands to " << *name << ")";
  out << "\n  compressed size: " << bytes->size()
      << " bytes\n  expanded size: " << header.expandedLength << " bytes\n";
  auto expanded = w16::lz::expandSzdd(*bytes);
  if (!expanded) {
    out << "  damaged: " << expanded.error() << "\n";
    return false;
  }
  // Expansion can succeed and still give less than the header promises. With 5000 bytes promised
  // and 4200 produced, the file is reported as damaged after 4200 bytes.
  if (expanded->size() < header.expandedLength) {
    out << "  damaged: the compressed data ends after " << expanded->size() << " bytes\n";
    return false;
  }
  describeVersion(*expanded, out);
  return true;
}

}  // namespace

int runInfo(const Arguments& arguments, Io io) {
  if (arguments.positional.empty()) {
    io.err << "usage: disktool info FILE...\n";
    return kExitUsage;
  }
  bool allGood = true;
  // describe() stands on the left of && so that it runs for every file, even after an earlier one
  // has failed.
  for (const std::string& file : arguments.positional)
    allGood = describe(file, io.out, io.err) && allGood;
  return allGood ? kExitSuccess : kExitFailure;
}

}  // namespace disktool

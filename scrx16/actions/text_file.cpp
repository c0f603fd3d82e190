/*
 * Reads whole files into memory, cuts their bytes into lines or joins lines again, and replaces a
 * file in one step. Both readers open for reading and writing and share readAndClose; they differ
 * only in what follows a failed open. ReplaceFile writes through an AtomicFileWriter, whose commit
 * comes last.
 */
#include "scrx16/actions/text_file.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "w16/core/ansi_text.h"
#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"

namespace scrx16 {
namespace {

w16::HFILE openForEdit(std::string_view dosPath) {
  return w16::_lopen(dosPath, w16::OF_READWRITE | w16::OF_SHARE_DENY_NONE);
}

// Takes over the handle and closes it on either outcome. A count of 0 is the end of the file, so
// an empty file gives an empty string; a negative count drops what was read so far.
std::optional<std::string> readAndClose(w16::HFILE file) {
  std::string bytes;
  char chunk[4096];
  long got = 0;
  while ((got = w16::_lread(file, chunk, sizeof chunk)) > 0)
    bytes.append(chunk, static_cast<std::size_t>(got));
  w16::_lclose(file);
  if (got < 0) return std::nullopt;
  return bytes;
}

// A test aid: when SCRX16_STOP_WHILE_WRITING names the file (its name, without regard to case),
// the process stops itself halfway through writing it, so that a test can kill it there.
void stopWhenAsked(const std::filesystem::path& target) {
  const char* name = std::getenv("SCRX16_STOP_WHILE_WRITING");
  if (name != nullptr && w16::equalsNoCase(target.filename().string(), name)) ::raise(SIGSTOP);
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes, std::size_t maxLength) {
  // A length of 0 would remove no bytes below and the loop would never end.
  maxLength = std::max<std::size_t>(maxLength, 1);
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    // With maxLength 3, "abc" CR LF is one line, while "abcd" CR LF gives "abc" and then "d".
    if (end != std::string_view::npos && end <= maxLength) {
      lines.emplace_back(bytes.substr(0, end));
      bytes.remove_prefix(end + 2);
    } else {
      const std::size_t length = std::min(maxLength, bytes.size());
      lines.emplace_back(bytes.substr(0, length));
      bytes.remove_prefix(length);
    }
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

std::optional<std::string> ReadWritableFile(std::string_view dosPath) {
  const w16::HFILE file = openForEdit(dosPath);
  if (file == w16::HFILE_ERROR) return std::nullopt;
  return readAndClose(file);
}

std::optional<std::string> ReadOrCreateWritableFile(std::string_view dosPath) {
  w16::HFILE file = openForEdit(dosPath);
  if (file == w16::HFILE_ERROR) file = w16::_lcreat(dosPath, 0);
  if (file == w16::HFILE_ERROR) return std::nullopt;
  return readAndClose(file);
}

bool ReplaceFile(std::string_view dosPath, std::string_view bytes) {
  const auto host = w16::resolveDosPath(dosPath);
  if (!host) return false;
  auto writer = w16::AtomicFileWriter::create(*host);
  if (!writer) return false;
  const auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // Written in two parts so that the stop falls between them, before the commit: 5 bytes go as 2
  // and 3.
  const std::size_t half = data.size() / 2;
  if (!writer->write(data.first(half)).ok()) return false;
  stopWhenAsked(*host);
  return writer->write(data.subspan(half)).ok() && writer->commit().ok();
}

}  // namespace scrx16

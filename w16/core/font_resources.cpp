/*
 * Keeps use counts of font files in a record on disk, holding nothing in memory between calls.
 * Adding and removing both reduce the name to one full upper-case DOS path, read the whole record,
 * change that path's section and write everything back. Adding first counts the fonts in the file,
 * so one without fonts leaves the record untouched.
 */
#include "w16/core/font_resources.h"

#include <charconv>
#include <vector>

#include "w16/core/ansi_text.h"
#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/font_file.h"
#include "w16/core/host_file.h"
#include "w16/core/profile_document.h"
#include "w16/core/root.h"

namespace w16 {

namespace {

// Font files larger than this are no fonts of the time, and are not read.
constexpr std::uint64_t kMaxFontFile = 64ull << 20;

std::filesystem::path recordPath() { return rootPath() / "fonts.ini"; }

ProfileDocument readRecord() {
  // A failed read gives an empty document, so the first font can be added before the record
  // exists.
  const auto bytes = readWholeFile(recordPath());
  return ProfileDocument::parse(bytes ? *bytes : std::string());
}

bool writeRecord(const ProfileDocument& record) {
  if (!ensureRoot()) return false;
  return static_cast<bool>(replaceFileContents(recordPath(), record.serialize()));
}

int number(const ProfileDocument& record, std::string_view section, std::string_view key) {
  const std::string text = record.value(section, key).value_or("0");
  int value = 0;
  // Text without a leading number, or one too large for int, leaves value at 0; "2x" gives 2.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The full DOS path in capitals, the name the record keeps the file under.
std::optional<std::string> recordName(std::string_view fileName) {
  const auto full = fullDosPath(fileName);
  if (!full) return std::nullopt;
  return asciiUpper(*full);
}

int fontsIn(std::string_view fileName) {
  const auto host = resolveDosPath(fileName);
  if (!host) return 0;
  auto file = HostFile::open(*host);
  if (!file || file->size() > kMaxFontFile) return 0;
  std::vector<std::uint8_t> bytes(file->size());
  const auto read = file->readAt(0, bytes);
  // A file that shrank after it was opened gives a short read and counts as holding no fonts.
  if (!read || *read != bytes.size()) return 0;
  return inspectFontFile(bytes).fonts;
}

}  // namespace

int AddFontResource(std::string_view fileName) {
  const auto name = recordName(fileName);
  if (!name) return 0;
  const int fonts = fontsIn(*name);
  if (fonts == 0) return 0;
  ProfileDocument record = readRecord();
  record.setValue(*name, "Fonts", std::to_string(fonts));
  // Without a Usage entry the count reads as 0 and becomes 1; adding the same file again makes it
  // 2.
  record.setValue(*name, "Usage", std::to_string(number(record, *name, "Usage") + 1));
  return writeRecord(record) ? fonts : 0;
}

bool RemoveFontResource(std::string_view fileName) {
  const auto name = recordName(fileName);
  if (!name) return false;
  ProfileDocument record = readRecord();
  if (!record.hasSection(*name)) return false;
  const int usage = number(record, *name, "Usage") - 1;
  // Usage 2 becomes 1 and the section stays; 1 becomes 0 and the section goes, as it does for a
  // missing count, which gives -1.
  if (usage <= 0)
    record.deleteSection(*name);
  else
    record.setValue(*name, "Usage", std::to_string(usage));
  return writeRecord(record);
}

std::vector<AddedFont> addedFonts() {
  const ProfileDocument record = readRecord();
  std::vector<AddedFont> fonts;
  for (const std::string& section : record.sectionNames())
    fonts.push_back({section, number(record, section, "Fonts"), number(record, section, "Usage")});
  return fonts;
}

}  // namespace w16

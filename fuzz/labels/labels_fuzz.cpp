// Any bytes as a script file: opening it (the label scan, plain or encoded), reading every
// line, jumping to every label and back to lines by number stays in bounds and terminates.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "scrx16/engine/script_file.h"
#include "scrx16/engine/system_host.h"

namespace {

class QuietHost : public scrx16::SystemHost {
 public:
  void debugLog(std::string_view) override {}
};

// One machine root for the whole run, in the temporary folder, removed at the end.
struct FuzzRoot {
  FuzzRoot()
      : root(std::filesystem::temp_directory_path() /
             ("w16-fuzz-labels-" + std::to_string(std::random_device()()))) {
    std::filesystem::create_directories(root / "drive_c");
    ::setenv("W16_ROOT", root.c_str(), 1);
  }
  ~FuzzRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root;
};

const std::filesystem::path& scriptPath() {
  static const FuzzRoot fuzzRoot;
  static const std::filesystem::path path = fuzzRoot.root / "drive_c" / "FUZZ.SCR";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(scriptPath(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  QuietHost host;
  scrx16::ScriptFile scripts(host);
  scripts.setLineIndexEnabled(size % 2 == 1);
  const scrx16::Code code = scripts.OpenScript("C:\\FUZZ.SCR");
  if (scripts.current() != 0) return 0;
  if (code == scrx16::kOk && scripts.labels().size() * 9 > scrx16::ScriptFile::kLabelBlockSize)
    std::abort();
  std::int32_t lines = 0;
  while (scripts.ReadLine() == scrx16::kOk) {
    if (scripts.line().size() > 300) std::abort();
    ++lines;
  }
  const auto labels = scripts.labels();
  for (const auto& label : labels) {
    if (scripts.GotoLabel(label.text) != scrx16::kOk) std::abort();
    (void)scripts.ReadLine();
    std::int32_t first = label.lineNo;  // a label defined twice leads to its first line
    for (const auto& other : labels)
      if (other.text == label.text) {
        first = other.lineNo;
        break;
      }
    if (scripts.lineNo() != first) std::abort();
  }
  for (std::int32_t n : {-1, 0, 1, lines / 2, lines, lines + 3}) {
    scripts.GotoLine(n);
    (void)scripts.ListLine(n);
  }
  scripts.CloseAll();
  return 0;
}

#pragma once
// What poppler-utils read from a PDF file a test printed: its text (pdftotext) and its page
// data (pdfinfo), as the independent peer of the printing code.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace w16::testing {

// Standard output of a shell command (empty when it cannot run).
inline std::string commandOutput(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  std::size_t count;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    output.append(buffer.data(), count);
  return output;
}

inline bool havePoppler() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

inline std::string pdfText(const std::filesystem::path& file) {
  return commandOutput("pdftotext -enc UTF-8 '" + file.string() + "' -");
}

inline std::string pdfInfo(const std::filesystem::path& file) {
  return commandOutput("pdfinfo '" + file.string() + "'");
}

// The non-empty lines of the text, blanks at both ends trimmed.
inline std::vector<std::string> nonEmptyLines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const auto first = line.find_first_not_of(" \f\r");
    if (first != std::string::npos) {
      const auto last = line.find_last_not_of(" \f\r");
      result.push_back(line.substr(first, last - first + 1));
    }
    start = end + 1;
  }
  return result;
}

}  // namespace w16::testing

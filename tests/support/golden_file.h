#pragma once
// A text compared with its golden file beside the test (W16_TEST_DIR/golden/<name>.txt);
// W16_UPDATE_GOLDEN=1 writes the file instead. Look at every golden diff before accepting it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace w16::testing {

inline std::string readGoldenFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::filesystem::path goldenPath(const std::string& name) {
  return std::filesystem::path(W16_TEST_DIR) / "golden" / (name + ".txt");
}

inline void expectGoldenText(const std::string& name, const std::string& text) {
  const std::filesystem::path golden = goldenPath(name);
  if (std::getenv("W16_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << text;
  }
  EXPECT_EQ(text, readGoldenFile(golden)) << "golden file " << golden;
}

// Transcript lines, one per line of the file.
inline void expectGoldenLines(const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  expectGoldenText(name, text);
}

}  // namespace w16::testing

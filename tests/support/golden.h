#pragma once
// Golden files: a transcript compared with `golden/<name>.txt` beside the test's sources;
// W16_UPDATE_GOLDEN=1 writes the file instead (review every golden diff by eye).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace w16::testing {

inline std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline void expectGolden(const std::string& name, const std::string& text) {
  const std::filesystem::path golden =
      std::filesystem::path(W16_TEST_DIR) / "golden" / (name + ".txt");
  if (std::getenv("W16_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << text;
  }
  std::ifstream in(golden, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(text, expected.str()) << "golden file " << golden;
}

}  // namespace w16::testing

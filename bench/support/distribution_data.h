#pragma once
// What a distribution disk holds, made up for benchmarks: script and profile text, and
// executable-like binary with a skewed byte distribution and repeats. The same seed gives the
// same bytes.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace bench {

inline std::vector<std::uint8_t> distributionData(std::size_t size, unsigned seed = 64) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(size);
  int line = 0;
  while (bytes.size() < size) {
    for (int i = 0; i < 400; ++i, ++line) {
      const std::string text = "COPYFILE(\"%SOURCE%\\FILE" + std::to_string(line % 977) +
                               ".DL_\", \"%WINSYS%\\FILE" + std::to_string(generator() % 5000) +
                               ".DLL\")\r\n";
      bytes.insert(bytes.end(), text.begin(), text.end());
    }
    std::geometric_distribution<int> skewed(0.08);
    for (int i = 0; i < 16384; ++i) {
      if (generator() % 8 == 0 && bytes.size() > 4096) {
        const std::size_t from = bytes.size() - 1 - generator() % 4000;
        const std::size_t length = 3 + generator() % 24;
        for (std::size_t k = 0; k < length; ++k) bytes.push_back(bytes[from + k]);
      } else {
        bytes.push_back(static_cast<std::uint8_t>(skewed(generator)));
      }
    }
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace bench

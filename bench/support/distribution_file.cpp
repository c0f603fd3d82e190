// Writes the benchmarks' made-up distribution data (bench/support/distribution_data.h) to a
// file: distribution_file FILE BYTES.
#include <cstdio>
#include <cstdlib>

#include "bench/support/distribution_data.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: distribution_file FILE BYTES\n", stderr);
    return 2;
  }
  const auto bytes = bench::distributionData(std::strtoull(argv[2], nullptr, 10));
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}

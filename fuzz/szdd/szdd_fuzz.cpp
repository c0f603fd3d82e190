// SZDD expansion of any bytes must stay in bounds, end, and never give more than the header
// declares, both from memory and through an opened file. The same bytes, compressed by our
// writer, must expand back to themselves: checked for one input in eight (by its last byte),
// since our writer is no reader of outside files and sets up half a megabyte of match tables
// for every file, which took most of the fuzzer's time.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "tools/disktool/szdd_compressor.h"
#include "w16/core/lz.h"

namespace {

// Opens the bytes as a file (in memory, through /proc) and reads it all in odd-sized pieces:
// what comes out must be what expandSzdd gave, or the plain bytes.
void readAsFile(std::span<const std::uint8_t> input, const w16::lz::HeaderProbe& probe,
                const w16::Result<std::vector<std::uint8_t>>& expanded) {
  const int descriptor = ::memfd_create("szdd", MFD_CLOEXEC);
  if (descriptor < 0) return;
  if (!input.empty() &&
      ::write(descriptor, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    std::abort();
  auto file = w16::lz::open("/proc/self/fd/" + std::to_string(descriptor));
  ::close(descriptor);
  if (file.ok() !=
      (probe.kind == w16::lz::HeaderKind::Szdd || probe.kind == w16::lz::HeaderKind::Plain))
    std::abort();
  if (!file) return;
  std::vector<std::uint8_t> all;
  std::uint8_t buffer[777];
  for (;;) {
    const auto got = file->read(buffer);
    if (!got || *got == 0) break;
    all.insert(all.end(), buffer, buffer + *got);
  }
  const std::span<const std::uint8_t> expected =
      probe.kind == w16::lz::HeaderKind::Plain ? input : std::span(*expanded);
  if (all.size() != expected.size() ||
      (!all.empty() && std::memcmp(all.data(), expected.data(), all.size()) != 0))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const w16::lz::HeaderProbe probe = w16::lz::probeHeader(input);
  const auto expanded = w16::lz::expandSzdd(input);
  if (expanded.ok() != (probe.kind == w16::lz::HeaderKind::Szdd)) std::abort();
  if (expanded && expanded->size() > probe.header.expandedLength) std::abort();
  readAsFile(input, probe, expanded);

  if (size > 0 && data[size - 1] % 8 != 0) return 0;
  const auto compressed = disktool::compressSzdd(input, 'X');
  const auto back = w16::lz::expandSzdd(compressed);
  if (!back || back->size() != size || (size > 0 && std::memcmp(back->data(), data, size) != 0))
    std::abort();
  return 0;
}

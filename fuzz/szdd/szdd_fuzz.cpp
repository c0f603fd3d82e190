// SZDD expansion of any bytes must stay in bounds, end, and never give more than the header
// declares. The same bytes, compressed by our writer, must expand back to themselves.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "tools/disktool/szdd_compressor.h"
#include "w16/core/lz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const w16::lz::HeaderProbe probe = w16::lz::probeHeader(input);
  const auto expanded = w16::lz::expandSzdd(input);
  if (expanded.ok() != (probe.kind == w16::lz::HeaderKind::Szdd)) std::abort();
  if (expanded && expanded->size() > probe.header.expandedLength) std::abort();

  const auto compressed = disktool::compressSzdd(input, 'X');
  const auto back = w16::lz::expandSzdd(compressed);
  if (!back || back->size() != size || (size > 0 && std::memcmp(back->data(), data, size) != 0))
    std::abort();
  return 0;
}

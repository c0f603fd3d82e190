// Any bytes as a bitmap: as a BMP file, as a packed DIB and as a header, colour table and bits
// given apart. Parsing must stay in bounds, every pixel of an accepted bitmap must be readable,
// and a packed DIB behind a file header with no bits offset must read as the packed DIB does.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "w16/ui/bitmap.h"

namespace {

// Reads the pixels of an accepted bitmap: all of a small one, the edges and a diagonal of a
// large one (a 16384-pixel side is allowed, reading all of it would only slow the fuzzer down).
void readPixels(const w16::Dib& dib) {
  if (dib.width() <= 0 || dib.height() <= 0 || dib.stride() == 0) std::abort();
  const auto read = [&](int x, int y) { (void)dib.pixel(x, y); };
  if (static_cast<long>(dib.width()) * dib.height() <= 4096) {
    for (int y = 0; y < dib.height(); ++y)
      for (int x = 0; x < dib.width(); ++x) read(x, y);
  } else {
    for (int x = 0; x < dib.width(); ++x) {
      read(x, 0);
      read(x, dib.height() - 1);
    }
    for (int y = 0; y < dib.height(); ++y) {
      read(0, y);
      read(dib.width() - 1, y);
      read(y % dib.width(), y);
    }
  }
  // Outside the image every pixel is black.
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {dib.width(), 0}, {0, dib.height()}})
    if (dib.pixel(x, y) != w16::RGB(0, 0, 0)) std::abort();
}

template <class Parsed>
void check(const Parsed& parsed) {
  if (parsed) readPixels(*parsed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  check(w16::Dib::fromBmpFile(bytes));
  const auto packed = w16::Dib::fromPacked(bytes);
  check(packed);

  // The same bytes behind a file header whose bits offset is 0 (the bits follow the table).
  std::vector<std::uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  file.insert(file.end(), bytes.begin(), bytes.end());
  const auto fromFile = w16::Dib::fromBmpFile(file);
  if (bool(fromFile) != bool(packed)) std::abort();
  if (packed && (fromFile->width() != packed->width() || fromFile->height() != packed->height() ||
                 fromFile->colourTable() != packed->colourTable()))
    std::abort();

  // Header, colour table and bits apart: the first two bytes say where to cut.
  if (size >= 2) {
    const auto rest = bytes.subspan(2);
    const std::size_t headerEnd = std::min<std::size_t>(rest.size(), 40 + data[0] % 8);
    const std::size_t tableEnd = std::min<std::size_t>(rest.size(), headerEnd + data[1] * 4u);
    check(w16::Dib::fromParts(rest.first(headerEnd), rest.subspan(headerEnd, tableEnd - headerEnd),
                              rest.subspan(tableEnd)));
  }
  return 0;
}

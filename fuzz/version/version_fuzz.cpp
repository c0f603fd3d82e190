// The NE / PE resource walk over any bytes must stay in bounds and give a block only when it
// lies wholly inside the image.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "w16/core/version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> image(data, size);
  if (const auto resource = w16::version::read(image)) {
    if (resource->block.size() > size) std::abort();
    (void)w16::version::fixedFileInfo(resource->block);
  }
  // The fixed-part lookup is also handed blocks straight from the input.
  (void)w16::version::fixedFileInfo(image);
  return 0;
}

// Any bytes as a font file: the check of AddFontResource stays in bounds.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "w16/core/font_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const w16::FontFileContents contents = w16::inspectFontFile(std::span(data, size));
  if ((contents.kind == w16::FontFileKind::None) != (contents.fonts == 0)) std::abort();
  return 0;
}

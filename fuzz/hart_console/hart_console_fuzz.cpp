// What the HART console reads from its two edits, whatever the user typed: the input filter, the
// byte parser with its automatic base and the number of the conversion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kvtx/link/value_encoding.h"
#include "kvtx/operations/hart_console_dialog.h"
#include "kvtx/operations/hart_console_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string filtered = kvtx::console::filterInstruction(text);
  // The filter only ever cuts, and what it leaves it leaves alone.
  if (!text.starts_with(filtered) || kvtx::console::filterInstruction(filtered) != filtered)
    __builtin_trap();
  for (const std::size_t limit :
       {std::size_t{0}, std::size_t{4}, kvtx::HartConsoleDialog::kLongestFrame})
    if (kvtx::console::parseBytes(text, limit).size() > limit) __builtin_trap();
  (void)kvtx::console::parseBytes(filtered, kvtx::HartConsoleDialog::kLongestFrame);
  const double number = kvtx::console::parseNumber(text);
  (void)kvtx::encodeHartFloat(number, kvtx::FloatLayout::Ieee);
  return 0;
}

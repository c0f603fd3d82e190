// What the writing dialogs read from the user's text: the float fields, the register values and
// addresses; and the row text of any float the table holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kvtx/operations/float_field.h"
#include "kvtx/operations/register_values.h"
#include "kvtx/operations/table_value_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto value = kvtx::parseFloatField(text)) {
    // A value shown reads back as itself.
    if (kvtx::parseFloatField(kvtx::floatFieldText(*value)) != *value) __builtin_trap();
  }
  (void)kvtx::parseRegisterValues(text);
  if (const auto address = kvtx::registerAddress(text); address && *address > 511) __builtin_trap();
  if (size >= 4) {
    float value = 0;
    std::memcpy(&value, data, 4);
    for (const int decimals : {2, 3}) (void)kvtx::tableValueText(value, decimals);
    if (std::isfinite(value)) {
      if (kvtx::parseFloatField(kvtx::floatFieldText(value)) != value) __builtin_trap();
    }
  }
  return 0;
}

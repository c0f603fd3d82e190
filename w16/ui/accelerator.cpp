/*
 * Searches the table from the front for a key press.
 */
#include "w16/ui/accelerator.h"

namespace w16 {

std::optional<int> translateAccelerator(const AcceleratorTable& table, int key,
                                        unsigned modifiers) {
  // FVIRTKEY is outside the mask: entry flags 0x09 match modifiers 0x08.
  constexpr unsigned kModifiers = FSHIFT | FCONTROL | FALT;
  for (const Accelerator& entry : table) {
    if (entry.key == key && (entry.flags & kModifiers) == (modifiers & kModifiers))
      return entry.command;
  }
  return std::nullopt;
}

}  // namespace w16

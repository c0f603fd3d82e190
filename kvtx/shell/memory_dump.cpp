/*
 * Tracks how the page may be labelled: choose() must come before received(), which only clears
 * markers, as a count of 100 after 'E' does.
 */
#include "kvtx/shell/memory_dump.h"

namespace kvtx {

void MemoryDump::choose(char memoryLetter) {
  letter = memoryLetter;
  markers = {
      .eepromLow = memoryLetter == 'E', .ram0 = memoryLetter == 'R', .ram1 = memoryLetter == 'S'};
}

void MemoryDump::received(std::size_t count) {
  if (count == 255 || count == 256) return;
  markers.eepromLow = false;
  markers.ram0 = false;
}

MemoryDump& memoryDump() {
  static MemoryDump dump;
  return dump;
}

}  // namespace kvtx

/*
 * Holds the run's settings record and maps baud indexes to rates and delays.
 */
#include "kvtx/link/link_settings.h"

namespace kvtx {

LinkSettings& linkSettings() {
  static LinkSettings settings;
  return settings;
}

unsigned baudRate(int baudIndex) {
  static constexpr unsigned kRates[kBaudIndexCount] = {1200, 4800, 9600, 19200, 38400};
  // The index is checked before the lookup, so -1 or 5 gives 1200 instead of reading outside the
  // table.
  return baudIndex >= 0 && baudIndex < kBaudIndexCount ? kRates[baudIndex] : 1200;
}

std::int16_t rs485TurnaroundDelay(int baudIndex) {
  static constexpr std::int16_t kDelays[kBaudIndexCount] = {250, 50, 20, 5, 5};
  return baudIndex >= 0 && baudIndex < kBaudIndexCount ? kDelays[baudIndex] : 250;
}

}  // namespace kvtx

/*
 * Holds the run's two shared records, each built on its first call, and resets the configuration.
 */
#include "kvtx/shell/transmitter_config.h"

#include <utility>

namespace kvtx {

void TransmitterConfig::resetForNewDocument() {
  TransmitterConfig fresh;
  // Moved, not copied, since the assignment below overwrites this record whole.
  fresh.enteredPassword = std::move(enteredPassword);
  fresh.sensorCountIndex = sensorCountIndex;
  fresh.sensorCountActive = sensorCountActive;
  fresh.unitCode = unitCode;
  *this = std::move(fresh);
}

TransmitterConfig& transmitterConfig() {
  static TransmitterConfig config;
  return config;
}

CharacteristicTable& characteristicTable() {
  static CharacteristicTable table;
  return table;
}

}  // namespace kvtx

#pragma once
// Which transmitter is connected, as recognised from its identification data (HART command 0
// or the MODBUS identification registers). The same rule runs in the initialization read-out,
// the live display (in a variant of its own) and the recognition step of programming.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "kvtx/link/reply.h"

namespace kvtx {

// The family chosen by the "Przetwornik" menu items and by identification.
enum class Family { Kvtx2X, Rqns22 };

struct TransmitterModel {
  std::string name;
  std::int16_t rqnsFamily = 0;   // 1 = RQNS: selectable output kind, no threshold
  std::int16_t kvtx22 = 0;       // software revision 5
  std::int16_t hdrs = 0;         // software revision 10
  std::int16_t newerLayout = 0;  // bit 3 of the hardware revision clear; forced on in RS485 mode
  std::uint32_t serialNumber = 0;

  Family family() const { return rqnsFamily ? Family::Rqns22 : Family::Kvtx2X; }
};

TransmitterModel& transmitterModel();

// The fields of an accepted identification reply.
struct IdentificationData {
  std::uint32_t serialNumber = 0;  // the 24-bit device id, most significant byte first
  std::uint8_t softwareRevision = 0;
  std::uint8_t hardwareRevision = 0;
  std::optional<std::uint8_t> unitCode;  // MODBUS only
};

// The fields of a HART command 0 reply (offsets 18, 19, 21..23) and of a MODBUS read of
// registers 312..317 (low bytes at offsets 4, 6, 8, 10, 12, 14). Nothing when the reply has
// another length.
std::optional<IdentificationData> hartIdentification(std::span<const std::uint8_t> reply);
std::optional<IdentificationData> modbusIdentification(std::span<const std::uint8_t> reply);
// The same of a reply as a read step hands it over, in its mode.
std::optional<IdentificationData> identificationOf(const Reply& reply);

enum class IdentificationVariant {
  Standard,     // read-out and programming
  LiveDisplay,  // the display's form of the last step: HDRS and resistance models alike
};

struct IdentificationResult {
  // The family whose "Przetwornik" menu item is to carry the check; nothing leaves the checks.
  std::optional<Family> menuCheck;
  // Live display only: the transmitter has no internal-temperature reading.
  bool noInternalTemperature = false;
};

// Applies the identification rule to `model`.
IdentificationResult identify(TransmitterModel& model, const IdentificationData& data,
                              IdentificationVariant variant = IdentificationVariant::Standard);

// The main window keeps the "Przetwornik" menu checks; it registers here to hear of every
// family that identification or a menu item settles (null: nobody listens).
void setFamilyCheckObserver(std::function<void(Family)> observer);
void showFamilyCheck(Family family);

// The rule applied to the run's model, with the menu check shown.
IdentificationResult identifyTransmitter(
    const IdentificationData& data,
    IdentificationVariant variant = IdentificationVariant::Standard);

}  // namespace kvtx

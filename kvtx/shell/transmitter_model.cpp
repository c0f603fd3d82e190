/*
 * Turns an identification reply into a model name, a family and layout flags. Raw bytes are read
 * through the field offsets for HART or MODBUS, which give nothing on a wrong length, and identify
 * then writes the outcome of the rule into the model it is given. identifyTransmitter runs that
 * rule on the shared model and only afterwards passes a settled family to the one registered
 * observer, so a listener finds the model already updated.
 */
#include "kvtx/shell/transmitter_model.h"

#include <algorithm>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/modbus_frame.h"

namespace kvtx {
namespace {

constexpr std::uint8_t kKvtx22Software = 5;
constexpr std::uint8_t kHdrsSoftware = 10;
constexpr std::uint8_t kRqns22Hardware = 145;
constexpr std::uint8_t kVoltageInputBit = 0x80;
constexpr std::uint8_t kOlderLayoutBit = 0x08;

std::uint32_t bigEndian24(std::uint8_t high, std::uint8_t middle, std::uint8_t low) {
  return (std::uint32_t{high} << 16) | (std::uint32_t{middle} << 8) | low;
}

struct Candidate {
  const char* model;
  const char* rqnsModel;
  std::uint8_t marker;  // hardware byte of the RQNS variant
};

constexpr Candidate kVoltageInput{"KVTX-21-U", "RQNS-21-U", 145};
constexpr Candidate kResistanceInput{"KVTX-21-R", "RQNS-21-R", 17};

// The family is decided by the marker: the RQNS variant carries the menu check.
Family settleFamily(TransmitterModel& model, const Candidate& candidate, std::uint8_t hardware) {
  // Equality with the whole hardware byte decides, not a single bit: 145 (0x91) gives RQNS-21-U
  // and 17 (0x11) RQNS-21-R. On a mismatch the name is left alone, so the caller must have set it.
  if (hardware == candidate.marker) {
    model.name = candidate.rqnsModel;
    model.rqnsFamily = 1;
    return Family::Rqns22;
  }
  model.rqnsFamily = 0;
  return Family::Kvtx2X;
}

std::function<void(Family)>& familyCheckObserver() {
  static std::function<void(Family)> observer;
  return observer;
}

}  // namespace

void setFamilyCheckObserver(std::function<void(Family)> observer) {
  familyCheckObserver() = std::move(observer);
}

void showFamilyCheck(Family family) {
  // Calling an empty std::function would throw, so with nobody registered the family is dropped.
  if (familyCheckObserver()) familyCheckObserver()(family);
}

IdentificationResult identifyTransmitter(const IdentificationData& data,
                                         IdentificationVariant variant) {
  const IdentificationResult result = identify(transmitterModel(), data, variant);
  if (result.menuCheck) showFamilyCheck(*result.menuCheck);
  return result;
}

TransmitterModel& transmitterModel() {
  static TransmitterModel model;
  return model;
}

namespace {

// Where an identity reply carries its fields.
struct IdentityLayout {
  std::size_t length;
  std::size_t deviceId[3];  // most significant byte first
  std::size_t software;
  std::size_t hardware;
  std::optional<std::size_t> unit;
};

constexpr IdentityLayout kHartIdentity{
    hart::kReadIdentity.reply,
    {hart::identity::kDeviceId, hart::identity::kDeviceId + 1, hart::identity::kDeviceId + 2},
    hart::identity::kSoftwareRevision,
    hart::identity::kHardwareRevision,
    {}};
// A MODBUS register takes two bytes and the field is in its low one, hence the steps of 2 where
// HART has adjacent bytes.
constexpr IdentityLayout kModbusIdentity{
    modbus::kReadIdentity.replyLength(),
    {modbus::identity::kDeviceId, modbus::identity::kDeviceId + 2, modbus::identity::kDeviceId + 4},
    modbus::identity::kSoftwareRevision,
    modbus::identity::kHardwareRevision,
    modbus::identity::kUnitCode};

std::optional<IdentificationData> identification(std::span<const std::uint8_t> reply,
                                                 const IdentityLayout& layout) {
  // The exact length is what makes the fixed offsets below valid; a longer reply is refused as
  // well.
  if (reply.size() != layout.length) return std::nullopt;
  IdentificationData data;
  data.serialNumber =
      bigEndian24(reply[layout.deviceId[0]], reply[layout.deviceId[1]], reply[layout.deviceId[2]]);
  data.softwareRevision = reply[layout.software];
  data.hardwareRevision = reply[layout.hardware];
  // HART has no unit offset, so unitCode stays empty rather than 0.
  if (layout.unit) data.unitCode = reply[*layout.unit];
  return data;
}

}  // namespace

std::optional<IdentificationData> hartIdentification(std::span<const std::uint8_t> reply) {
  return identification(reply, kHartIdentity);
}

std::optional<IdentificationData> modbusIdentification(std::span<const std::uint8_t> reply) {
  return identification(reply, kModbusIdentity);
}

std::optional<IdentificationData> identificationOf(const Reply& reply) {
  // The count is capped at the buffer size because first() must not be asked for more bytes than
  // the span holds.
  const auto bytes = reply.bytes.first(std::min(reply.count, reply.bytes.size()));
  return reply.mode == LinkMode::Rs485 ? modbusIdentification(bytes) : hartIdentification(bytes);
}

IdentificationResult identify(TransmitterModel& model, const IdentificationData& data,
                              IdentificationVariant variant) {
  IdentificationResult result;
  const std::uint8_t software = data.softwareRevision;
  const std::uint8_t hardware = data.hardwareRevision;
  model.serialNumber = data.serialNumber;
  // Both flags are cleared first because the shared model still carries the previous transmitter.
  // One software byte can set at most one of them again.
  model.kvtx22 = 0;
  model.hdrs = 0;
  if (software == kKvtx22Software) {
    model.kvtx22 = 1;
    model.name = "KVTX-22";
    if (hardware == kRqns22Hardware) {
      model.name = "RQNS-22";
      model.rqnsFamily = 1;
      result.menuCheck = Family::Rqns22;
    } else {
      model.rqnsFamily = 0;
      result.menuCheck = Family::Kvtx2X;
    }
  }
  if (software == kHdrsSoftware) {
    model.hdrs = 1;
    model.name = "HDRS-01";
  }
  // The flag is the inverse of the bit: hardware 145 (0x91) has 0x08 clear and gives 1, while 0x99
  // gives 0.
  model.newerLayout = (hardware & kOlderLayoutBit) ? 0 : 1;

  const bool voltageInput = (hardware & kVoltageInputBit) != 0;
  if (variant == IdentificationVariant::Standard) {
    // Software 5 and 10 already have their names here. For example, software 3 with hardware 145
    // has bit 0x80 set, takes the voltage candidate and ends as RQNS-21-U with rqnsFamily 1;
    // hardware 0x80 stays KVTX-21-U.
    if (!model.kvtx22 && !model.hdrs) {
      const Candidate& candidate = voltageInput ? kVoltageInput : kResistanceInput;
      model.name = candidate.model;
      result.menuCheck = settleFamily(model, candidate, hardware);
    }
  } else if (!model.kvtx22) {
    // HDRS takes this branch even with the voltage bit set, so the bit alone does not decide
    // whether an internal temperature is reported.
    if (!voltageInput || model.hdrs) {
      result.noInternalTemperature = true;
      if (!model.hdrs) model.name = kResistanceInput.model;
      result.menuCheck = settleFamily(model, kResistanceInput, hardware);
    } else {
      model.name = kVoltageInput.model;
      result.menuCheck = settleFamily(model, kVoltageInput, hardware);
    }
  }
  return result;
}

}  // namespace kvtx

/*
 * Reads the configuration of a transmitter over HART or RS485, step by step, and puts the decoded
 * values both on the dialog's lines and in the shared transmitterConfig(). The table from
 * requests() gives each step its frame and two handlers, one for a reply and one for a missing
 * reply, and the Outcome a handler returns names the next step. The order matters, because later
 * handlers use what earlier ones stored: the model, the unit code, the sensor type and the
 * threshold flags. A missing reply repeats the same request, and the filter reply ends the
 * sequence and closes the device.
 */
#include "kvtx/operations/initialization_dialog.h"

#include <cmath>
#include <string>

#include "kvtx/operations/readout_texts.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/code_texts.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

using namespace readout;
using namespace resources::initialization_id;
namespace reg = modbus::reg;

// The requests of the read-out, in the order of its step table (ExchangeStep = 3 x request).
enum Request : int { kIdentity, kSensorBlock, kRange, kThresholdRequest, kFilterRequest };

// One read of eleven registers starting at the flags. sensorBlock takes the flags, the sensor code
// and both range limits out of this single reply, so the count must reach the end of the last of
// them.
constexpr modbus::Request kSensorRegisters = modbus::readRegisters(reg::kRunningFlags, 11);
constexpr modbus::Request kThresholdRegisters = modbus::readRegisters(reg::kThreshold, 8);
constexpr modbus::Request kFilterRegisters = modbus::readRegisters(reg::kRunningFilter, 2);

// Each row pairs a HART command with the register read that serves the same step in RS485 mode.
constexpr RequestRow kSensorRow{hart::kReadSensorByte, kSensorRegisters};
// There is no register read here: in RS485 mode the range limits arrive with the sensor block, and
// sensorBlock goes past this step.
constexpr RequestRow kRangeRow{hart::kReadRange, std::nullopt};
constexpr RequestRow kThresholdRow{hart::kReadThreshold, kThresholdRegisters};
constexpr RequestRow kFilterRow{hart::kReadFilter, kFilterRegisters};

// Fields read in both modes.
constexpr ReplyField kSensorCode{hart::sensor_byte::kSensorByte,
                                 kSensorRegisters.offsetOf(reg::kRunningSensorCode)};
// The first offset is the place in the HART reply, the second the place in the register reply, so
// threshold can read the value without asking for the mode.
constexpr ReplyField kThresholdValue{hart::threshold::kThreshold,
                                     kThresholdRegisters.offsetOf(reg::kThreshold)};
constexpr ReplyField kSwitchBackPoint{hart::threshold::kSwitchBack,
                                      kThresholdRegisters.offsetOf(reg::kSwitchBackPoint)};
constexpr ReplyField kOrderField{hart::filter::kOrder,
                                 kFilterRegisters.offsetOf(reg::kRunningFilter)};
constexpr ReplyField kTimeCodeField{hart::filter::kTimeCode,
                                    kFilterRegisters.offsetOf(reg::kRunningFilterTime)};

constexpr int kNextDelay = 100;
constexpr int kAfterThresholdDelay = 300;

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  // Each round takes one lead byte and then its continuation bytes (10xxxxxx), so a character is
  // never split. For "°C" (C2 B0 43) and a count of 1, the result ends after two bytes.
  for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace

InitializationDialog::InitializationDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kInitialization, {kStatusLine, kErrorLine}, owner,
                        link) {}

// Runs once, as the initializer of readout_ in the class, and only builds the table; the lambdas
// keep `this` for later. The entries must stand in the order of Request, because nextRequest picks
// them by that number.
std::vector<ExchangeRequest> InitializationDialog::requests() {
  return {
      {.row = kIdentityRow,
       .status = resources::text::kReadingData,
       .onReply = [this](const Reply& reply) { return identification(reply); },
       .onMissing =
           [](const Reply&) {
             // Asks for the identity again, with the no-reply text as status. No tries are counted
             // here, so the dialog keeps asking while the transmitter is silent.
             return nextRequest(kIdentity, kNextDelay, resources::text::kNoReply);
           }},
      {.row = kSensorRow,
       .status = resources::text::kReadingData,
       .onReply = [this](const Reply& reply) { return sensorBlock(reply); },
       .onMissing = [](const Reply&) { return nextRequest(kSensorBlock); }},
      {.row = kRangeRow,
       .onReply = [this](const Reply& reply) { return range(reply); },
       .onMissing =
           [this](const Reply&) {
             // Blanks both lines before asking again, so no earlier range stays on the screen. The
             // limits in the configuration are not touched.
             setItemText(kRangeMax, " ");
             setItemText(kRangeMin, " ");
             return nextRequest(kRange, kNextDelay);
           }},
      {.row = kThresholdRow,
       .onReply = [this](const Reply& reply) { return threshold(reply); },
       .onMissing = [](const Reply&) { return nextRequest(kThresholdRequest); }},
      {.row = kFilterRow,
       .onReply = [this](const Reply& reply) { return filter(reply); },
       .onMissing = [](const Reply&) { return nextRequest(kFilterRequest, kNextDelay); }},
  };
}

bool InitializationDialog::onInitDialog() {
  setItemText(kStatusLine, "");
  setItemText(kErrorLine, "");
  // A port already in use ends the dialog before openPort is tried. leavePortAlone has to come
  // before endDialog, so that it is in force when the dialog closes.
  if (portInUse()) {
    leavePortAlone();
    endDialog(w16::IDCANCEL);
    return true;
  }
  if (!openPort()) {
    setItemText(kErrorLine, resources::text::kOpenFailure);
    w16::frameworkMessageBox(kChangePort, w16::MB_ICONINFORMATION);
    endDialog(w16::IDCANCEL);
    return true;
  }
  readout_.start();
  setItemInt(kAddress, link().settings().pollingAddress);
  (void)link().readCommError();
  return true;
}

void InitializationDialog::onCommand(int id, int notify) {
  // The address is taken when the edit loses the focus, not at each keystroke, so a half-typed
  // number is not used for polling.
  if (id == kAddress && notify == w16::EN_KILLFOCUS) {
    takePollingAddress(kAddress);
    return;
  }
  TransmitterDialog::onCommand(id, notify);
}

Outcome InitializationDialog::identification(const Reply& reply) {
  TransmitterConfig& config = transmitterConfig();
  const IdentificationData data = *identificationOf(reply);
  config.serialNumber = data.serialNumber;
  setItemText(kSerial, std::string(kSerialLine) + std::to_string(data.serialNumber));
  // Must come before transmitterModel() is read: the name below and the family tests of the later
  // steps depend on the model identified here.
  identifyTransmitter(data);
  // Only RS485 needs the unit code from here, for the range lines in sensorBlock; a HART range
  // reply brings its own. Without a code in the reply the former one stays.
  if (rs485() && data.unitCode) config.unitCode = *data.unitCode;
  config.modelName = transmitterModel().name;
  setItemText(kModel, std::string(kModelLine) + transmitterModel().name);
  return nextRequest(kSensorBlock, kNextDelay);
}

// The two modes deliver different things in this step. RS485 gives a flag byte with the break
// signalling and the threshold state, and also the range; HART gives one sensor byte with the
// break signalling, output kind and sensor count. The sensor code is read from both in the same
// way.
Outcome InitializationDialog::sensorBlock(const Reply& reply) {
  TransmitterConfig& config = transmitterConfig();
  if (rs485()) {
    const std::uint8_t flags = reply.byte(kSensorRegisters.offsetOf(reg::kRunningFlags));
    const bool breakOnMinimum = flags & modbus::kFlagBreakOnMinimum;
    setItemText(kBreak, breakOnMinimum ? kBreakOnMinimum : kBreakOnMaximum);
    config.breakSignalling = breakOnMinimum ? 1 : 0;
    if (flags & modbus::kFlagThresholdOn) {
      config.thresholdActive = 1;
      // "max" is direction 2, as in HART: with 0 no direction would be chosen in programming,
      // and writing the read-out back would switch the threshold off.
      config.thresholdDirection = (flags & modbus::kFlagThresholdMax) ? 2 : 1;
    } else {
      // The direction keeps its former value while the threshold is off.
      config.thresholdActive = 0;
    }
  } else {
    const std::uint8_t sensorByte = reply.byte(hart::sensor_byte::kSensorByte);
    const SensorByte decoded = decodeSensorByte(sensorByte);
    setItemText(kBreak, decoded.breakOnMinimum ? kBreakOnMinimum : kBreakOnMaximum);
    config.breakSignalling = decoded.breakOnMinimum ? 1 : 0;
    if (transmitterModel().family() == Family::Kvtx2X) {
      setItemText(kOutput, resources::kKvtxOutputText);
      // This family has one fixed output text and type 0. For the others the kind comes from the
      // sensor byte, and a kind that is not recognised leaves both the line and the configuration
      // as they were.
      config.outputType = 0;
    } else if (const auto output = outputTypeFromSensorByte(sensorByte)) {
      setItemText(kOutput, resources::outputTypeText(*output));
      config.outputType = static_cast<std::int16_t>(*output);
    }
    // Bits 6-4 of an RQNS are its output kind, not a sensor count.
    const bool counted = transmitterModel().family() == Family::Kvtx2X;
    config.sensorCountIndex = counted ? static_cast<std::int16_t>(decoded.sensorCountIndex) : 0;
    config.sensorCountActive = counted && decoded.sensorCountField != 0;
  }
  // Only the low four bits are the sensor code; in HART the upper bits of the byte carry other
  // fields. A byte of 0x35 gives code 5. A code without a name changes neither the line nor the
  // stored type.
  const std::int32_t code = reply.byte(kSensorCode) & 0x0F;
  if (const auto name = resources::sensorTypeName(code)) {
    setItemText(kSensor, std::string(kSensorLine) + std::string(*name));
    config.sensorType = code;
  }
  if (config.sensorCountIndex == 1 || config.sensorCountIndex == 2) {
    // Index 1 stands for two sensors and index 2 for three, hence ",2" and ",3". The line is first
    // cut to 40 characters, counted as characters so that a Polish letter is not split.
    setItemText(kSensor, firstCharacters(itemText(kSensor), 40) +
                             (config.sensorCountIndex == 1 ? ",2" : ",3"));
  }
  // HART still has to ask for the range, while the RS485 reply already holds it and the sequence
  // goes on to the threshold.
  if (!rs485()) return nextRequest(kRange, kNextDelay);
  const std::string unit(resources::unitSuffix(static_cast<std::uint8_t>(config.unitCode)));
  const DecodedFloat minimum =
      reply.registerFloat(kSensorRegisters.offsetOf(reg::kRunningRangeMin));
  const DecodedFloat maximum =
      reply.registerFloat(kSensorRegisters.offsetOf(reg::kRunningRangeMax));
  config.rangeMin = static_cast<float>(minimum.value);
  config.rangeMax = static_cast<float>(maximum.value);
  setItemText(kRangeMin, std::string(kRangeMinLine) + minimum.text + unit);
  setItemText(kRangeMax, std::string(kRangeMaxLine) + maximum.text + unit);
  return nextRequest(kThresholdRequest, kNextDelay);
}

Outcome InitializationDialog::range(const Reply& reply) {
  TransmitterConfig& config = transmitterConfig();
  // The unit code of the reply only labels the two lines; it is not stored in the configuration.
  const std::string unit(resources::unitSuffix(reply.byte(hart::range::kUnitCode)));
  const DecodedFloat lower = reply.ieeeFloat(hart::range::kLower);
  config.rangeMin = static_cast<float>(lower.value);
  setItemText(kRangeMin, std::string(kRangeMinLine) + lower.text + unit);
  const DecodedFloat upper = reply.ieeeFloat(hart::range::kUpper);
  config.rangeMax = static_cast<float>(upper.value);
  setItemText(kRangeMax, std::string(kRangeMaxLine) + upper.text + unit);
  return nextRequest(kThresholdRequest, kNextDelay);
}

Outcome InitializationDialog::threshold(const Reply& reply) {
  TransmitterConfig& config = transmitterConfig();
  // Relies on the sensor type that sensorBlock stored.
  const std::string unit(resources::sensorUnitSuffix(config.sensorType));
  // The threshold value and the switch-back point, whose distance is the hysteresis. They are
  // kept also while the threshold is off, so that programming writes them back unchanged.
  const DecodedFloat value = reply.floatValue(kThresholdValue);
  const DecodedFloat point = reply.floatValue(kSwitchBackPoint);
  config.threshold = static_cast<float>(value.value);
  // The distance loses its sign: a threshold of 50 with a switch-back point of 45 or of 55 gives 5
  // both times. The side is kept in thresholdDirection.
  config.hysteresis = static_cast<float>(std::fabs(point.value - value.value));
  // Reads the direction at the moment it is called, so the HART branch must store the mode before
  // calling it. The hysteresis line shows the switch-back point itself, not the distance.
  auto show = [&] {
    setItemText(kThreshold, std::string(kThresholdLine) + value.text + unit +
                                std::string(config.thresholdDirection == 1 ? kThresholdBelow
                                                                           : kThresholdAbove));
    setItemText(kHysteresis, std::string(kHysteresisLine) + point.text + unit);
  };
  // In RS485 mode the on/off state and the direction were already set from the flags in
  // sensorBlock; in HART mode this reply carries them in its mode byte, where 0 is off.
  if (rs485()) {
    if (config.thresholdActive)
      show();
    else
      setItemText(kThreshold, kThresholdOff);
  } else if (const std::uint8_t mode = reply.byte(hart::threshold::kMode); mode != 0) {
    config.thresholdDirection = mode;
    config.thresholdActive = 1;
    show();
  } else {
    setItemText(kThreshold, kThresholdOff);
    config.thresholdActive = 0;
  }
  // Comes last because it overrides what either branch wrote: this family is shown without a
  // threshold and stored as inactive.
  if (transmitterModel().rqnsFamily) {
    setItemText(kThreshold, kThresholdNone);
    config.thresholdActive = 0;
  }
  return nextRequest(kFilterRequest, kAfterThresholdDelay);
}

Outcome InitializationDialog::filter(const Reply& reply) {
  TransmitterConfig& config = transmitterConfig();
  const std::uint8_t order = reply.byte(kOrderField);
  const std::uint8_t timeCode = reply.byte(kTimeCodeField);
  // Order 0 means that the filter is off, and the time code is then not shown.
  if (order != 0)
    setItemText(kFilter, std::string(kFilterLine) +
                             std::string(resources::filterTimeText(timeCode)) +
                             std::string(kFilterOrder) + std::to_string(order));
  else
    setItemText(kFilter, kFilterOffLine);
  // A filter that is off is kept too: programming then writes it back off.
  config.filterTime = filterSecondsFromCode(timeCode);
  config.filterOrder = order;
  // The sequence ends: the device is closed, the port-open flag stays until the dialog ends.
  closeDeviceNow();
  return endSequence(kEnd);
}

}  // namespace kvtx

/*
 * Polls one transmitter through a chain of requests and shows each value as it arrives. The sensor
 * and identity steps come first and repeat until answered, because they settle the sensor code and
 * the model used later. Then the value steps go round: PV, output and, for some sensors,
 * temperature over HART; PV with output, then temperature over RS485. There is no loop: each
 * handler returns the next request and its delay, and a missed value step moves on instead of
 * repeating. misses_ is shared by the value steps and decides when the fields go blank.
 */
#include "kvtx/operations/display_dialog.h"

#include "kvtx/operations/value_texts.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/code_texts.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

using namespace resources::display_id;
namespace reg = modbus::reg;

// The requests of the polling cycle, in the order of its step table (ExchangeStep = 3 x request).
enum Request : int { kSensorRequest, kIdentity, kPrimary, kOutput, kTemperatureRequest };

constexpr modbus::Request kSensorRegisters = modbus::readRegisters(reg::kRunningSensorCode, 1);
// PV and the output value.
constexpr modbus::Request kValueRegisters = modbus::readRegisters(reg::kPrimaryValue, 8);
constexpr modbus::Request kTemperatureRegisters =
    modbus::readRegisters(reg::kInternalTemperature, 4);

constexpr RequestRow kSensorRow{hart::kReadSensorByte, kSensorRegisters};
constexpr RequestRow kPrimaryRow{hart::kReadPrimaryValue, kValueRegisters};
// No registers are given, because over RS485 the PV request already brings the output and this
// step is passed over.
constexpr RequestRow kOutputRow{hart::kReadLoopCurrent, std::nullopt};
constexpr RequestRow kTemperatureRow{hart::kReadInternalTemperature, kTemperatureRegisters};

// A ReplyField pairs the place of a value in the HART reply with its place among the registers, so
// a handler reads it with one call in either mode.
constexpr ReplyField kSensorByte{hart::sensor_byte::kSensorByte,
                                 kSensorRegisters.offsetOf(reg::kRunningSensorCode)};
constexpr ReplyField kPrimaryField{hart::primary_value::kValue,
                                   kValueRegisters.offsetOf(reg::kPrimaryValue)};
// The output has no ReplyField: over HART it comes in a reply of its own, so only the register
// place is needed within the PV reply.
constexpr std::size_t kOutputRegisterOffset = kValueRegisters.offsetOf(reg::kOutputValue);
constexpr ReplyField kTemperatureField{hart::internal_temperature::kValue,
                                       kTemperatureRegisters.offsetOf(reg::kInternalTemperature)};
constexpr std::uint8_t kVoltageOutputBit = 0x40;
constexpr std::int16_t kVoltageOutputType = 3;

constexpr int kNextDelay = 100;
constexpr int kToTemperatureDelay = 200;
// The pause between rounds, taken before PV by whichever step ends the round.
constexpr int kCycleDelay = 1000;

constexpr std::string_view kConnecting = "Inicjalizacja połączenia";
constexpr std::string_view kReadingPrimary = "Odczyt PV";
constexpr std::string_view kReadingOutput = "Odczyt prądu wyjściowego.";
constexpr std::string_view kReadingTemperature = "Odczyt temperatury wewn.";
constexpr std::string_view kCheckConnection = "Sprawdź połączenie z przetwornikiem";
constexpr std::string_view kInitialModel = "KVTX-";

OutputKind outputKind() {
  return transmitterConfig().outputType == kVoltageOutputType ? OutputKind::Voltage
                                                              : OutputKind::Current;
}

// The unit the trend is told for the output.
std::string_view outputUnit() { return outputKind() == OutputKind::Voltage ? "V" : "mA"; }

}  // namespace

// Until the first sensor reply comes, the configured sensor type serves as the sensor code.
// polling_ is a reference, so the engine has to be added in the initialiser list.
DisplayDialog::DisplayDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kDisplay, {kStatusLine, kErrorLine}, owner, link),
      sensorCode_(transmitterConfig().sensorType),
      polling_(addExchange(requests(), {.openFailureText = resources::text::kOpenFailure})) {}

std::vector<ExchangeRequest> DisplayDialog::requests() {
  // Binds a member function to this dialog in the form that onReply takes.
  auto decoder = [this](Outcome (DisplayDialog::*decode)(const Reply&)) {
    return [this, decode](const Reply& reply) { return (this->*decode)(reply); };
  };
  return {
      {.row = kSensorRow,
       .status = resources::text::kReadingData,
       .onReply = decoder(&DisplayDialog::sensor),
       .onMissing =
           [this](const Reply&) {
             // The values of an earlier run are cleared, since nothing answers for them now. The
             // request then repeats with no limit and without touching misses_.
             for (const int id : {kPrimaryValue, kOutputValue, kTemperature, kSensor, kModel})
               setItemText(id, "");
             setItemInt(kSerial, 0);
             return nextRequest(kSensorRequest, kNextDelay, resources::text::kNoReply);
           }},
      {.row = kIdentityRow,
       .status = resources::text::kReadingData,
       .onReply = decoder(&DisplayDialog::identification),
       .onMissing = [](const Reply&) { return nextRequest(kIdentity, kNextDelay); }},
      {.row = kPrimaryRow,
       .status = kReadingPrimary,
       .onReply = decoder(&DisplayDialog::primaryValue),
       .onMissing =
           [this](const Reply& reply) {
             countMiss(reply);
             return nextRequest(rs485() ? kTemperatureRequest : kOutput, kNextDelay);
           }},
      {.row = kOutputRow,
       .status = kReadingOutput,
       .onReply = decoder(&DisplayDialog::output),
       .onMissing =
           [this](const Reply& reply) {
             countMiss(reply);
             return afterOutput();
           }},
      {.row = kTemperatureRow,
       .status = kReadingTemperature,
       .onReply = decoder(&DisplayDialog::temperature),
       .onMissing =
           [this](const Reply& reply) {
             countMiss(reply);
             // A message box runs its own message loop, in which the dialog's timer would go on
             // firing, so the timer is killed first. Once the box is closed, the request returned
             // below takes the polling up again with PV.
             if (reply.missing() && misses_.giveUp()) {
               killTimer(kSequenceTimer);
               w16::frameworkMessageBox(kCheckConnection);
             }
             return nextRequest(kPrimary, kCycleDelay);
           }},
  };
}

bool DisplayDialog::onInitDialog() {
  setItemText(kStatusLine, kConnecting);
  setItemText(kErrorLine, "");
  setItemText(kModel, kInitialModel);
  if (portInUse()) return true;  // another dialog holds the port: nothing to poll
  misses_.reset();
  start();
  return true;
}

void DisplayDialog::start() {
  // If the polling does not start, the button keeps its text and so does not offer to stop
  // something that is not running.
  if (!polling_.start()) return;
  setItemInt(kAddress, link().settings().pollingAddress);
  setItemText(kStartStop, "Stop");
}

void DisplayDialog::onCommand(int id, int notify) {
  if (id == kAddress && notify == w16::EN_CHANGE) {
    takePollingAddress(kAddress);
    return;
  }
  if (id == kStartStop && notify == w16::BN_CLICKED) {
    // One button serves both ways, and the engine's state decides, not the text on the button. A
    // start is ignored while the port is in use.
    if (polling_.running()) {
      setItemText(kStartStop, "Start");
      polling_.stop();
    } else if (!portInUse()) {
      start();
    }
    return;
  }
  TransmitterDialog::onCommand(id, notify);
}

// A reply that came but could not be used is not counted, so it leaves the fields alone.
// primaryValue() passes its good replies to the same counter. Once the counter says blank, the
// numbers go and the output and temperature fields keep only their units.
void DisplayDialog::countMiss(const Reply& reply) {
  if (!reply.missing()) return;
  misses_.record(reply);
  if (!misses_.blank()) return;
  setItemText(kPrimaryValue, " ");
  setItemText(kOutputValue, " mA");
  setItemText(kTemperature, " °C");
}

Outcome DisplayDialog::sensor(const Reply& reply) {
  const std::uint8_t sensorByte = reply.byte(kSensorByte);
  if (rs485()) {
    sensorCode_ = sensorByte;
  } else {
    // Over HART the byte carries two things: 0x43 has bit 0x40 set, which makes the output type 3
    // (voltage), and its low four bits give sensor code 3. Over RS485 the whole byte is the code.
    if (sensorByte & kVoltageOutputBit) transmitterConfig().outputType = kVoltageOutputType;
    sensorCode_ = sensorByte & 0x0F;
  }
  if (const auto name = resources::sensorTypeName(sensorCode_, true)) setItemText(kSensor, *name);
  return nextRequest(kIdentity, kNextDelay);
}

Outcome DisplayDialog::identification(const Reply& reply) {
  const IdentificationData data = *identificationOf(reply);
  setItemText(kSerial, std::to_string(data.serialNumber));
  // The RS485 value reply is read without a unit code, so primaryValue() relies on the one kept
  // here; over HART the unit comes with each PV reply.
  if (rs485() && data.unitCode) transmitterConfig().unitCode = *data.unitCode;
  const IdentificationResult result = identifyTransmitter(data, IdentificationVariant::LiveDisplay);
  // Only the display is changed here; whether the temperature is asked for is decided separately
  // in afterOutput().
  if (result.noInternalTemperature) {
    showItem(kTemperature, false);
    setItemText(kTemperatureLabel, " ");
  }
  setItemText(kModel, transmitterModel().name);
  invalidate();
  return nextRequest(kPrimary, kNextDelay);
}

// The suffixes may start with a space, made to follow a number on the screen. The observer gets
// the bare unit, so " mA" would reach it as "mA". With no observer set, nothing happens.
void DisplayDialog::tell(LiveQuantity quantity, double value, std::string_view unitSuffix) {
  if (observer_ == nullptr) return;
  if (unitSuffix.starts_with(' ')) unitSuffix.remove_prefix(1);
  observer_->liveValue(quantity, value, unitSuffix);
}

Outcome DisplayDialog::primaryValue(const Reply& reply) {
  misses_.record(reply);
  const DecodedFloat value = reply.floatValue(kPrimaryField);
  if (rs485()) {
    const auto unit = static_cast<std::uint8_t>(transmitterConfig().unitCode);
    setItemText(kPrimaryValue, displayValueText(value.text, unit));
    // The same reply holds the output as well, so the chain goes from here straight to the
    // temperature.
    const DecodedFloat output = reply.registerFloat(kOutputRegisterOffset);
    setItemText(kOutputValue, outputValueText(output.text, outputKind()));
    tell(LiveQuantity::PrimaryValue, value.value, resources::unitSuffix(unit));
    tell(LiveQuantity::Output, output.value, outputUnit());
    return nextRequest(kTemperatureRequest, kNextDelay);
  }
  const std::uint8_t unit = reply.byte(hart::primary_value::kUnitCode);
  setItemText(kPrimaryValue, displayValueText(value.text, unit));
  tell(LiveQuantity::PrimaryValue, value.value, resources::unitSuffix(unit));
  return nextRequest(kOutput, kNextDelay);
}

Outcome DisplayDialog::output(const Reply& reply) {
  const DecodedFloat output = reply.ieeeFloat(hart::loop_current::kCurrent);
  setItemText(kOutputValue, outputValueText(output.text, outputKind()));
  tell(LiveQuantity::Output, output.value, outputUnit());
  return afterOutput();
}

Outcome DisplayDialog::afterOutput() {
  setItemText(kStatusLine, " ");
  setItemText(kErrorLine, " ");
  // The temperature is asked for from a KVTX-22 whatever its sensor, and otherwise for sensor
  // codes above 2 except 15. Code 3 gives a temperature request after 200; codes 2 and 15 end the
  // round, and PV follows after 1000.
  const bool hasTemperature = transmitterModel().kvtx22 || (sensorCode_ > 2 && sensorCode_ != 15);
  return hasTemperature ? nextRequest(kTemperatureRequest, kToTemperatureDelay)
                        : nextRequest(kPrimary, kCycleDelay);
}

Outcome DisplayDialog::temperature(const Reply& reply) {
  const DecodedFloat value = reply.floatValue(kTemperatureField);
  transmitterConfig().measuredValue = static_cast<float>(value.value);
  setItemText(kTemperature, displayValueText(value.text, kUnitCelsius));
  tell(LiveQuantity::InternalTemperature, value.value, resources::unitSuffix(kUnitCelsius));
  return nextRequest(kPrimary, kCycleDelay);
}

}  // namespace kvtx

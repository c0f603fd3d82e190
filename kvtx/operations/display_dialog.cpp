#include "kvtx/operations/display_dialog.h"

#include "kvtx/link/link_state.h"
#include "kvtx/link/serial_port.h"
#include "kvtx/operations/readout_support.h"
#include "kvtx/operations/value_texts.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

enum Request : int { kSensorRequest, kIdentity, kPrimary, kOutput, kTemperatureRequest };

constexpr int kNextDelay = 100;
constexpr int kToTemperatureDelay = 200;
constexpr int kCycleDelay = 1000;

constexpr std::string_view kConnecting = "Inicjalizacja połączenia";
constexpr std::string_view kReading = "Czytanie danych";
constexpr std::string_view kReadingPrimary = "Odczyt PV";
constexpr std::string_view kReadingOutput = "Odczyt prądu wyjściowego.";
constexpr std::string_view kReadingTemperature = "Odczyt temperatury wewn.";
constexpr std::string_view kCheckConnection = "Sprawdź połączenie z przetwornikiem";
constexpr std::string_view kInitialModel = "KVTX-";

OutputKind outputKind() {
  return transmitterConfig().outputType == 3 ? OutputKind::Voltage : OutputKind::Current;
}

}  // namespace

DisplayDialog::DisplayDialog(w16::Window* owner)
    : w16::Dialog(kTemplateId, owner),
      engine_(exchange_, exchange_, requests(), dialogExchangeOptions()),
      sensorCode_(transmitterConfig().sensorType) {}

std::vector<ExchangeRequest> DisplayDialog::requests() {
  auto reply = [this](Outcome (DisplayDialog::*decode)(const FrameBuffer&)) {
    return
        [this, decode](const FrameBuffer& buffer, std::size_t) { return (this->*decode)(buffer); };
  };
  return {
      {kReading,
       byMode(hartRequest(hart::kReadSensorByte), registerRead(modbus::reg::kRunningSensorCode, 1)),
       replyOfLengths(hart::kReadSensorByte.reply, modbus::readReplyLength(1)),
       reply(&DisplayDialog::sensor),
       [this](std::size_t) {
         for (const int id : {kPrimaryValue, kOutputValue, kTemperature, kSensor, kModel})
           setItemText(id, "");
         setItemInt(kSerial, 0);
         return repeatRequest(kSensorRequest, kNextDelay);
       }},
      {kReading, byMode(hartRequest(hart::kReadIdentity), registerRead(modbus::reg::kIdentity, 6)),
       replyOfLengths(hart::kReadIdentity.reply, modbus::readReplyLength(6)),
       reply(&DisplayDialog::identification),
       [](std::size_t) { return nextRequest(kIdentity, kNextDelay); }},
      {kReadingPrimary,
       byMode(hartRequest(hart::kReadPrimaryValue), registerRead(modbus::reg::kPrimaryValue, 8)),
       replyOfLengths(hart::kReadPrimaryValue.reply, modbus::readReplyLength(8)),
       reply(&DisplayDialog::primaryValue),
       [this](std::size_t count) {
         if (count == 0) countMiss();
         return nextRequest(rs485Mode() ? kTemperatureRequest : kOutput, kNextDelay);
       }},
      {kReadingOutput, hartRequest(hart::kReadLoopCurrent),
       replyOfLength(hart::kReadLoopCurrent.reply), reply(&DisplayDialog::output),
       [this](std::size_t count) {
         if (count == 0) countMiss();
         return afterOutput();
       }},
      {kReadingTemperature,
       byMode(hartRequest(hart::kReadInternalTemperature),
              registerRead(modbus::reg::kInternalTemperature, 4)),
       replyOfLengths(hart::kReadInternalTemperature.reply, modbus::readReplyLength(4)),
       reply(&DisplayDialog::temperature),
       [this](std::size_t count) {
         if (count == 0) {
           countMiss();
           if (misses_.giveUp()) {
             killTimer(kSequenceTimer);
             w16::frameworkMessageBox(kCheckConnection);
           }
         }
         return nextRequest(kPrimary, kCycleDelay);
       }},
  };
}

bool DisplayDialog::onInitDialog() {
  setItemText(kStatusLine, kConnecting);
  setItemText(kErrorLine, "");
  setItemText(kModel, kInitialModel);
  if (linkState().portOpen) return true;  // another dialog holds the port: nothing to poll
  misses_.reset();
  start();
  return true;
}

void DisplayDialog::start() {
  if (!engine_.start()) return;
  setItemInt(kAddress, linkSettings().pollingAddress);
  setItemText(kStartStop, "Stop");
}

void DisplayDialog::onTimer(int id) { engine_.onTimer(id); }

void DisplayDialog::onCommand(int id, int notify) {
  if (id == kAddress && notify == w16::EN_CHANGE) {
    takePollingAddress(*this, kAddress);
    return;
  }
  if (id == kStartStop && notify == w16::BN_CLICKED) {
    if (engine_.running()) {
      setItemText(kStartStop, "Start");
      engine_.stop();
    } else if (!linkState().portOpen) {
      start();
    }
    return;
  }
  w16::Dialog::onCommand(id, notify);
}

void DisplayDialog::onDestroy() {
  engine_.end();
  // A port another dialog had left open is closed too: closing the display always frees it.
  if (linkState().portOpen) closePort();
  w16::Dialog::onDestroy();
}

void DisplayDialog::countMiss() {
  misses_.record(0, false);
  if (!misses_.blank()) return;
  setItemText(kPrimaryValue, " ");
  setItemText(kOutputValue, " mA");
  setItemText(kTemperature, " °C");
}

Outcome DisplayDialog::sensor(const FrameBuffer& reply) {
  if (rs485Mode()) {
    sensorCode_ = reply[4];
  } else {
    if (reply[12] & 0x40) transmitterConfig().outputType = 3;  // voltage output
    sensorCode_ = reply[12] & 0x0F;
  }
  if (const auto name = sensorTypeName(sensorCode_, true)) setItemText(kSensor, *name);
  return nextRequest(kIdentity, kNextDelay);
}

Outcome DisplayDialog::identification(const FrameBuffer& reply) {
  const IdentificationData data = identificationOf(reply);
  setItemText(kSerial, std::to_string(data.serialNumber));
  if (rs485Mode() && data.unitCode) transmitterConfig().unitCode = *data.unitCode;
  const IdentificationResult result = identifyTransmitter(data, IdentificationVariant::LiveDisplay);
  if (result.noInternalTemperature) {
    showItem(kTemperature, false);
    setItemText(kTemperatureLabel, " ");
  }
  setItemText(kModel, transmitterModel().name);
  invalidate();
  return nextRequest(kPrimary, kNextDelay);
}

Outcome DisplayDialog::primaryValue(const FrameBuffer& reply) {
  misses_.record(1, true);
  if (rs485Mode()) {
    const auto unit = static_cast<std::uint8_t>(transmitterConfig().unitCode);
    setItemText(kPrimaryValue, displayValueText(registerFloatText(reply, 4), unit));
    setItemText(kOutputValue, outputValueText(registerFloatText(reply, 12), outputKind()));
    return nextRequest(kTemperatureRequest, kNextDelay);
  }
  setItemText(kPrimaryValue, displayValueText(hartFloatText(reply, 13), reply[12]));
  return nextRequest(kOutput, kNextDelay);
}

Outcome DisplayDialog::output(const FrameBuffer& reply) {
  setItemText(kOutputValue, outputValueText(hartFloatText(reply, 12), outputKind()));
  return afterOutput();
}

Outcome DisplayDialog::afterOutput() {
  setItemText(kStatusLine, " ");
  setItemText(kErrorLine, " ");
  const bool hasTemperature = transmitterModel().kvtx22 || (sensorCode_ > 2 && sensorCode_ != 15);
  return hasTemperature ? nextRequest(kTemperatureRequest, kToTemperatureDelay)
                        : nextRequest(kPrimary, kCycleDelay);
}

Outcome DisplayDialog::temperature(const FrameBuffer& reply) {
  const std::string text = rs485Mode() ? registerFloatText(reply, 4) : hartFloatText(reply, 13);
  transmitterConfig().measuredValue = static_cast<float>(lastDecodedValue());
  setItemText(kTemperature, displayValueText(text, kUnitCelsius));
  return nextRequest(kPrimary, kCycleDelay);
}

}  // namespace kvtx

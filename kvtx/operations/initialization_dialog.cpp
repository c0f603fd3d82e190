#include "kvtx/operations/initialization_dialog.h"

#include <cmath>
#include <string>

#include "kvtx/link/comm_driver.h"
#include "kvtx/link/link_state.h"
#include "kvtx/link/serial_port.h"
#include "kvtx/operations/readout_support.h"
#include "kvtx/operations/readout_texts.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

using namespace readout;

// Requests of the sequence (ExchangeStep = 3 x request + phase).
enum Request : int { kIdentity, kSensorBlock, kRange, kThresholdRequest, kFilterRequest };

constexpr int kNextDelay = 100;
constexpr int kAfterThresholdDelay = 300;

}  // namespace

InitializationDialog::InitializationDialog(w16::Window* owner)
    : w16::Dialog(kTemplateId, owner),
      engine_(exchange_, exchange_, requests(), dialogExchangeOptions()) {}

std::vector<ExchangeRequest> InitializationDialog::requests() {
  return {
      {kReading, byMode(hartRequest(hart::kReadIdentity), registerRead(modbus::reg::kIdentity, 6)),
       replyOfLengths(hart::kReadIdentity.reply, modbus::readReplyLength(6)),
       [this](const FrameBuffer& reply, std::size_t) { return identification(reply); },
       [](std::size_t) { return repeatRequest(kIdentity, kNextDelay); }},
      {kReading,
       byMode(hartRequest(hart::kReadSensorByte), registerRead(modbus::reg::kRunningFlags, 11)),
       replyOfLengths(hart::kReadSensorByte.reply, modbus::readReplyLength(11)),
       [this](const FrameBuffer& reply, std::size_t) { return sensorBlock(reply); },
       [](std::size_t) { return nextRequest(kSensorBlock); }},
      {{},
       hartRequest(hart::kReadRange),
       replyOfLength(hart::kReadRange.reply),
       [this](const FrameBuffer& reply, std::size_t) { return rangeFromCommand15(reply); },
       [this](std::size_t) {
         setItemText(kRangeMax, " ");
         setItemText(kRangeMin, " ");
         return nextRequest(kRange, kNextDelay);
       }},
      {{},
       byMode(hartRequest(hart::kReadThreshold), registerRead(modbus::reg::kThreshold, 8)),
       replyOfLengths(hart::kReadThreshold.reply, modbus::readReplyLength(8)),
       [this](const FrameBuffer& reply, std::size_t) { return threshold(reply); },
       [](std::size_t) { return nextRequest(kThresholdRequest); }},
      {{},
       byMode(hartRequest(hart::kReadFilter), registerRead(modbus::reg::kRunningFilter, 2)),
       replyOfLengths(hart::kReadFilter.reply, modbus::readReplyLength(2)),
       [this](const FrameBuffer& reply, std::size_t) { return filter(reply); },
       [](std::size_t) { return nextRequest(kFilterRequest, kNextDelay); }},
  };
}

bool InitializationDialog::onInitDialog() {
  setItemText(kStatusLine, "");
  setItemText(kErrorLine, "");
  LinkState& state = linkState();
  if (state.portOpen) {
    portInUse_ = true;
    endDialog(w16::IDCANCEL);
    return true;
  }
  if (!openPort(linkSettings().portIndex)) {
    setItemText(kErrorLine, kOpenFailure);
    w16::frameworkMessageBox(kChangePort, w16::MB_ICONINFORMATION);
    endDialog(w16::IDCANCEL);
    return true;
  }
  state.portOpen = true;
  engine_.start();
  setItemInt(kAddress, linkSettings().pollingAddress);
  (void)readCommError();
  return true;
}

void InitializationDialog::onTimer(int id) { engine_.onTimer(id); }

void InitializationDialog::onCommand(int id, int notify) {
  if (id == kAddress && notify == w16::EN_KILLFOCUS) {
    takePollingAddress(*this, kAddress);
    return;
  }
  w16::Dialog::onCommand(id, notify);
}

void InitializationDialog::onDestroy() {
  if (!portInUse_) {
    if (portClosedAtEnd_) {
      // "Koniec" closed the device already; only the flag is left to clear.
      killTimer(kSequenceTimer);
      linkState().portOpen = false;
    } else {
      engine_.end();
    }
    linkState().exchangeStep = 0;
  }
  w16::Dialog::onDestroy();
}

Outcome InitializationDialog::identification(const FrameBuffer& reply) {
  TransmitterConfig& config = transmitterConfig();
  const IdentificationData data = identificationOf(reply);
  config.serialNumber = data.serialNumber;
  setItemText(kSerial, std::string(kSerialLine) + std::to_string(data.serialNumber));
  identifyTransmitter(data);
  if (rs485Mode() && data.unitCode) config.unitCode = *data.unitCode;
  config.modelName = transmitterModel().name;
  setItemText(kModel, std::string(kModelLine) + transmitterModel().name);
  return nextRequest(kSensorBlock, kNextDelay);
}

Outcome InitializationDialog::sensorBlock(const FrameBuffer& reply) {
  TransmitterConfig& config = transmitterConfig();
  const bool rs485 = rs485Mode();
  if (rs485) {
    const std::uint8_t flags = reply[4];
    const bool breakOnMinimum = flags & modbus::kFlagBreakOnMinimum;
    setItemText(kBreak, breakOnMinimum ? kBreakOnMinimum : kBreakOnMaximum);
    config.breakSignalling = breakOnMinimum ? 1 : 0;
    if (flags & modbus::kFlagThresholdOn) {
      config.thresholdActive = 1;
      config.thresholdDirection = (flags & modbus::kFlagThresholdMax) ? 0 : 1;
    } else {
      config.thresholdActive = 0;
    }
  } else {
    const std::uint8_t sensorByte = reply[12];
    const SensorByte decoded = decodeSensorByte(sensorByte);
    setItemText(kBreak, decoded.breakOnMinimum ? kBreakOnMinimum : kBreakOnMaximum);
    config.breakSignalling = decoded.breakOnMinimum ? 1 : 0;
    if (transmitterModel().family() == Family::Kvtx2X) {
      setItemText(kOutput, kKvtxOutputText);
      config.outputType = 0;
    } else if (const auto output = outputTypeFromSensorByte(sensorByte)) {
      setItemText(kOutput, outputTypeText(*output));
      config.outputType = static_cast<std::int16_t>(*output);
    }
    config.sensorCountIndex = static_cast<std::int16_t>(decoded.sensorCountIndex);
  }
  const std::int32_t code = reply[rs485 ? 24 : 12] & 0x0F;
  if (const auto name = sensorTypeName(code)) {
    setItemText(kSensor, std::string(kSensorLine) + std::string(*name));
    config.sensorType = code;
  }
  if (config.sensorCountIndex == 1 || config.sensorCountIndex == 2) {
    setItemText(kSensor, firstCharacters(itemText(kSensor), 40) +
                             (config.sensorCountIndex == 1 ? ",2" : ",3"));
  }
  if (rs485) {
    const std::string_view unit = unitSuffix(static_cast<std::uint8_t>(config.unitCode));
    const std::string minimum = registerFloatText(reply, 8);
    config.rangeMin = static_cast<float>(lastDecodedValue());
    const std::string maximum = registerFloatText(reply, 16);
    config.rangeMax = static_cast<float>(lastDecodedValue());
    setItemText(kRangeMin, std::string(kRangeMinLine) + minimum + std::string(unit));
    setItemText(kRangeMax, std::string(kRangeMaxLine) + maximum + std::string(unit));
    return nextRequest(kThresholdRequest, kNextDelay);
  }
  return nextRequest(kRange, kNextDelay);
}

Outcome InitializationDialog::rangeFromCommand15(const FrameBuffer& reply) {
  TransmitterConfig& config = transmitterConfig();
  const std::string_view unit = unitSuffix(reply[14]);
  const std::string lower = hartFloatText(reply, 19);
  config.rangeMin = static_cast<float>(lastDecodedValue());
  setItemText(kRangeMin, std::string(kRangeMinLine) + lower + std::string(unit));
  const std::string upper = hartFloatText(reply, 15);
  config.rangeMax = static_cast<float>(lastDecodedValue());
  setItemText(kRangeMax, std::string(kRangeMaxLine) + upper + std::string(unit));
  return nextRequest(kThresholdRequest, kNextDelay);
}

Outcome InitializationDialog::threshold(const FrameBuffer& reply) {
  TransmitterConfig& config = transmitterConfig();
  const std::string unit(sensorUnitSuffix(config.sensorType));
  // The threshold value and the switch-back point, whose distance is the hysteresis.
  auto show = [&](std::size_t thresholdOffset, std::size_t pointOffset, auto decode) {
    const std::string thresholdText = decode(reply, thresholdOffset);
    const double thresholdValue = lastDecodedValue();
    config.threshold = static_cast<float>(thresholdValue);
    setItemText(kThreshold, std::string(kThresholdLine) + thresholdText + unit +
                                std::string(config.thresholdDirection == 1 ? kThresholdBelow
                                                                           : kThresholdAbove));
    const std::string pointText = decode(reply, pointOffset);
    setItemText(kHysteresis, std::string(kHysteresisLine) + pointText + unit);
    config.hysteresis = static_cast<float>(std::fabs(lastDecodedValue() - thresholdValue));
  };
  if (rs485Mode()) {
    if (config.thresholdActive)
      show(4, 12, registerFloatText);
    else
      setItemText(kThreshold, kThresholdOff);
  } else if (const std::uint8_t mode = reply[12]; mode != 0) {
    config.thresholdDirection = mode;
    config.thresholdActive = 1;
    show(13, 17, hartFloatText);
  } else {
    setItemText(kThreshold, kThresholdOff);
    config.thresholdActive = 0;
  }
  if (transmitterModel().rqnsFamily) {
    setItemText(kThreshold, kThresholdNone);
    config.thresholdActive = 0;
  }
  return nextRequest(kFilterRequest, kAfterThresholdDelay);
}

Outcome InitializationDialog::filter(const FrameBuffer& reply) {
  TransmitterConfig& config = transmitterConfig();
  const bool rs485 = rs485Mode();
  const std::uint8_t order = reply[rs485 ? 4 : 12];
  const std::uint8_t timeCode = reply[rs485 ? 6 : 13];
  if (order != 0) {
    setItemText(kFilter, std::string(kFilterLine) + std::string(filterTimeText(timeCode)) +
                             std::string(kFilterOrder) + std::to_string(order));
    config.filterTime = filterSecondsFromCode(timeCode);
    config.filterOrder = order;
  } else {
    setItemText(kFilter, kFilterOffLine);
  }
  // The sequence ends: the device is closed, the port-open flag stays until the dialog ends.
  commDriver().closeComm(linkState().commId);
  portClosedAtEnd_ = true;
  return {Outcome::kEnd, Outcome::kKeepInterval, kEnd};
}

}  // namespace kvtx

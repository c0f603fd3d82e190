#include "kvtx/operations/sensor_serial_dialog.h"

#include <cstdint>
#include <limits>

#include "kvtx/operations/sensor_serial_number.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

using namespace resources::sensor_serial_id;

constexpr RequestRow kWriteRow{hart::kWriteSensorSerial, std::nullopt};
constexpr int kWriteDelay = 200;
constexpr std::string_view kInvalidValue = "Nie prawidłowa wartość";

}  // namespace

SensorSerialDialog::SensorSerialDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kSensorSerial, {kNoLine, kNoLine}, owner, link),
      write_(addExchange(requests(), {.hartStatus = HartStatusRule::BothModes})) {
  // The port is dialog 118's: this dialog has no closing step of its own.
  leavePortAlone();
}

std::vector<ExchangeRequest> SensorSerialDialog::requests() {
  return {{.row = kWriteRow,
           .data =
               [this] {
                 const auto bytes = SensorSerialNumber{writing_}.bytes();
                 return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
               },
           .onReply =
               [this](const Reply&) {
                 sensorSerialNumber().value = writing_;
                 endDialog(w16::IDCANCEL);
                 return endSequence();
               },
           // The echo may still come: the next tick reads again; the request is not repeated.
           .onMissing = [](const Reply&) { return readAgain(); }}};
}

bool SensorSerialDialog::onInitDialog() {
  setItemInt(kNumber, static_cast<long>(sensorSerialNumber().value));
  return true;
}

void SensorSerialDialog::onCommand(int id, int notify) {
  if (id == kSave && notify == w16::BN_CLICKED) {
    save();
    return;
  }
  TransmitterDialog::onCommand(id, notify);
}

// The field as the framework takes a 32-bit number: anything else is "Please enter an integer.".
std::optional<long> SensorSerialDialog::entry() {
  return validateInt(kNumber, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max());
}

void SensorSerialDialog::onOK() {
  if (entry()) endDialog(w16::IDOK);
}

void SensorSerialDialog::save() {
  const std::optional<long> entry = this->entry();
  if (!entry) return;
  if (*entry == static_cast<long>(sensorSerialNumber().value)) return;
  const std::optional<std::uint32_t> number = SensorSerialNumber::fromEntry(*entry);
  if (!number) {
    w16::messageBox(kInvalidValue, "", w16::MB_OK, this);
    return;
  }
  writing_ = *number;
  write_.goTo(0, kWriteDelay);
}

}  // namespace kvtx

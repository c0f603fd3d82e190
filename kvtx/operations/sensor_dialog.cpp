/*
 * Runs one repeating read that fills the dialog's lines and the shared sensorSerialNumber(). The
 * reading starts when the dialog opens, tries again after each missing reply and stops at the
 * first accepted one. Changing the serial number halts it, runs SensorSerialDialog modally over
 * the same link, and then starts the reading again.
 */
#include "kvtx/operations/sensor_dialog.h"

#include <string>

#include "kvtx/operations/sensor_serial_dialog.h"
#include "kvtx/operations/sensor_serial_number.h"
#include "resources/kvtx/code_texts.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"

namespace kvtx {
namespace {

using namespace resources::sensor_id;

// Command 14 answers with the whole sensor information (29 bytes) or with the serial number
// alone (16 bytes); the step's check takes both.
constexpr RequestRow kSensorRow{
    hart::Command{hart::kReadSensorInformation.number, 0, hart::kAnyLength}, std::nullopt};
namespace field = hart::sensor_information;

constexpr int kRepeatDelay = 500;
constexpr int kRereadDelay = 100;

constexpr std::string_view kSerialText = "Numer seryjny czujnika:        ";
constexpr std::string_view kLowerText = "Wartość minimalna:              ";
constexpr std::string_view kUpperText = "Wartość maksymalna:           ";
constexpr std::string_view kSpanText = "Rozpiętość minimalna:          ";

// The row lets any length through, so this check is what restricts a reply to the two known
// layouts; sensorInformation() relies on that when it tells them apart by count.
bool wholeOrSerialOnly(const Reply& reply) {
  return reply.count == hart::kReadSensorInformation.reply ||
         reply.count == hart::kSensorSerialOnlyReply;
}

}  // namespace

SensorDialog::SensorDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kSensor, {kNoLine, kNoLine}, owner, link),
      reading_(addExchange(requests(), {.hartStatus = HartStatusRule::BothModes})) {}

std::vector<ExchangeRequest> SensorDialog::requests() {
  // A missing reply schedules the same request again after kRepeatDelay, with no limit on the
  // number of attempts.
  return {{.row = kSensorRow,
           .check = wholeOrSerialOnly,
           .onReply = [this](const Reply& reply) { return sensorInformation(reply); },
           .onMissing = [](const Reply&) { return nextRequest(0, kRepeatDelay); }}};
}

bool SensorDialog::onInitDialog() {
  if (portInUse()) return true;  // nothing is started
  if (!reading_.start()) endDialog(w16::IDCANCEL);
  return true;
}

void SensorDialog::onCommand(int id, int notify) {
  if (id == kChangeSerial && notify == w16::BN_CLICKED) {
    changeSerialNumber();
    return;
  }
  TransmitterDialog::onCommand(id, notify);
}

void SensorDialog::showSerialNumber() {
  setItemText(kSerialLine, std::string(kSerialText) + std::to_string(sensorSerialNumber().value));
}

Outcome SensorDialog::sensorInformation(const Reply& reply) {
  // The shared number is updated before it is displayed, since showSerialNumber() reads it from
  // there, as does the dialog that edits it.
  sensorSerialNumber().value = deviceId(reply.byte(field::kSerial), reply.byte(field::kSerial + 1),
                                        reply.byte(field::kSerial + 2));
  showSerialNumber();
  // The short reply ends with the serial number and has no limit fields to read, so the three
  // limit lines keep their present text.
  if (reply.count == hart::kReadSensorInformation.reply) {
    // One unit code applies to both limits and the span.
    const std::string unit(resources::unitSuffix(reply.byte(field::kUnitCode)));
    setItemText(kLowerLimit,
                std::string(kLowerText) + reply.ieeeFloat(field::kLowerLimit).text + unit);
    setItemText(kUpperLimit,
                std::string(kUpperText) + reply.ieeeFloat(field::kUpperLimit).text + unit);
    setItemText(kMinimumSpan,
                std::string(kSpanText) + reply.ieeeFloat(field::kMinimumSpan).text + unit);
  }
  return endSequence();
}

void SensorDialog::changeSerialNumber() {
  // This dialog's reading waits while dialog 119 writes: one exchange on the line at a time.
  reading_.halt();
  SensorSerialDialog serial(this, link());
  show(false);
  serial.runModal();
  // The modal dialog stores a number only after the transmitter has answered, so this shows the
  // new number after a write and the old one otherwise.
  showSerialNumber();
  show(true);
  // The halted reading has to be restarted here even if nothing was written; it also replaces the
  // displayed number with the transmitter's own.
  reading_.goTo(0, kRereadDelay);
}

}  // namespace kvtx

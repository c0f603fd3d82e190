/*
 * Chooses what a calibration step sends and interprets what comes back, by line mode, transmitter
 * family and the configured sensor and output. The compensation depends on shared calibration
 * values: takeMeasuredTemperature() stores the internal temperature and, on RS485,
 * correctionRead() stores the present correction. compensationData() combines them with the typed
 * temperature, so those reads must come first. The request builders return exchanges whose
 * handlers name the next request, which leaves the order of the sequence to the dialog.
 */
#include "kvtx/operations/calibration_requests.h"

#include <cmath>

#include "kvtx/operations/value_texts.h"
#include "kvtx/shell/calibration_choice.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"

namespace kvtx::calibration {
namespace {

constexpr std::int32_t kFirstMillivoltSensor = 3;
constexpr std::int16_t kVoltageOutputType = 3;

// Reference point A and B of each output: KVTX (always 4...20 mA), RQNS current, RQNS voltage.
// The HART values are the transmitter's own (5.5999756 and 18.399902 for a KVTX).
constexpr ReferencePoint kKvtxPoints[] = {
    {{0x40, 0xB3, 0x33, 0x00}, {0x81, 0x33, 0x33, 0x33}, 5.6f, "Ustawianie 5,6mA "},
    {{0x41, 0x93, 0x33, 0x00}, {0x83, 0x13, 0x33, 0x33}, 18.4f, "Ustawianie 18,4mA"},
};
constexpr ReferencePoint kRqnsCurrentPoints[] = {
    {{0x40, 0x00, 0x00, 0x00}, {0x81, 0x33, 0x33, 0x33}, 2.0f, "Ustawianie 2,0mA "},
    {{0x41, 0x90, 0x00, 0x00}, {0x83, 0x13, 0x33, 0x33}, 18.0f, "Ustawianie 18,0mA "},
};
constexpr ReferencePoint kRqnsVoltagePoints[] = {
    {{0x3F, 0x80, 0x00, 0x00}, {0x81, 0x33, 0x33, 0x33}, 1.0f, "Ustawianie 1,0V "},
    {{0x41, 0x10, 0x00, 0x00}, {0x83, 0x13, 0x33, 0x33}, 9.0f, "Ustawianie 9,0V "},
};

bool resistanceInput() { return transmitterConfig().sensorType < kFirstMillivoltSensor; }

}  // namespace

const RequestRow& inputPointRow(InputPoint point) {
  return point == InputPoint::Low ? kInputLowRow : kInputHighRow;
}

// The configuration is looked up at each call, so the text follows the sensor type held at that
// moment.
std::string_view inputPointText(InputPoint point) {
  if (point == InputPoint::Low) return resistanceInput() ? "Ustaw 100 Ohm" : "Ustaw 0 mV";
  return resistanceInput() ? "Ustaw 300 Ohm" : "Ustaw 80 mV";
}

bool inputPointConfirmed(const Reply& reply, InputPoint point) {
  if (reply.mode == LinkMode::Hart) return reply.byte(hart::kReplyStatus1Offset) == 0;
  // Both input rows carry a MODBUS request, which the dereference relies on. An exception reply
  // has bit 7 of the function code set and so fails the comparison.
  return reply.byte(modbus::kReplyFunctionOffset) == inputPointRow(point).modbus->function;
}

bool voltageOutput() {
  // The output code counts for this family alone; a 3 held for another family is still treated as
  // current.
  return transmitterModel().family() == Family::Rqns22 &&
         transmitterConfig().outputType == kVoltageOutputType;
}

ReferencePoint referencePoint(OutputPoint point, LinkMode mode) {
  // A gives 0 and B gives 1, so each table must list point A first.
  const auto index = static_cast<std::size_t>(point == OutputPoint::B);
  // On an RS485 line the points are 5.6 and 18.4 whatever the family, and so are the values
  // the user is offered.
  if (mode == LinkMode::Rs485 || transmitterModel().family() == Family::Kvtx2X)
    return kKvtxPoints[index];
  return voltageOutput() ? kRqnsVoltagePoints[index] : kRqnsCurrentPoints[index];
}

std::vector<std::uint8_t> startOutputData(LinkMode mode) {
  if (mode == LinkMode::Rs485) return {};
  return bytesOf(kStartOutputData);
}

std::vector<std::uint8_t> outputPointData(OutputPoint point, LinkMode mode) {
  const ReferencePoint reference = referencePoint(point, mode);
  // The register bytes are exponent-first: 5.6 is 1.4 x 4, so 0x81 (127 + 2) leads and 0x33 0x33
  // 0x33 holds the truncated fraction 0.4.
  if (mode == LinkMode::Rs485)
    return {reference.registerValues.begin(), reference.registerValues.end()};
  return bytesOf(reference.hartData);
}

std::string_view measuredValuePrompt() {
  return voltageOutput() ? "Wpisz wartość napięcia" : "Wpisz wartość prądu";
}

std::vector<std::uint8_t> floatData(float value, LinkMode mode) {
  // The layout must match the line: 1.0 is 3F 80 00 00 in HART but 7F 00 00 00 in RS485.
  return bytesOf(encodeHartFloat(
      value, mode == LinkMode::Rs485 ? FloatLayout::ExponentFirst : FloatLayout::Ieee));
}

std::vector<std::uint8_t> compensationData(float actualTemperature, LinkMode mode) {
  const CalibrationValues& values = calibrationValues();
  // With 25.0 typed and 23.5 measured, HART sends 1.5; on RS485 a present correction of 0.25 makes
  // it 1.75.
  float compensation = actualTemperature - values.measuredInternalTemperature;
  if (mode == LinkMode::Rs485) compensation += values.compensationCorrection;
  return floatData(compensation, mode);
}

// Rounds towards positive infinity, so a negative value moves towards zero: -1.2345 gives -1.234.
float displayedForm(double value) {
  // In single precision, as the value is kept: 0.1 stays 0.1 instead of its double 0.1000000015
  // rounding up to 0.101.
  return std::ceil(static_cast<float>(value) * 1000.0f) * 0.001f;
}

float takeMeasuredTemperature(const Reply& reply) {
  const DecodedFloat temperature = reply.floatValue(kTemperatureField);
  // The typed temperature is compared with this full value, not with the form shown. For 23.4561
  // the dialog offers 23.457, and accepting that unchanged gives a compensation of about 0.0009.
  calibrationValues().measuredInternalTemperature = static_cast<float>(temperature.value);
  return displayedForm(temperature.value);
}

// Suppose 25.0 was typed, 23.5 measured and 1.5 sent. If the write took effect, the new read gives
// 25.0 and the repeat carries 0; if it did not, 23.5 comes back and 1.5 goes again. A missing
// reply just repeats the read, which changes nothing in the transmitter.
ExchangeRequest temperatureRecheck(int self, int compensation) {
  return {.row = kTemperatureRow,
          .onReply =
              [compensation](const Reply& reply) {
                (void)takeMeasuredTemperature(reply);
                return nextRequest(compensation);
              },
          .onMissing = [self](const Reply&) { return nextRequest(self); },
          .steps = {.send = 19, .turnaround = 1, .read = 20}};
}

ExchangeRequest discardThenSend(LinkContext& link, int request, int step) {
  // The handler holds the link by reference, so the link must outlive the request.
  return {.action =
              [&link, request] {
                (void)link.readFrame(static_cast<int>(kFrameBufferSize));
                return sendAtOnce(request);
              },
          .steps = {.send = step}};
}

ExchangeRequest correctionRead(int repeatFrom, Outcome then) {
  return {.row = kCorrectionRow,
          .fill = BufferFill::Whole,
          .onReply =
              [then](const Reply& reply) {
                // Unlike the measured temperature, the correction is kept rounded up: 0.2504 is
                // stored as 0.251. It is stored before `then` is returned, so a compensation write
                // that follows can use it.
                calibrationValues().compensationCorrection =
                    displayedForm(reply.registerFloat(kCorrectionOffset).value);
                return then;
              },
          .onMissing = [repeatFrom](const Reply&) { return nextRequest(repeatFrom); },
          .steps = {.send = 52, .turnaround = 1, .read = 53}};
}

std::string primaryValueText(const Reply& reply) {
  const std::string text = reply.floatValue(kPrimaryField).text;
  // The unit decides the decimals and suffix, so on RS485 the configuration must already hold the
  // transmitter's unit.
  const auto unit = reply.mode == LinkMode::Rs485
                        ? static_cast<std::uint8_t>(transmitterConfig().unitCode)
                        : reply.byte(hart::primary_value::kUnitCode);
  return displayValueText(text, unit);
}

}  // namespace kvtx::calibration

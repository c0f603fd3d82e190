#pragma once
// What the calibration dialogs (the guided calibration 111, the service calibration 134) send
// and how they read it: the request rows, the reference points of the output by family and
// output kind, the input points' texts, the values written for the measured output and the
// compensation, and the forms a read value is shown in. The output dialog (109) uses the rows
// of the fixed output too.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kvtx/link/exchange_engine.h"
#include "kvtx/link/reply.h"
#include "kvtx/link/request_row.h"

namespace kvtx::calibration {

namespace reg = modbus::reg;

// A line cleared: a single space.
inline constexpr std::string_view kCleared = " ";
inline constexpr std::string_view kReadingTemperature = "Odczyt temperatury";
inline constexpr std::string_view kEnterTemperature = "Wpisz temperature";
// A request repeated after a reply that did not do.
inline constexpr int kRetryDelay = 500;
// From the temperature read to the correction read (RS485).
inline constexpr int kToCorrectionDelay = 10;

// The mode register 0x003E: the output held fixed; with the measured-value flag; released.
inline constexpr std::uint8_t kModeFixedOutput = 0x08;
inline constexpr std::uint8_t kModeMeasuredValue = 0x48;
inline constexpr std::uint8_t kModeReleased = 0x00;

inline constexpr modbus::Request kOutputRegisters = modbus::writeRegisters(reg::kOutputValue, 4);
inline constexpr modbus::Request kTemperatureRegisters =
    modbus::readRegisters(reg::kInternalTemperature, 4);
inline constexpr modbus::Request kCorrectionRegisters =
    modbus::readRegisters(reg::kCompensationCorrection, 4);
inline constexpr modbus::Request kCompensationRegisters =
    modbus::writeEepromRegisters(reg::kCompensation, 4);
inline constexpr modbus::Request kPrimaryRegisters = modbus::readRegisters(reg::kPrimaryValue, 4);

// Fixed output 12 mA (HART) or the mode register 0x0008 (RS485): a calibration starts with it.
inline constexpr RequestRow kStartOutputRow{
    hart::kFixedOutput, modbus::writeRegister(reg::kModeRegister, kModeFixedOutput)};
inline constexpr FloatBytes kStartOutputData{0x41, 0x40, 0x00, 0x00};  // 12.0
// The start's data: 12.0 for command 40; the register row carries its own value.
std::vector<std::uint8_t> startOutputData(LinkMode mode);
inline constexpr FloatBytes kEndOutputData{0x00, 0x00, 0x00, 0x00};  // leave fixed output
// The output at a reference point: command 40, or the four output registers.
inline constexpr RequestRow kOutputPointRow{hart::kFixedOutput, kOutputRegisters};
// Command 40 alone, a HART frame on either line: leaving the fixed output at the end of a
// calibration (reached in HART mode only), the factory restore's 15 mA and release.
inline constexpr RequestRow kHartFixedOutputRow{hart::kFixedOutput, std::nullopt};
// The mode register with the value given as the request's data.
inline constexpr RequestRow kModeRegisterRow{std::nullopt,
                                             modbus::writeRegister(reg::kModeRegister, 0)};
inline constexpr RequestRow kInputLowRow{hart::kInputPointLow,
                                         modbus::vendorRequest(modbus::kInputPointLow, 0)};
inline constexpr RequestRow kInputHighRow{hart::kInputPointHigh,
                                          modbus::vendorRequest(modbus::kInputPointHigh, 0)};
inline constexpr RequestRow kMeasuredValueARow{hart::kMeasuredValueA,
                                               modbus::vendorRequest(modbus::kMeasuredValueA, 4)};
inline constexpr RequestRow kMeasuredValueBRow{hart::kMeasuredValueB,
                                               modbus::vendorRequest(modbus::kMeasuredValueB, 4)};
inline constexpr RequestRow kTemperatureRow{hart::kReadInternalTemperature, kTemperatureRegisters};
inline constexpr RequestRow kCorrectionRow{std::nullopt, kCorrectionRegisters};
inline constexpr RequestRow kCompensationRow{hart::kWriteCompensation, kCompensationRegisters};
// The trim commands are HART frames on either line.
inline constexpr RequestRow kSetTrimRow{hart::kSetTrim, std::nullopt};
inline constexpr RequestRow kReadSensorByteRow{hart::kReadSensorByte, std::nullopt};
inline constexpr RequestRow kWriteSensorByteRow{hart::kWriteSensorByte, std::nullopt};
inline constexpr RequestRow kPrimaryValueRow{hart::kReadPrimaryValue, kPrimaryRegisters};

inline constexpr ReplyField kTemperatureField{
    hart::internal_temperature::kValue, kTemperatureRegisters.offsetOf(reg::kInternalTemperature)};
inline constexpr std::size_t kCorrectionOffset =
    kCorrectionRegisters.offsetOf(reg::kCompensationCorrection);
inline constexpr ReplyField kPrimaryField{hart::primary_value::kValue,
                                          kPrimaryRegisters.offsetOf(reg::kPrimaryValue)};

// The two input points. Sensors with a code below 3 are calibrated at 100 and 300 Ohm, the
// others at 0 and 80 mV.
enum class InputPoint { Low, High };
const RequestRow& inputPointRow(InputPoint point);
// "Ustaw 100 Ohm", "Ustaw 300 Ohm", "Ustaw 0 mV", "Ustaw 80 mV" for the configured sensor.
std::string_view inputPointText(InputPoint point);
// The echo check of an input point: HART response code 0, MODBUS the function sent.
bool inputPointConfirmed(const Reply& reply, InputPoint point);

// The two reference points of the output, A (low) and B (high), for the connected family and
// output kind.
enum class OutputPoint { A, B };
struct ReferencePoint {
  FloatBytes hartData;                         // command 40's value
  std::array<std::uint8_t, 4> registerValues;  // RS485: always 5.6 or 18.4
  float defaultValue;                          // put into the value field for the user to correct
  std::string_view settingText;                // the service dialog's line while it is set (HART)
};
ReferencePoint referencePoint(OutputPoint point, LinkMode mode);
// The output value's data for the row: HART command 40's, or the four registers'.
std::vector<std::uint8_t> outputPointData(OutputPoint point, LinkMode mode);
// RQNS with OutputType 3.
bool voltageOutput();
// "Wpisz wartość napięcia" (voltage output) or "Wpisz wartość prądu".
std::string_view measuredValuePrompt();

// Four bytes as a request's data.
inline std::vector<std::uint8_t> bytesOf(const FloatBytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A value as a request carries it: HartFloat in HART, the exponent-first bytes in RS485.
std::vector<std::uint8_t> floatData(float value, LinkMode mode);
// The compensation written for the actual temperature the user typed: HART the difference to
// the measured internal temperature, RS485 that plus the correction read from the transmitter.
std::vector<std::uint8_t> compensationData(float actualTemperature, LinkMode mode);

// A decoded value rounded up to three decimals, as a float: 21.23449 gives 21.235.
float displayedForm(double value);

// The internal temperature of a read, kept unrounded as the measured one; returns its displayed
// form, which the dialog offers for the user to correct.
float takeMeasuredTemperature(const Reply& reply);

// HART: a compensation write whose confirmation did not come may have reached the transmitter,
// which adds what it is sent. The internal temperature is read again first (as `self`), so that
// the repeat (`compensation`) carries only what is still missing.
ExchangeRequest temperatureRecheck(int self, int compensation);

// RS485 step 52: what arrived since the step's own read is read and dropped, then `request`
// goes out at once (the correction after the temperature, the mode register after a point).
ExchangeRequest discardThenSend(LinkContext& link, int request, int step);
// Steps 52 / 53: the correction register, read into the calibration values; `then` follows it.
// A correction that did not come is asked for again from `repeatFrom`: without it the
// compensation written would be off by the transmitter's present one.
ExchangeRequest correctionRead(int repeatFrom, Outcome then);

// The primary value of a read, with the decimals and suffix of its unit (HART: the reply's,
// RS485: the unit kept from the read-out).
std::string primaryValueText(const Reply& reply);

}  // namespace kvtx::calibration

/*
 * Drives a calibration as a table of requests in which each button starts one entry and the
 * entry's handlers decide what follows. Opening the dialog runs kStart; after that most clicks go
 * to sequence_ with a short delay, while the two output points are sent straight from the handler.
 * Edits and members are exchanged around the requests: fields are taken before a measured value or
 * compensation is sent and shown again after changes. HART and RS485 links share the table but
 * branch after a temperature read, after a failed compensation and on closing. Closing is itself a
 * sequence that starts at kEnd and finishes in closeFinally().
 */
#include "kvtx/operations/service_calibration_dialog.h"

#include <utility>

#include "kvtx/operations/calibration_requests.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"

namespace kvtx {
namespace {

namespace ids = resources::service_calibration_id;

using namespace calibration;

// The requests in the order of the step table; the ExchangeStep numbers are the table's.
enum Request : int {
  // Each enumerator is the position of its request in the list returned by requests(). Adding,
  // removing or moving an entry must be done in both places, or goTo() and nextRequest() reach the
  // wrong request.
  kStart,                  // 60 / 61
  kLowPoint,               // 0 / 2
  kHighPoint,              // 3 / 4
  kPointA,                 // from "Ustaw 5,6", read at 6
  kPointB,                 // from "Ustaw 18,4", read at 6
  kMeasuredA,              // 7 / 8
  kMeasuredB,              // 11 / 12
  kTemperatureRead,        // 19 / 20
  kDiscardThenCorrection,  // 52
  kCorrection,             // 52 / 53
  kCompensation,           // 21 / 22
  kTemperatureRecheck,     // 19 / 20 before a compensation is sent again (HART)
  kEnd,                    // 62
  kEndOutput,              // 62 / 63
};

// The buttons that start a step of the table, 5 ms after the click.
constexpr std::pair<int, int> kButtonSteps[] = {
    {ids::kInputLow, kLowPoint},
    {ids::kInputHigh, kHighPoint},
    {ids::kCalibratePointA, kMeasuredA},
    {ids::kCalibratePointB, kMeasuredB},
    {ids::kReadTemperature, kTemperatureRead},
    {ids::kCalibrateTemperature, kCompensation},
};
constexpr int kButtonDelay = 5;
// Counted down in closeAttempts_ by kEnd, so it limits how often the end command goes out on a
// HART link.
constexpr int kCloseAttempts = 3;

constexpr std::string_view kLowPointText = "Kalibracja dla 100 Ohm, 0mV";
constexpr std::string_view kHighPointText = "Kalibracja dla 300 Ohm, 80mV";
constexpr std::string_view kPointStored = "Dana zapisana";
constexpr std::string_view kPointAStored = "Prąd dla 5,6mA zapisany";
constexpr std::string_view kPointBStored = "Prąd dla 18,4mA zapisany";
constexpr std::string_view kOutputCalibrated = "Wyjście skalibrowane";
constexpr std::string_view kTemperatureDone = "Kalibracja temperatury kompensacji zakończona";

}  // namespace

ServiceCalibrationDialog::ServiceCalibrationDialog(w16::Window* owner, LinkContext& link)
    : CalibrationDialog(resources::dialog_id::kServiceCalibration, {ids::kLine, ids::kLine},
                        {ids::kInput, "", kSequenceTimer}, owner, link),
      sequence_(addExchange(requests(), sequenceOptions())) {
  // The members are the values the requests send; code that changes one calls showFields() to
  // bring the edit up to date.
  bindFloat(ids::kValueA, valueA_);
  bindFloat(ids::kValueB, valueB_);
  bindFloat(ids::kTemperature, temperature_);
  // The dialog's end: CloseComm without the closing byte and without turning RTS.
  setClosing({.closingByte = ClosingByte::None, .receiveRts = false});
}

// Three local builders make the paired requests, which differ only in point, row, text and step
// numbers. They treat a missing reply differently: an input point is sent again after kRetryDelay,
// an output point ends the sequence and waits for another click, and a measured value is sent
// again without a delay of its own.
std::vector<ExchangeRequest> ServiceCalibrationDialog::requests() {
  // The handlers outlive this call, so they capture the point and request by value.
  auto inputPoint = [](InputPoint point, Request request, std::string_view text,
                       ExchangeSteps steps) {
    return ExchangeRequest{
        .row = inputPointRow(point),
        .status = text,
        .fill = BufferFill::Whole,
        .check = [point](const Reply& reply) { return inputPointConfirmed(reply, point); },
        .onReply = [](const Reply&) { return endSequence(kPointStored); },
        .onMissing = [request](const Reply&) { return nextRequest(request, kRetryDelay); },
        .steps = steps};
  };
  auto outputPoint = [this](OutputPoint point) {
    return ExchangeRequest{.row = kOutputPointRow,
                           .prepare = [this, point]() -> std::optional<Outcome> {
                             // The setting text is written only on a HART link; in RS485 mode the
                             // line keeps what it shows.
                             if (!rs485())
                               setItemText(ids::kLine,
                                           referencePoint(point, link().mode()).settingText);
                             return std::nullopt;
                           },
                           .data = [this, point] { return outputPointData(point, link().mode()); },
                           .fill = BufferFill::Whole,
                           .accept = Acceptance::AnyInRs485,
                           .onReply =
                               [this](const Reply&) {
                                 // The reply to an output point is the moment to ask for the
                                 // measured current, so the sequence ends with that prompt and the
                                 // user continues with a calibrate button.
                                 showFields();
                                 return endSequence(measuredValuePrompt());
                               },
                           .onMissing = [](const Reply&) { return endSequence(); },
                           .steps = {.send = 5, .turnaround = 1, .read = 6}};
  };
  // The value is held by reference to a dialog member, so the data contains what the field gave in
  // the prepare step of that attempt. Passing a temporary here would leave the handler with a
  // dangling reference.
  auto measuredValue = [this](Request request, const RequestRow& row, const float& value,
                              std::string_view pointText, ExchangeSteps steps) {
    return ExchangeRequest{
        .row = row,
        .prepare = [this, request] { return takeFieldsOrWaitAt(request); },
        .data = [this, &value] { return floatData(value, link().mode()); },
        .fill = BufferFill::Whole,
        .accept = Acceptance::AnyInRs485,
        .onReply = [this, pointText](const Reply&) { return measuredValueStored(pointText); },
        .onMissing = [request](const Reply&) { return nextRequest(request); },
        .steps = steps};
  };
  return {
      {.row = kStartOutputRow,
       .data = [this] { return startOutputData(link().mode()); },
       .fill = BufferFill::Whole,
       .accept = Acceptance::Any,
       .onReply = [](const Reply&) { return endSequence(kCleared); },
       .steps = {.send = 60, .turnaround = 1, .read = 61}},
      inputPoint(InputPoint::Low, kLowPoint, kLowPointText,
                 {.send = 0, .turnaround = 1, .read = 2}),
      inputPoint(InputPoint::High, kHighPoint, kHighPointText,
                 {.send = 3, .turnaround = 1, .read = 4}),
      outputPoint(OutputPoint::A),
      outputPoint(OutputPoint::B),
      measuredValue(kMeasuredA, kMeasuredValueARow, valueA_, kPointAStored,
                    {.send = 7, .turnaround = 1, .read = 8}),
      measuredValue(kMeasuredB, kMeasuredValueBRow, valueB_, kPointBStored,
                    {.send = 11, .turnaround = 1, .read = 12}),
      {.row = kTemperatureRow,
       .prepare = [this]() -> std::optional<Outcome> {
         // Clearing the value first keeps an earlier reading from standing in the edit while the
         // new one is awaited.
         temperature_ = 0.0f;
         showFields();
         return std::nullopt;
       },
       .status = kReadingTemperature,
       .onReply =
           [this](const Reply& reply) {
             temperature_ = takeMeasuredTemperature(reply);
             showFields();
             // On a HART link the sequence stops here, and the user enters the true temperature.
             // On RS485 it carries on to kDiscardThenCorrection after kToCorrectionDelay, with the
             // same prompt.
             if (!rs485()) return endSequence(kEnterTemperature);
             return nextRequest(kDiscardThenCorrection, kToCorrectionDelay, kEnterTemperature);
           },
       .onMissing = [](const Reply&) { return nextRequest(kTemperatureRead); },
       .steps = {.send = 19, .turnaround = 1, .read = 20}},
      discardThenSend(link(), kCorrection, 52),
      correctionRead(kDiscardThenCorrection, endSequence()),
      {.row = kCompensationRow,
       .prepare = [this] { return takeFieldsOrWaitAt(kCompensation); },
       .data = [this] { return compensationData(temperature_, link().mode()); },
       .accept = Acceptance::AnyInRs485,
       .onReply =
           [this](const Reply&) {
             // Completion ends the sequence; the compensation goes out again only on another
             // click.
             showFields();
             return endSequence(kTemperatureDone);
           },
       .onMissing =
           [this](const Reply&) {
             showFields();
             // A missing reply leads to another attempt on either link. RS485 repeats the
             // compensation directly, while HART goes through kTemperatureRecheck first.
             return nextRequest(rs485() ? kCompensation : kTemperatureRecheck);
           },
       .steps = {.send = 21, .turnaround = 1, .read = 22}},
      temperatureRecheck(kTemperatureRecheck, kCompensation),
      {.action =
           [this] {
             // The attempt is counted before anything is sent, so the test in kEndOutput's
             // missing-reply handler sees the attempts still left.
             --closeAttempts_;
             link().frameBuffer().fill(0xFF);
             showFields();
             // HART has to send the end command and wait for its reply. RS485 sends none: the
             // sequence timer is stopped and the dialog closes at once.
             if (!rs485()) return sendAtOnce(kEndOutput);
             killTimer(kSequenceTimer);
             return closeFinally();
           },
       .steps = {.send = 62}},
      {.row = kHartFixedOutputRow,
       .data = [] { return bytesOf(kEndOutputData); },
       .fill = BufferFill::None,
       .onReply = [this](const Reply&) { return closeFinally(); },
       .onMissing =
           [this](const Reply&) { return closeAttempts_ > 0 ? nextRequest(kEnd) : closeFinally(); },
       .steps = {.send = 62, .turnaround = 1, .read = 63}},
  };
}

// The start request runs only once the port is open; a failed open closes the dialog with
// IDCANCEL.
bool ServiceCalibrationDialog::onInitDialog() {
  valueA_ = 0.0f;
  valueB_ = 0.0f;
  showFields();
  // A fresh dialog begins with no stored point, so the first stored value gets its own point's
  // text.
  savedPoint_ = false;
  if (portInUse()) return true;  // another dialog holds the port: nothing is started
  if (!openPort()) {
    endDialog(w16::IDCANCEL);
    return true;
  }
  setItemText(ids::kLine, resources::text::kPortInitialisation);
  sequence_.start(kStart);
  return true;
}

// The reference value for the point depends on the link mode and replaces whatever the edit held.
// The user then overwrites it with the measured current before storing.
void ServiceCalibrationDialog::setOutputPoint(bool pointB) {
  const OutputPoint point = pointB ? OutputPoint::B : OutputPoint::A;
  const float reference = referencePoint(point, link().mode()).defaultValue;
  if (pointB) {
    valueB_ = reference;
    showFields();
  }
  sequence_.sendNow(pointB ? kPointB : kPointA);
  if (!pointB) {
    valueA_ = reference;
    showFields();
  }
}

// The toggle counts stored replies in pairs: the first shows its point's text and sets
// savedPoint_, the second shows kOutputCalibrated and clears it, and a third begins a new pair.
Outcome ServiceCalibrationDialog::measuredValueStored(std::string_view pointText) {
  const std::string_view text = savedPoint_ ? kOutputCalibrated : pointText;
  savedPoint_ = !savedPoint_;
  showFields();
  return endSequence(text);
}

// Every end of the closing sequence comes through here: RS485 at once, HART after a reply or after
// the last attempt.
Outcome ServiceCalibrationDialog::closeFinally() {
  endDialog(w16::IDCANCEL);
  return endSequence();
}

void ServiceCalibrationDialog::onCommand(int id, int notify) {
  if (notify == w16::BN_CLICKED) {
    // Buttons that simply start a request are looked up in the table; the ones needing more work
    // are handled in the switch below. Other ids and notifications go on to the base class.
    for (const auto& [button, request] : kButtonSteps) {
      if (id != button) continue;
      sequence_.goTo(request, kButtonDelay);
      return;
    }
    switch (id) {
      case ids::kReadInput:
        readPrimaryValue();
        return;
      case ids::kSetPointA:
      case ids::kSetPointB:
        setOutputPoint(id == ids::kSetPointB);
        return;
      default:
        break;
    }
  }
  CalibrationDialog::onCommand(id, notify);
}

// The dialog is not closed here but from the sequence. Without replies, kEnd counts 3 down to 2, 1
// and 0, each time followed by one send; at 0 the missing reply calls closeFinally().
void ServiceCalibrationDialog::onOK() {
  // "Zamknij": leaving the fixed output is tried three times, then the dialog closes anyway.
  closeAttempts_ = kCloseAttempts;
  // The counter must be set before this, because kEnd decrements it as its first action.
  sequence_.goTo(kEnd, kButtonDelay);
}

}  // namespace kvtx

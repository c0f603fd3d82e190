/*
 * Runs a calibration as a table of requests whose handlers return an Outcome naming the request to
 * go to next. onInitDialog() picks the entry point from choice_; where the user has to act, the
 * sequence pauses at a request and the send button resumes it. afterInput() and afterOutput() link
 * the stages, while rs485() selects the extra mode register and correction requests that HART does
 * not use. value_ carries the edit's number between the prompts and the data sent, and readStep_
 * tells the shared mode register requests where to continue. The stages finish at kEnd, which
 * closes the dialog.
 */
#include "kvtx/operations/guided_calibration_dialog.h"

#include "kvtx/operations/calibration_requests.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"

namespace kvtx {
namespace {

namespace ids = resources::guided_calibration_id;

using namespace calibration;

// The requests in the order of the step table; the ExchangeStep numbers are the table's.
enum Request : int {
  // Each enumerator is the index of its entry in the vector requests() returns. An entry added,
  // removed or moved in one list needs the same change in the other, or the sequence jumps to the
  // wrong request.
  kStart,                    // 60 / 61
  kInputFirst,               // 0 / 2
  kInputSecond,              // 3 / 4
  kPointA,                   // 5 / 6 (RS485: 5 / 50 / 51)
  kMeasuredA,                // 7 / 8
  kPointB,                   // 9 / 10 (RS485: 9 / 50 / 51)
  kMeasuredB,                // 11 / 12
  kModeRegisterThenRead,     // 51, read at 6 or 10
  kModeRegisterThenSend,     // 51, its reply not read: 5 or 9 follows
  kDiscardThenModeRegister,  // 51 after a read that was the step's own
  kReleaseOutput,            // 12: the mode register 0x0000, no reply awaited
  kTemperature,              // 19 / 20
  kDiscardThenCorrection,    // 52
  kCorrection,               // 52 / 53
  kCompensation,             // 21 / 22
  kTemperatureRecheck,       // 19 / 20 before a compensation is sent again (HART)
  kSetTrim,                  // 13 / 14
  kReadSensorByte,           // 15 / 16
  kWriteSensorByte,          // 17 / 18
  kEnd,                      // 62
  kEndOutput,                // 62 / 63
};

constexpr int kSendDelay = 100;
constexpr int kCloseDelay = 5;
constexpr int kAfterInputDelay = 1000;

constexpr std::string_view kOutputCaption = "Kalibracja wyjścia ";
constexpr std::string_view kSetTrimCaption = "Ustaw Trim";
constexpr std::string_view kCancelTrimCaption = "Anuluj Trim";
constexpr std::string_view kInputDone = "Kalibracja wejścia zakończona";
constexpr std::string_view kOutputDone = "Kalibracja wyjścia zakończona";
constexpr std::string_view kTemperatureLabel = "Temp. wewn. w °C";
constexpr std::string_view kTemperatureDone = "Kalibracja pomiaru temperatury zakończona";
constexpr std::string_view kTrimSet = "Trim ustawiony";
constexpr std::string_view kTrimCancelled = "Trim anulowany";

// The mode register after an output point: 0x0048 once point A's measured value is in.
std::vector<std::uint8_t> modeRegisterData() {
  // The flag is read when the data is built, not when the table is. After point A is set it
  // normally still selects kModeFixedOutput; kMeasuredA then sets it to 1, so the register sent
  // ahead of point B carries kModeMeasuredValue.
  return {calibrationValues().measuredValueFlag == 1 ? kModeMeasuredValue : kModeFixedOutput};
}

// The prompt, the row and the reply check all take their point from this pair, so a reversed
// choice swaps them together.
InputPoint firstInputPoint(const CalibrationChoice& choice) {
  return choice.reverse ? InputPoint::High : InputPoint::Low;
}
InputPoint secondInputPoint(const CalibrationChoice& choice) {
  return choice.reverse ? InputPoint::Low : InputPoint::High;
}

}  // namespace

// The initialiser of sequence_ calls requests(), which reads choice_ at once to fix the order of
// the input points. choice_ must therefore stay declared before sequence_ in the class, since
// members are initialised in declaration order.
GuidedCalibrationDialog::GuidedCalibrationDialog(w16::Window* owner, LinkContext& link)
    : CalibrationDialog(resources::dialog_id::kGuidedCalibration,
                        {ids::kStatusLine, ids::kErrorLine}, {ids::kInput, " ", 0}, owner, link),
      choice_(calibrationChoice()),
      sequence_(addExchange(requests(), sequenceOptions())) {
  bindFloat(ids::kValue, value_);
  // The dialog's end: CloseComm without the closing byte and without turning RTS.
  setClosing({.closingByte = ClosingByte::None, .receiveRts = false});
}

int GuidedCalibrationDialog::afterInput() const {
  if (choice_.has(CalibrationChoice::kOutput)) return kPointA;
  return afterOutput();
}

// The order of the tests is a priority. With compensation chosen the sequence goes to
// kTemperature, and from kCompensation straight to kEnd, so a trim bit set as well would not be
// reached from here. Setting the trim wins over cancelling it.
int GuidedCalibrationDialog::afterOutput() const {
  if (choice_.has(CalibrationChoice::kCompensation)) return kTemperature;
  if (choice_.has(CalibrationChoice::kSetTrim)) return kSetTrim;
  if (choice_.has(CalibrationChoice::kCancelTrim)) return kReadSensorByte;
  return kEnd;
}

std::vector<ExchangeRequest> GuidedCalibrationDialog::requests() {
  // Both points are captured by value in the handlers below, so they stay as they were when the
  // dialog was constructed.
  const InputPoint first = firstInputPoint(choice_);
  const InputPoint second = secondInputPoint(choice_);
  // A prepare that returns nothing lets its request go out; one that returns an Outcome sends the
  // sequence there instead, as takeFieldsOrWaitAt() does in the requests that need a typed value.
  auto clearErrorLine = [this]() -> std::optional<Outcome> {
    setItemText(ids::kErrorLine, kCleared);
    return std::nullopt;
  };
  // Builds an onMissing handler that goes back to the given request. The handler counts no
  // attempts itself. The request need not be the one that failed: kEndOutput goes back to kEnd.
  auto repeat = [](int request, int delay = Outcome::kKeepInterval) {
    return [request, delay](const Reply&) { return nextRequest(request, delay); };
  };
  return {
      {.row = kStartOutputRow,
       .data = [this] { return startOutputData(link().mode()); },
       .fill = BufferFill::Whole,
       .accept = Acceptance::AnyInRs485,
       .onReply = [this](const Reply&) { return startConfirmed(); },
       .onMissing = repeat(kStart),
       .steps = {.send = 60, .turnaround = 1, .read = 61}},
      {.row = inputPointRow(first),
       .prepare = clearErrorLine,
       .fill = BufferFill::Whole,
       .check = [first](const Reply& reply) { return inputPointConfirmed(reply, first); },
       .onReply =
           [this, second](const Reply&) {
             // The prompt already names the second point while the sequence pauses at the request
             // for it: the user sets the input first, and the button then sends kInputSecond.
             setItemText(ids::kInstruction, inputPointText(second));
             return pauseAt(kInputSecond);
           },
       .onMissing = repeat(kInputFirst, kRetryDelay),
       .steps = {.send = 0, .turnaround = 1, .read = 2}},
      {.row = inputPointRow(second),
       .prepare = clearErrorLine,
       .fill = BufferFill::Whole,
       .check = [second](const Reply& reply) { return inputPointConfirmed(reply, second); },
       .onReply =
           [this](const Reply&) {
             // The user has nothing to answer between the stages, so the button goes off here. The
             // output stage turns it on again once point A is set, the temperature stage in its
             // prepare.
             enableItem(ids::kSend, false);
             setItemText(ids::kErrorLine, kCleared);
             return nextRequest(afterInput(), kAfterInputDelay, kInputDone);
           },
       .onMissing = repeat(kInputSecond, kRetryDelay),
       .steps = {.send = 3, .turnaround = 1, .read = 4}},
      {.row = kOutputPointRow,
       .prepare = [this]() -> std::optional<Outcome> {
         setText(kOutputCaption);
         setItemText(ids::kStatusLine, kCleared);
         enableItem(ids::kSend, false);
         return std::nullopt;
       },
       .data = [this] { return outputPointData(OutputPoint::A, link().mode()); },
       .fill = BufferFill::Whole,
       .accept = Acceptance::AnyInRs485,
       .onReply =
           [this](const Reply&) {
             // In RS485 the output point alone is not enough: the mode register goes out next, and
             // its reply leads to outputAtPointA() because the read step is 6. HART gets there
             // directly, so it enables the button here.
             if (rs485()) return modeRegisterThen(6);
             enableItem(ids::kSend, true);
             return outputAtPointA();
           },
       .onMissing =
           [this](const Reply&) {
             enableItem(ids::kSend, true);
             return nextRequest(kPointA);
           },
       .steps = {.send = 5, .turnaround = 1, .read = 6}},
      {.row = kMeasuredValueARow,
       .prepare = [this]() -> std::optional<Outcome> {
         // The edit is taken before the flag changes: when the value cannot be used, the sequence
         // waits at this same request and the flag keeps its old state. The flag matters only in
         // RS485, the one mode that reaches the mode register requests.
         if (auto wait = takeFieldsOrWaitAt(kMeasuredA)) return wait;
         if (rs485()) calibrationValues().measuredValueFlag = 1;
         return std::nullopt;
       },
       .data = [this] { return floatData(value_, link().mode()); },
       .fill = BufferFill::Whole,
       .accept = Acceptance::AnyInRs485,
       .onReply =
           [this](const Reply&) {
             // The value of A has been acknowledged, so value_ can be reused and is preset with
             // the default of point B.
             value_ = referencePoint(OutputPoint::B, link().mode()).defaultValue;
             showFields();
             setItemText(ids::kInstruction, measuredValuePrompt());
             setItemText(ids::kStatusLine, kCleared);
             if (!rs485()) return nextRequest(kPointB);
             // With 9 stored, the path is kDiscardThenModeRegister, kModeRegisterThenSend, then
             // kPointB, because that request goes to kPointA only for 5.
             readStep_ = 9;
             return nextRequest(kDiscardThenModeRegister);
           },
       .onMissing = repeat(kMeasuredA),
       .steps = {.send = 7, .turnaround = 1, .read = 8}},
      {.row = kOutputPointRow,
       .prepare = [this]() -> std::optional<Outcome> {
         setItemText(ids::kStatusLine, kCleared);
         showItem(ids::kValue, true);
         value_ = referencePoint(OutputPoint::B, link().mode()).defaultValue;
         showFields();
         return std::nullopt;
       },
       .data = [this] { return outputPointData(OutputPoint::B, link().mode()); },
       .fill = BufferFill::Whole,
       .accept = Acceptance::AnyInRs485,
       .onReply =
           [this](const Reply&) { return rs485() ? modeRegisterThen(10) : outputAtPointB(); },
       .onMissing = repeat(kPointB),
       .steps = {.send = 9, .turnaround = 1, .read = 10}},
      {.row = kMeasuredValueBRow,
       .prepare = [this]() -> std::optional<Outcome> {
         if (auto wait = takeFieldsOrWaitAt(kMeasuredB)) return wait;
         // calibrationValues() is not a member of this dialog, so the flag would outlive it.
         // Clearing it here makes the next calibration's first mode register select the fixed
         // output again.
         calibrationValues().measuredValueFlag = 0;
         return std::nullopt;
       },
       .data = [this] { return floatData(value_, link().mode()); },
       .fill = BufferFill::Whole,
       .accept = Acceptance::AnyInRs485,
       .onReply =
           [this](const Reply&) {
             showItem(ids::kValue, false);
             setItemText(ids::kInstruction, kCleared);
             setItemText(ids::kStatusLine, kOutputDone);
             // RS485: the output is released at once, its echo not awaited.
             return rs485() ? sendAtOnce(kReleaseOutput) : nextRequest(afterOutput());
           },
       .onMissing = repeat(kMeasuredB),
       .steps = {.send = 11, .turnaround = 1, .read = 12}},
      {.row = kModeRegisterRow,
       .data = modeRegisterData,
       .fill = BufferFill::Whole,
       .accept = Acceptance::Any,
       .onReply =
           [this](const Reply&) {
             enableItem(ids::kSend, true);
             // modeRegisterThen() stored 6 after point A or 10 after point B. Either way the
             // sequence pauses for the value the user measured.
             return readStep_ == 6 ? outputAtPointA() : outputAtPointB();
           },
       .steps = {.send = 51, .turnaround = 1, .read = 6}},
      {.row = kModeRegisterRow,
       .data = modeRegisterData,
       .fill = BufferFill::Whole,
       .reply = ReplyRule::NotExamined,
       .onReply = [this](const Reply&) { return nextRequest(readStep_ == 5 ? kPointA : kPointB); },
       .steps = {.send = 51, .turnaround = 1, .read = 5}},
      discardThenSend(link(), kModeRegisterThenSend, 51),
      {.row = kModeRegisterRow,
       .data = [] { return std::vector<std::uint8_t>{kModeReleased}; },
       .fill = BufferFill::Whole,
       .reply = ReplyRule::None,
       .onReply = [this](const Reply&) { return nextRequest(afterOutput()); },
       .steps = {.send = 12}},
      {.row = kTemperatureRow,
       .prepare = [this]() -> std::optional<Outcome> {
         // The output stage hides the edit when it ends, and onInitDialog() hides it when this is
         // the first request, so it is shown here. Zeroing value_ keeps a leftover output value
         // from standing there as a temperature.
         showItem(ids::kValue, true);
         enableItem(ids::kSend, true);
         value_ = 0.0f;
         showFields();
         return std::nullopt;
       },
       .status = kReadingTemperature,
       .onReply = [this](const Reply& reply) { return temperatureRead(reply); },
       .onMissing = repeat(kTemperature),
       .steps = {.send = 19, .turnaround = 1, .read = 20}},
      discardThenSend(link(), kCorrection, 52),
      correctionRead(kDiscardThenCorrection, pauseAt(kCompensation)),
      {.row = kCompensationRow,
       .prepare = [this]() -> std::optional<Outcome> {
         // The edit is checked before the button is disabled, so after an unusable text the user
         // can still correct it and press again.
         if (auto wait = takeFieldsOrWaitAt(kCompensation)) return wait;
         enableItem(ids::kSend, false);
         setItemText(ids::kInstruction, kCleared);
         return std::nullopt;
       },
       .data = [this] { return compensationData(value_, link().mode()); },
       .accept = Acceptance::AnyInRs485,
       .onReply =
           [this](const Reply&) {
             showFields();
             return nextRequest(kEnd, Outcome::kKeepInterval, kTemperatureDone);
           },
       .onMissing =
           [this](const Reply&) {
             showFields();
             // RS485 sends the compensation again at once; HART first passes through
             // kTemperatureRecheck, which leads back to kCompensation.
             return nextRequest(rs485() ? kCompensation : kTemperatureRecheck);
           },
       .steps = {.send = 21, .turnaround = 1, .read = 22}},
      temperatureRecheck(kTemperatureRecheck, kCompensation),
      {.row = kSetTrimRow,
       .prepare = [this]() -> std::optional<Outcome> {
         setText(kSetTrimCaption);
         return std::nullopt;
       },
       .status = kCleared,
       .fill = BufferFill::Whole,
       .hartStatus = HartStatusRule::BothModes,
       .onReply = [](const Reply&) { return nextRequest(kEnd, Outcome::kKeepInterval, kTrimSet); },
       .onMissing = repeat(kSetTrim),
       .steps = {.send = 13, .turnaround = 1, .read = 14}},
      {.row = kReadSensorByteRow,
       .prepare = [this]() -> std::optional<Outcome> {
         setText(kCancelTrimCaption);
         return std::nullopt;
       },
       .fill = BufferFill::Whole,
       .hartStatus = HartStatusRule::BothModes,
       .onReply =
           [this](const Reply& reply) {
             // The byte is kept in a member because the next request builds its data later, from
             // sensorByte_. If that write gets no answer, it alone is repeated with the same byte,
             // without another read.
             sensorByte_ = reply.byte(hart::sensor_byte::kSensorByte);
             return nextRequest(kWriteSensorByte);
           },
       .onMissing = repeat(kReadSensorByte),
       .steps = {.send = 15, .turnaround = 1, .read = 16}},
      {.row = kWriteSensorByteRow,
       .status = kCleared,
       // Writing the sensor byte back as it was read cancels the trim.
       .data = [this] { return std::vector<std::uint8_t>{sensorByte_}; },
       .hartStatus = HartStatusRule::BothModes,
       .onReply =
           [](const Reply&) { return nextRequest(kEnd, Outcome::kKeepInterval, kTrimCancelled); },
       .onMissing = repeat(kWriteSensorByte),
       .steps = {.send = 17, .turnaround = 1, .read = 18}},
      {.action =
           [this] {
             // An action entry, reached both at the end of the stages and from onOK(). In RS485 it
             // closes the dialog itself; in HART it hands over to kEndOutput, which closes the
             // dialog once it is answered.
             enableItem(ids::kSend, false);
             // kEndOutput uses BufferFill::None, so the 0xFF bytes around its frame have to be put
             // in here. That is also why its missing reply goes back to kEnd and not to
             // kEndOutput: the buffer is filled afresh for each attempt.
             link().frameBuffer().fill(0xFF);
             value_ = 0.0f;
             showFields();
             if (!rs485()) return sendAtOnce(kEndOutput);
             // The timer is stopped before the dialog ends, so no further step of the sequence is
             // started from it.
             killTimer(kSequenceTimer);
             endDialog(w16::IDCANCEL);
             return endSequence();
           },
       .steps = {.send = 62}},
      {.row = kHartFixedOutputRow,
       .data = [] { return bytesOf(kEndOutputData); },
       .fill = BufferFill::None,
       .onReply =
           [this](const Reply&) {
             endDialog(w16::IDCANCEL);
             return endSequence();
           },
       .onMissing = repeat(kEnd),
       .steps = {.send = 62, .turnaround = 1, .read = 63}},
  };
}

bool GuidedCalibrationDialog::onInitDialog() {
  value_ = 0.0f;
  showFields();
  showItem(ids::kValue, false);
  if (portInUse()) return true;  // another dialog holds the port: nothing is started
  if (!openPort()) {
    endDialog(w16::IDCANCEL);
    return true;
  }
  setItemText(ids::kInstruction, kCleared);
  setItemText(ids::kStatusLine, resources::text::kPortInitialisation);
  setItemText(ids::kErrorLine, kCleared);
  // Equality, not has(): only compensation on its own skips kStart. Combined with input or output
  // it begins at kStart and reaches kTemperature through afterOutput(). The next test compares the
  // bits as a number, so a trim bit, even beside other stages, leads to the last branch.
  if (choice_.stageBits == CalibrationChoice::kCompensation) {
    sequence_.start(kTemperature);
  } else if (choice_.stageBits < CalibrationChoice::kSetTrim) {
    sequence_.start(kStart);
  } else {
    // Only the trim stage runs, when the user presses "Wyślij"; setting it wins.
    const bool set = choice_.has(CalibrationChoice::kSetTrim);
    const std::string_view caption = set ? kSetTrimCaption : kCancelTrimCaption;
    setItemText(ids::kSend, caption);
    setText(caption);
    sequence_.startPaused(set ? kSetTrim : kReadSensorByte);
  }
  return true;
}

// Picks the first chosen stage once the start is confirmed. Input pauses for the user to set the
// first point. Output without input starts by itself; in RS485 a mode register goes first, and the
// 5 in readStep_ makes kModeRegisterThenSend continue with kPointA.
Outcome GuidedCalibrationDialog::startConfirmed() {
  setItemText(ids::kStatusLine, kCleared);
  if (choice_.has(CalibrationChoice::kInput)) {
    setItemText(ids::kInstruction, inputPointText(firstInputPoint(choice_)));
    return pauseAt(kInputFirst);
  }
  if (choice_.has(CalibrationChoice::kOutput)) {
    if (!rs485()) return nextRequest(kPointA);
    readStep_ = 5;
    return nextRequest(kDiscardThenModeRegister);
  }
  return nextRequest(afterOutput());
}

Outcome GuidedCalibrationDialog::modeRegisterThen(int readStep) {
  // Stored before the request is sent, since the reply handler decides by it which point was set.
  readStep_ = readStep;
  return sendAtOnce(kModeRegisterThenRead);
}

// The default is only a proposal: the user overwrites it with the measured value, which kMeasuredA
// reads from the edit when the sequence resumes.
Outcome GuidedCalibrationDialog::outputAtPointA() {
  setItemText(ids::kInstruction, measuredValuePrompt());
  showItem(ids::kValue, true);
  value_ = referencePoint(OutputPoint::A, link().mode()).defaultValue;
  showFields();
  setItemText(ids::kStatusLine, kCleared);
  return pauseAt(kMeasuredA);
}

// Unlike point A, the edit is left alone: the prepare of kPointB has already shown it and filled
// in the default.
Outcome GuidedCalibrationDialog::outputAtPointB() {
  setItemText(ids::kInstruction, measuredValuePrompt());
  setItemText(ids::kStatusLine, kCleared);
  return pauseAt(kMeasuredB);
}

Outcome GuidedCalibrationDialog::temperatureRead(const Reply& reply) {
  value_ = takeMeasuredTemperature(reply);
  showFields();
  setItemText(ids::kInstruction, kTemperatureLabel);
  setItemText(ids::kStatusLine, kEnterTemperature);
  // HART can ask for the true temperature at once. RS485 still has to read the correction, so its
  // pause at kCompensation comes from the correctionRead() entry after kDiscardThenCorrection.
  if (!rs485()) return pauseAt(kCompensation);
  return nextRequest(kDiscardThenCorrection, kToCorrectionDelay);
}

void GuidedCalibrationDialog::onCommand(int id, int notify) {
  if (notify == w16::BN_CLICKED) {
    if (id == ids::kSend) {
      // The button reads no edit itself. The request the sequence is paused at does so in its
      // prepare, so one button serves every prompt.
      sequence_.resume(kSendDelay);
      return;
    }
    if (id == ids::kReadInput) {
      readPrimaryValue();
      return;
    }
  }
  CalibrationDialog::onCommand(id, notify);
}

// The base class's onOK() is not called. In HART the dialog therefore stays open until kEndOutput
// is answered, and the end is tried again while it is not.
void GuidedCalibrationDialog::onOK() {
  // "Zamknij": the fixed output is left first; the dialog closes itself at the end of it.
  sequence_.goTo(kEnd, kCloseDelay);
}

}  // namespace kvtx

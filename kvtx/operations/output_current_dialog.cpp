/*
 * Runs a table of requests over the link to read, fix or release the transmitter's output. Opening
 * the dialog starts the read, the two buttons jump into the table with goTo, and each reply or
 * missing reply picks the next request. HART sets the output with one request, while RS485 uses a
 * chain that writes the mode register before and after the value. The edit, the replies and the
 * outgoing data share value_, so it must hold the wanted output before the set request is started.
 */
#include "kvtx/operations/output_current_dialog.h"

#include "kvtx/operations/calibration_requests.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"

namespace kvtx {
namespace {

namespace ids = resources::output_current_id;
using namespace calibration;

// The requests in the order of the step table; the ExchangeStep numbers are the table's.
enum Request : int {
  kReadOutput,       // 0 / 1 / 2
  kSetOutput,        // 3 / 4 / 5
  kModeAfterSet,     // 5, RS485: no reply awaited
  kReleaseOutput,    // 6 / 7 / 8
  kDiscardThenMode,  // 9, RS485
  kModeBeforeSet,    // 9 / 10, its reply not read
  kLastRead,         // 100
};

// The field below takes its offset from this same read, so a changed start register moves both
// together.
constexpr modbus::Request kOutputValueRegisters = modbus::readRegisters(reg::kOutputValue, 4);
constexpr RequestRow kReadOutputRow{hart::kReadLoopCurrent, kOutputValueRegisters};
constexpr ReplyField kOutputField{hart::loop_current::kCurrent,
                                  kOutputValueRegisters.offsetOf(reg::kOutputValue)};
// In RS485 the value to write, kModeReleased, is already part of the row, which is why the
// request's data is empty there.
constexpr RequestRow kReleaseRow{hart::kFixedOutput,
                                 modbus::writeRegister(reg::kModeRegister, kModeReleased)};

constexpr int kStartDelay = 1;
constexpr int kAfterSetDelay = 30;
constexpr float kStep = 0.1f;
// The last step up starts at 20.4 and ends at about 20.5, the highest value set() accepts.
constexpr float kHighestToStepUp = 20.4f;
constexpr float kLowestToStepDown = 0.1f;

struct Limits {
  float lowest;
  float highest;
};
// Both ends are inclusive: an RQNS takes 0.0 to 20.5, the other families 3.5 to 20.5.
Limits limitsOfFamily() {
  return transmitterModel().family() == Family::Rqns22 ? Limits{0.0f, 20.5f} : Limits{3.5f, 20.5f};
}

}  // namespace

OutputCurrentDialog::OutputCurrentDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kOutputCurrent, {ids::kStatusLine, ids::kStatusLine},
                        owner, link),
      output_(addExchange(requests())) {
  // The dialog's end: the closing byte and CloseComm, RTS left as it is.
  setClosing({.receiveRts = false});
}

// The list must keep the order of Request, because goTo and nextRequest name an entry by that
// number. It is built once in the constructor; the callbacks read value_ and the link mode when
// they run, so one table serves both protocols and later presses of the buttons.
std::vector<ExchangeRequest> OutputCurrentDialog::requests() {
  return {
      {.row = kReadOutputRow,
       .status = kCleared,
       .fill = BufferFill::Whole,
       .onReply =
           [this](const Reply& reply) {
             value_ = displayedForm(reply.floatValue(kOutputField).value);
             showValue();
             if (rs485()) return endSequence();
             return endSequence(voltageOutput() ? "Wartość napięcia wyjściowego"
                                                : "Wartość prądu wyjściowego");
           },
       .onMissing =
           [this](const Reply&) {
             // Only this first read counts its misses. While the counter allows it the read is
             // repeated after kRetryDelay, then the no-reply text ends the sequence. The set and
             // release requests repeat without a counter.
             if (readAttempts_.failed()) return nextRequest(kReadOutput, kRetryDelay);
             return endSequence(resources::text::kNoReply);
           }},
      {.row = kOutputPointRow,
       .status = kCleared,
       .data = [this] { return floatData(value_, link().mode()); },
       .fill = BufferFill::Whole,
       .afterSend = Interval::of(kAfterSetDelay),
       .drain = true,
       .accept = Acceptance::AnyInRs485,
       .onReply =
           [this](const Reply&) {
             // In RS485 the set is not finished here: the mode register is written again, and
             // kLastRead then clears the line. In HART the reply ends the sequence.
             if (rs485()) return sendAtOnce(kModeAfterSet);
             return endSequence("Wyjście ustawione");
           },
       .onMissing = [](const Reply&) { return nextRequest(kSetOutput, kRetryDelay); }},
      {.row = kModeRegisterRow,
       .data = [] { return std::vector<std::uint8_t>{kModeFixedOutput}; },
       .reply = ReplyRule::None,
       .onReply =
           [](const Reply&) { return nextRequest(kLastRead, kRetryDelay, "Wyjście ustawione"); },
       .steps = {.send = 5}},
      {.row = kReleaseRow,
       .status = kCleared,
       .data =
           [this] {
             // In HART the four zero bytes are the float 0.0; in RS485 the row carries the value.
             return rs485() ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(4, 0);
           },
       .fill = BufferFill::Whole,
       .onReply =
           [this](const Reply&) {
             // The edit goes to 0 only once the release has been answered, so until then it shows
             // the former value.
             value_ = 0.0f;
             showValue();
             return endSequence("Wyjście wyzerowane");
           },
       .onMissing = [](const Reply&) { return nextRequest(kReleaseOutput, kRetryDelay); }},
      discardThenSend(link(), kModeBeforeSet, 9),
      {.row = kModeRegisterRow,
       .data = [] { return std::vector<std::uint8_t>{kModeFixedOutput}; },
       .afterSend = Interval::of(kRetryDelay),
       .afterTurnaround = Interval::of(kRetryDelay),
       .reply = ReplyRule::NotExamined,
       .onReply = [](const Reply&) { return nextRequest(kSetOutput); },
       .steps = {.send = 9, .turnaround = 10, .read = 3}},
      {.action =
           [this] {
             // What is left on the line after a set is read and dropped.
             link().setLineDirection(LineTurn::Receive);
             (void)link().readCommError();
             (void)link().readFrame(static_cast<int>(kFrameBufferSize));
             return endSequence();
           },
       .steps = {.send = 100}},
  };
}

bool OutputCurrentDialog::onInitDialog() {
  if (portInUse()) return true;  // another dialog holds the port: nothing is started
  if (!openPort()) {
    endDialog(w16::IDCANCEL);
    return true;
  }
  // Gives the read its full number of attempts before the sequence starts.
  readAttempts_.reset();
  value_ = 0.0f;
  showValue();
  setItemText(ids::kLabel, "Prąd wyjściowy");
  // The unit is written only for a voltage output; otherwise the text of the dialog resource
  // stays.
  if (voltageOutput()) {
    setItemText(ids::kLabel, "Napięcie wyjściowe");
    setItemText(ids::kUnit, "V");
  }
  output_.start(kReadOutput);
  return true;
}

void OutputCurrentDialog::showValue() { setItemFloat(ids::kValue, value_); }

void OutputCurrentDialog::set() {
  // Cleared first, so that a value out of range is shown as 0 by showValue() below. A text that is
  // no number returns earlier and stays in the edit.
  value_ = 0.0f;
  // A field that is no number sends nothing (the framework says why); it is left to correct.
  const std::optional<float> typed = validateFloat(ids::kValue);
  if (!typed) return;
  const Limits limits = limitsOfFamily();
  if (*typed < limits.lowest || *typed > limits.highest) {
    showValue();
    return;
  }
  value_ = *typed;
  link().frameBuffer().fill(0xFF);
  // RS485 runs kDiscardThenMode, kModeBeforeSet, kSetOutput, kModeAfterSet and kLastRead in turn;
  // HART runs kSetOutput alone.
  output_.goTo(rs485() ? kDiscardThenMode : kSetOutput, kStartDelay);
}

void OutputCurrentDialog::onCommand(int id, int notify) {
  if (notify == w16::BN_CLICKED && id == ids::kSet) {
    set();
    return;
  }
  if (notify == w16::BN_CLICKED && id == ids::kRelease) {
    // Release takes nothing from the edit, so it also works while the edit holds no valid number.
    output_.goTo(kReleaseOutput, kStartDelay);
    return;
  }
  TransmitterDialog::onCommand(id, notify);
}

void OutputCurrentDialog::onVScroll(int code, int position, w16::Control* scrollBar) {
  if (scrollBar == nullptr || scrollBar->id() != ids::kScrollBar ||
      (code != w16::SB_LINEUP && code != w16::SB_LINEDOWN)) {
    TransmitterDialog::onVScroll(code, position, scrollBar);
    return;
  }
  // Steps from what the edit holds now, so a typed value is not lost. Only the edit changes;
  // nothing is sent before "Ustaw".
  const std::optional<float> typed = validateFloat(ids::kValue);
  if (!typed) return;
  value_ = *typed;
  if (code == w16::SB_LINEUP && value_ <= kHighestToStepUp) value_ += kStep;
  // Stepping stops near 0 whatever the family, so the arrows can go below 3.5; set() then applies
  // the family's limits. For example 0.1 goes to 0.0, while 0.05 stays.
  if (code == w16::SB_LINEDOWN && value_ >= kLowestToStepDown) value_ -= kStep;
  showValue();
}

}  // namespace kvtx

/*
 * Once the user has confirmed, restores the transmitter's factory data through a fixed chain of
 * four HART requests. The restore command is sent once without looking at the reply, the output is
 * set to 15 mA, the restore is sent again and this time must be answered, and the output is then
 * released. Each of the last three repeats until it gets its reply, with no limit set here. The
 * dialog closes itself with IDOK after the last one.
 */
#include "kvtx/operations/factory_restore_dialog.h"

#include "kvtx/operations/calibration_requests.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

namespace ids = resources::factory_restore_id;
using calibration::bytesOf;
using calibration::kCleared;

// The requests in the order of the step table; the ExchangeStep numbers are the table's.
enum Request : int {
  kFirstRestore,  // 7, its reply not examined
  kFixedOutput,   // 0 / 2
  kRestore,       // 3 / 4
  kLeaveOutput,   // 5 / 6
};

constexpr RequestRow kRestoreRow{hart::kRestoreFactoryData, std::nullopt};
constexpr std::uint8_t kRestoreData = 0x01;
// 15.0 as an IEEE float, high byte first: 0x41700000 has exponent 130 - 127 = 3 and mantissa
// 1.875, and 1.875 x 8 = 15.
constexpr FloatBytes kFifteenMilliamperes{0x41, 0x70, 0x00, 0x00};
constexpr int kAfterRestore = 1000;
constexpr int kAfterOutput = 200;
constexpr int kAfterSecondRestore = 500;

constexpr std::string_view kWarning =
    "UWAGA! W przetworniku zostaną ustawione fabryczne dane kalibracyjne. Czy kontynuować?";

}  // namespace

// The engine's status line is the kAction control, so the status texts of the requests appear
// there. kStatusLine is written only by this dialog's own code.
FactoryRestoreDialog::FactoryRestoreDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kFactoryRestore, {ids::kAction, ids::kErrorLine},
                        owner, link),
      restore_(addExchange(requests(), {.hartStatus = HartStatusRule::BothModes})) {
  // The dialog's end: the closing byte and CloseComm, RTS left as it is.
  setClosing({.receiveRts = false});
}

// The rows follow the order of Request, which nextRequest() and start() go by; the numbers in
// steps are separate and do not choose the row.
std::vector<ExchangeRequest> FactoryRestoreDialog::requests() {
  auto restoreData = [] { return std::vector<std::uint8_t>{kRestoreData}; };
  return {
      {.row = kRestoreRow,
       .status = "Przepisywanie danych",
       .data = restoreData,
       .fill = BufferFill::Whole,
       .afterSend = Interval::of(kAfterRestore),
       .reply = ReplyRule::NotExamined,
       .onReply = [](const Reply&) { return nextRequest(kFixedOutput); },
       .steps = {.send = 7, .turnaround = 1, .read = 0}},
      {.row = calibration::kHartFixedOutputRow,
       .status = "Ustawianie wyjścia",
       .data = [] { return bytesOf(kFifteenMilliamperes); },
       .fill = BufferFill::Whole,
       .afterSend = Interval::of(kAfterOutput),
       .onReply =
           [this](const Reply&) {
             setItemText(ids::kStatusLine, kCleared);
             return nextRequest(kRestore);
           },
       .onMissing = [](const Reply&) { return nextRequest(kFixedOutput); },
       .steps = {.send = 0, .turnaround = 1, .read = 2}},
      {.row = kRestoreRow,
       .prepare = [this]() -> std::optional<Outcome> {
         // Clears what the step before left on the two lines. The empty result means no outcome of
         // its own, so the request goes on to be sent.
         setItemText(ids::kErrorLine, kCleared);
         setItemText(ids::kStatusLine, kCleared);
         return std::nullopt;
       },
       .status = "Wyjście ustawione",
       .data = restoreData,
       .fill = BufferFill::Whole,
       .afterSend = Interval::of(kAfterSecondRestore),
       .onReply =
           [](const Reply&) {
             // The output stays fixed for this further wait before the last request releases it.
             return nextRequest(kLeaveOutput, kAfterRestore, "Dane fabryczne przepisane");
           },
       .onMissing = [](const Reply&) { return nextRequest(kRestore); },
       .steps = {.send = 3, .turnaround = 1, .read = 4}},
      {.row = calibration::kHartFixedOutputRow,
       .status = "Zerowanie wyjścia",
       .data = [] { return bytesOf(calibration::kEndOutputData); },
       .fill = BufferFill::Whole,
       .afterSend = Interval::of(kAfterOutput),
       .onReply =
           [this](const Reply&) {
             endDialog(w16::IDOK);
             return endSequence();
           },
       .onMissing = [](const Reply&) { return nextRequest(kLeaveOutput); },
       .steps = {.send = 5, .turnaround = 1, .read = 6}},
  };
}

bool FactoryRestoreDialog::onInitDialog() {
  // Asked before the port is opened, so Cancel ends the dialog with nothing sent to the
  // transmitter.
  if (w16::frameworkMessageBox(kWarning, w16::MB_OKCANCEL | w16::MB_ICONSTOP) == w16::IDCANCEL) {
    endDialog(w16::IDCANCEL);
    return true;
  }
  // A port in use or one that will not open: the dialog stays, doing nothing, until "Zamknij".
  if (portInUse() || !openPort()) return true;
  setItemText(ids::kAction, kCleared);
  setItemText(ids::kStatusLine, resources::text::kPortInitialisation);
  setItemText(ids::kErrorLine, kCleared);
  restore_.start(kFirstRestore);
  return true;
}

}  // namespace kvtx

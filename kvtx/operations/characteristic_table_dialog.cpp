/*
 * Edits the table returned by characteristicTable() in place and carries it to and from the
 * transmitter one point at a time. What is typed goes straight into that table; there is no
 * working copy to confirm or drop. A transfer is a chain of requests: the count first, then one
 * request for each point, with every reply handler returning the next request or the end. Points
 * are 1-based on the screen and in x() and y(), while selected_ and point_ are 0-based, hence the
 * + 1 at those calls. Writing and reading share point_, so only one transfer may run at a time.
 */
#include "kvtx/operations/characteristic_table_dialog.h"

#include <algorithm>
#include <string>

#include "kvtx/operations/float_field.h"
#include "kvtx/operations/table_value_text.h"
#include "kvtx/shell/transmitter_config.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

using namespace resources::table_id;

// The requests, with the step numbers of the table: the write from 0, the read from 5; every
// request turns the line round at step 1.
enum Request : int { kWriteCount, kWritePoint, kReadCount, kReadPoint };

constexpr RequestRow kWriteCountRow{hart::kWriteTableCount, std::nullopt};
constexpr RequestRow kWritePointRow{hart::kWriteTablePoint, std::nullopt};
constexpr RequestRow kReadCountRow{hart::kReadTableCount, std::nullopt};
constexpr RequestRow kReadPointRow{hart::kReadTablePoint, std::nullopt};

constexpr int kNextDelay = 100;
constexpr int kFirstPosition = 1;
// The last position still fills all ten rows: 23 shows points 23 ... 32.
constexpr int kLastPosition = 23;
constexpr int kTurnaroundWait = 400;

constexpr std::string_view kWritingCount = "Programuje ilosc danych";
constexpr std::string_view kWritingPoint = "Programuje dane ";
constexpr std::string_view kWriteEnd = "Koniec zapisu";
constexpr std::string_view kReadingCount = "Odczytuje ilosc danych";
constexpr std::string_view kReadingPoint = "Odczytuje dane ";
constexpr std::string_view kReadEnd = "Koniec odczytu";
constexpr std::string_view kMostPoints = "Maksymalna ilość danych = 32";
constexpr std::string_view kOlderMostPoints =
    "W przetwornikach od numeru fabrycznego ..../00 maksymalna ilość danych = 16";
constexpr int kOlderLimit = 16;

// The click area of the rows, in client pixels, and the height of a row.
constexpr int kRowsTop = 21;
constexpr int kRowsBottom = 153;
constexpr int kRowsLeft = 32;
constexpr int kRowsRight = 240;
constexpr int kRowHeight = 13;

CharacteristicTable& table() { return characteristicTable(); }

// The count is held to 0 ... 32 before the narrowing cast: a stored -1 would otherwise become 255,
// and 300 would become 44.
std::uint8_t pointCount() {
  return static_cast<std::uint8_t>(
      std::clamp<int>(table().pointCount, 0, CharacteristicTable::kMostPoints));
}

// Adds the four bytes of one IEEE float at the end, so the order of the calls is the order of the
// values in the request.
void append(std::vector<std::uint8_t>& data, float value) {
  const FloatBytes bytes = encodeHartFloat(value, FloatLayout::Ieee);
  data.insert(data.end(), bytes.begin(), bytes.end());
}

}  // namespace

CharacteristicTableDialog::CharacteristicTableDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kCharacteristicTable, {kStatusLine, kErrorLine},
                        owner, link),
      exchange_(addExchange(requests(), {.openFailureText = resources::text::kOpenFailureAccented,
                                         .polarity = LinePolarity::Hart,
                                         .hartStatus = HartStatusRule::Never})) {
  // The end changes no RTS.
  setClosing({.closingByte = ClosingByte::Logged, .receiveRts = false});
}

// The rows stand in the order of Request, because start() and nextRequest() name a row by that
// number. The list is built once, in the constructor, but its lambdas read point_ and the table
// when a request is made up, so a single row serves all the points of a transfer. The count write
// also compares the count echoed in the reply with the table's own.
std::vector<ExchangeRequest> CharacteristicTableDialog::requests() {
  return {
      {.row = kWriteCountRow,
       .status = kWritingCount,
       .data = [] { return std::vector<std::uint8_t>{pointCount()}; },
       .afterSend = Interval::of(300),
       .afterTurnaround = Interval::of(kTurnaroundWait),
       .check =
           [](const Reply& reply) { return reply.byte(hart::table_count::kCount) == pointCount(); },
       .onReply = [this](const Reply&) { return countWritten(); },
       .onMissing = [this](const Reply&) { return missing(kWriteCount, true); },
       .steps = {.send = 0, .turnaround = 1, .read = 2}},
      {.row = kWritePointRow,
       .data =
           [this] {
             const int point = point_ + 1;
             setItemText(kStatusLine, std::string(kWritingPoint) + std::to_string(point));
             // Nine bytes go out: the point byte, then x and y with four bytes each. The point
             // byte goes up in fours from 0, so point 3 sends 8 and point 32 sends 124, which
             // still fits.
             std::vector<std::uint8_t> data{static_cast<std::uint8_t>(point_ * 4)};
             append(data, table().x(point));
             append(data, table().y(point));
             return data;
           },
       .fill = BufferFill::Whole,
       .afterSend = Interval::of(500),
       .afterTurnaround = Interval::of(kTurnaroundWait),
       .onReply = [this](const Reply&) { return pointWritten(); },
       .onMissing = [this](const Reply&) { return missing(kWritePoint, false); },
       .steps = {.send = 3, .turnaround = 1, .read = 4}},
      {.row = kReadCountRow,
       .status = kReadingCount,
       .afterSend = Interval::of(300),
       .afterTurnaround = Interval::of(kTurnaroundWait),
       .onReply = [this](const Reply& reply) { return countRead(reply); },
       .onMissing = [this](const Reply&) { return missing(kReadCount, true); },
       .steps = {.send = 5, .turnaround = 1, .read = 6}},
      {.row = kReadPointRow,
       .data =
           [this] {
             setItemText(kStatusLine, std::string(kReadingPoint) + std::to_string(point_ + 1));
             // The same point byte as in the write, so a point is asked for under the number it
             // was sent with.
             return std::vector<std::uint8_t>{static_cast<std::uint8_t>(point_ * 4)};
           },
       .fill = BufferFill::Whole,
       .afterSend = Interval::of(400),
       .afterTurnaround = Interval::of(kTurnaroundWait),
       .onReply = [this](const Reply& reply) { return pointRead(reply); },
       .onMissing = [this](const Reply&) { return missing(kReadPoint, false); },
       .steps = {.send = 7, .turnaround = 1, .read = 8}},
  };
}

bool CharacteristicTableDialog::onInitDialog() {
  // The bar is set up before showRows() is called, because the rows take their first point from
  // its position.
  if (w16::Control* bar = item(kScrollBar)) {
    bar->setScrollRange(kFirstPosition, kLastPosition);
    bar->setScrollPosition(kFirstPosition);
  }
  showRows();
  showCount();
  select(0);
  setItemText(kStatusLine, "");
  setItemText(kErrorLine, "");
  return true;
}

int CharacteristicTableDialog::decimals() const {
  return tableDecimals(transmitterConfig().modelName);
}

// The bar's position is the number of the point in the top row: at position 5, first is 4 and the
// rows show points 5 ... 14. Without a bar the rows start at point 1. All the rows are rewritten,
// so a caller changes the table or the bar first and then calls this.
void CharacteristicTableDialog::showRows() {
  const w16::Control* bar = item(kScrollBar);
  const int first = (bar ? bar->scrollPosition() : kFirstPosition) - 1;
  for (int row = 0; row < kRows; ++row) {
    const int point = first + row + 1;
    setItemText(kNumberRows[row], std::to_string(point));
    setItemText(kXRows[row], tableValueText(table().x(point), decimals()));
    setItemText(kYRows[row], tableValueText(table().y(point), decimals()));
  }
}

void CharacteristicTableDialog::showFields() {
  setItemText(kX, floatFieldText(table().x(selected_ + 1)));
  setItemText(kY, floatFieldText(table().y(selected_ + 1)));
}

// Filling the edits raises EN_CHANGE, which leads to takePoint(). By then selected_ must already
// name the point being shown, or its values would be stored in another one.
void CharacteristicTableDialog::select(int index) {
  selected_ = index;
  showFields();
  setItemInt(kSelected, selected_ + 1);
}

void CharacteristicTableDialog::onButtonDown(w16::MouseButton button, w16::Point point) {
  TransmitterDialog::onButtonDown(button, point);
  if (button != w16::MouseButton::Left) return;
  const int x = point.x;
  const int y = point.y;
  if (y <= kRowsTop || y >= kRowsBottom || x <= kRowsLeft || x >= kRowsRight) return;
  const w16::Control* bar = item(kScrollBar);
  const int position = bar ? bar->scrollPosition() : kFirstPosition;
  // At position 5 a click at y = 60 lies in row (60 - 21) / 13 = 3, counted from 0, so the index
  // is 5 + 3 - 1 = 7, which is point 8.
  const int index = position + (y - kRowsTop) / kRowHeight - 1;
  if (index < 0 || index >= CharacteristicTable::kMostPoints) return;
  select(index);
}

void CharacteristicTableDialog::takePoint(int id) {
  // A text that is not (yet) a number changes nothing: it is being typed.
  const auto value = parseFloatField(itemText(id));
  if (!value || selected_ < 0 || selected_ >= CharacteristicTable::kMostPoints) return;
  // Only the coordinate of the edit that changed is stored. A text that gives the value already
  // held, as when the program fills the field, needs no redraw of the rows.
  float& element = id == kX ? table().x(selected_ + 1) : table().y(selected_ + 1);
  if (element == *value) return;
  element = *value;
  showRows();
}

void CharacteristicTableDialog::showCount() {
  // The program's own change of the field is no count typed: it is not checked again.
  showingCount_ = true;
  // The edit sends its change notice during this call, so the flag must be up before it and may
  // drop only after it.
  setItemInt(kCount, table().pointCount);
  showingCount_ = false;
}

// Examines the count at every change of the text, not at the end of typing: 20 is first seen as 2,
// which is stored, and then as 20, which brings the notice about older transmitters and is stored
// too. A number outside 0 ... 32 is refused and the field set to 0. A 0 leaves the stored count as
// it was.
void CharacteristicTableDialog::takeCount() {
  if (showingCount_) return;
  const std::optional<long> count = itemInt(kCount);
  if (!count) return;  // being typed
  if (*count < 0 || *count > CharacteristicTable::kMostPoints) {
    w16::messageBox(kMostPoints, "", w16::MB_OK, this);
    showingCount_ = true;
    setItemInt(kCount, 0);
    showingCount_ = false;
    return;
  }
  if (*count > kOlderLimit) w16::messageBox(kOlderMostPoints, "", w16::MB_OK, this);
  if (*count >= 1) table().pointCount = static_cast<std::int16_t>(*count);
}

// The chosen point and the scroll position stay. The count is shown through showCount(), so that
// its 0 is not taken for a typed one.
void CharacteristicTableDialog::clear() {
  table().values.fill(0.0f);
  table().pointCount = 0;
  showCount();
  showFields();
  showRows();
}

void CharacteristicTableDialog::start(int request) {
  setItemText(kStatusLine, resources::text::kPortInitialisation);
  exchange_.start(request);
}

void CharacteristicTableDialog::onCommand(int id, int notify) {
  if ((id == kX || id == kY) && notify == w16::EN_CHANGE) {
    takePoint(id);
    return;
  }
  if (id == kCount && notify == w16::EN_CHANGE) {
    takeCount();
    return;
  }
  // The three buttons are not acted on here during a transfer: a second start would disturb
  // point_, and a clear would change the table half way through.
  if (notify == w16::BN_CLICKED && !exchange_.running()) {
    if (id == kSend) return start(kWriteCount);
    if (id == kRead) return start(kReadCount);
    if (id == kClear) return clear();
  }
  TransmitterDialog::onCommand(id, notify);
}

void CharacteristicTableDialog::onVScroll(int code, int position, w16::Control* scrollBar) {
  if (scrollBar != nullptr && scrollBar->id() == kScrollBar) {
    int step = 0;
    if (code == w16::SB_LINEDOWN) step = 1;
    if (code == w16::SB_LINEUP) step = -1;
    if (code == w16::SB_PAGEDOWN) step = 5;
    if (code == w16::SB_PAGEUP) step = -5;
    if (step != 0) {
      // Windows reports the scroll but does not move the bar, so the position is set here, before
      // showRows() reads it. It is kept within 1 ... 23: a page down from 20 would give 25 and
      // stops at 23.
      scrollBar->setScrollPosition(
          std::clamp(scrollBar->scrollPosition() + step, kFirstPosition, kLastPosition));
      showRows();
    }
  }
  TransmitterDialog::onVScroll(code, position, scrollBar);
}

// ---------------------------------------------------------------------------------------------
// The write and read sequences.

Outcome CharacteristicTableDialog::missing(int request, bool noReplyText) {
  if (noReplyText) setItemText(kErrorLine, resources::text::kNoReply);
  // The engine was given HartStatusRule::Never, so the two status bytes are handed on from here,
  // as they stand in the frame buffer.
  const FrameBuffer& buffer = link().frameBuffer();
  link().showHartStatus(buffer[hart::kReplyStatus1Offset], buffer[hart::kReplyStatus2Offset]);
  // The same request is repeated, with no limit set here. point_ is unchanged, so a lost reply
  // costs one point and not the whole transfer.
  return nextRequest(request, kNextDelay);
}

Outcome CharacteristicTableDialog::countWritten() {
  point_ = 0;
  return nextRequest(kWritePoint, kNextDelay);
}

Outcome CharacteristicTableDialog::pointWritten() {
  // point_ is still the point just written: with 3 points it runs 0, 1, 2, and the sequence ends
  // when 2 >= 3 - 1.
  if (point_ >= pointCount() - 1) return endSequence(kWriteEnd);
  ++point_;
  return nextRequest(kWritePoint, kNextDelay);
}

Outcome CharacteristicTableDialog::countRead(const Reply& reply) {
  // A transmitter holds at most 32 points; a larger count is taken as 32.
  const int count =
      std::min<int>(reply.byte(hart::table_count::kCount), CharacteristicTable::kMostPoints);
  // Stored before any point is asked for, because pointRead() finds the last point by it.
  table().pointCount = static_cast<std::int16_t>(count);
  showCount();
  if (count == 0) return endSequence();
  point_ = 0;
  return nextRequest(kReadPoint, kNextDelay);
}

Outcome CharacteristicTableDialog::pointRead(const Reply& reply) {
  const int point = point_ + 1;
  // The values go to the point that was asked for. Points beyond the count are not requested and
  // keep their earlier values.
  table().x(point) = static_cast<float>(reply.ieeeFloat(hart::table_point::kX).value);
  table().y(point) = static_cast<float>(reply.ieeeFloat(hart::table_point::kY).value);
  showRows();
  // The edits do not follow the table by themselves; without this they would go on showing the old
  // values of the chosen point.
  if (point_ == selected_) showFields();
  if (point_ >= pointCount() - 1) return endSequence(kReadEnd);
  ++point_;
  return nextRequest(kReadPoint, kNextDelay);
}

}  // namespace kvtx

/*
 * Keeps a position and a total and paints them as a two-coloured bar with a percentage over it.
 * Both setters cut the position to the total, then hand the old values to changedValue, which logs
 * a real change and requests the repaint. Painting works out the split and the percentage afresh
 * from the two fields. The total has to be set before the position, because a position is cut to
 * the total of that moment, which starts at 0.
 */
#include "scrx16/actions/gauge.h"

#include <cstdio>
#include <string>

#include "w16/core/transcript.h"
#include "w16/ui/constants.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/dialog.h"

namespace scrx16 {

bool Gauge::create(w16::Window& parent, int id) {
  w16::WindowDescription description;
  description.style = w16::WS_CHILD | w16::WS_VISIBLE;
  description.id = id;
  return w16::Window::create(description, &parent);
}

// Lowering the total pulls the position down with it; raising it again does not bring the old
// position back.
void Gauge::SetTotal(std::int32_t total) {
  const std::int32_t oldTotal = total_, oldPosition = position_;
  total_ = total;
  if (position_ > total_) position_ = total_;
  changedValue(oldTotal, oldPosition);
}

void Gauge::SetPosition(std::int32_t position) {
  const std::int32_t oldTotal = total_, oldPosition = position_;
  position_ = position > total_ ? total_ : position;
  changedValue(oldTotal, oldPosition);
}

// The callers save the old pair before they assign, so setting an equal value repaints but writes
// no line.
void Gauge::changedValue(std::int32_t oldTotal, std::int32_t oldPosition) {
  if ((oldTotal != total_ || oldPosition != position_) && w16::transcript::enabled())
    w16::transcript::write("gauge " + path() + " " + std::to_string(position_) + " " +
                           std::to_string(total_));
  invalidate();
}

// When the dialog has no such control the gauge stays where it is.
void Gauge::MoveOver(w16::Dialog& dialog, int control) {
  const w16::Window* place = dialog.item(control);
  if (!place) return;
  const w16::Rect& r = place->rect();
  move({r.x, r.y, r.width + 1, r.height + 1});
}

// Products in 64 bits: a gauge over a file counts bytes, and position x width or x 100 would
// not fit in 32.
int Gauge::boundary(int width) const {
  if (total_ == 0 || position_ == 0) return 0;
  // One less than `width`, because onPaint passes the client width plus one: a client 200 wide
  // gives 201, and a full gauge ends at 200, the client's edge.
  if (position_ == total_) return width - 1;
  return static_cast<int>(static_cast<std::int64_t>(position_) * width / total_);
}

bool Gauge::percentage(int& percent) const {
  if (total_ == 0) return false;
  // Rounded down, so 199 of 200 shows 99% and 100% appears only once the position reaches the
  // total.
  percent = static_cast<int>(static_cast<std::int64_t>(position_) * 100 / total_);
  return true;
}

void Gauge::onPaint() {
  w16::PaintDC paint(*this);
  w16::DC& dc = paint.dc();
  const int right = rect().width;  // the client's right edge, as GetClientRect gives it
  const int bottom = rect().height;
  const int width = right + 1;
  const int done = boundary(width);
  dc.FillSolidRect({0, 0, done, bottom}, kDone);
  dc.FillSolidRect({done, 0, right + 1, bottom}, kRest);

  int percent = 0;
  if (!percentage(percent)) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", percent);
  const w16::SIZE size = dc.GetTextExtent(text);
  std::unique_ptr<w16::DC> memory = dc.CreateCompatibleDC(size);
  memory->SetBkColor(w16::RGB(0, 0, 0));
  // The text takes the complement of the done colour on black, for the inverting copy below:
  // yellow over blue gives white, yellow over white gives blue, and black leaves the bar as it is.
  memory->SetTextColor(w16::RGB(255 - w16::GetRValue(kDone), 255 - w16::GetGValue(kDone),
                                255 - w16::GetBValue(kDone)));
  memory->TextOut(0, 0, text);
  dc.BitBlt((width - size.cx) / 2, (bottom - size.cy) / 2, size.cx, size.cy, *memory, 0, 0,
            w16::SRCINVERT);
}

}  // namespace scrx16

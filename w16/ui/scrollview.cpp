/*
 * Keeps a scroll position within its limits and applies it to drawing. ScrollState does the
 * arithmetic; ScrollView feeds it the client size, passes it scroll notifications and announces
 * changes through scrolled(). The client size depends on which bars show, and so on the total
 * size, which is why ScrollView refreshes it before using the state.
 */
#include "w16/ui/scrollview.h"

#include <algorithm>

#include "w16/ui/constants.h"
#include "w16/ui/dc_paint.h"

namespace w16 {

void ScrollState::SetScrollSizes(MapMode mode, SIZE total, SIZE page, SIZE line) {
  mode_ = mode;
  total_ = {std::max(0, total.cx), std::max(0, total.cy)};
  // A page or line that is not positive becomes a tenth: a total of 1000 gives a page of 100 and a
  // line of 10. Small totals can round down to 0, which scroll() raises to 1.
  page_ = {page.cx > 0 ? page.cx : total_.cx / 10, page.cy > 0 ? page.cy : total_.cy / 10};
  line_ = {line.cx > 0 ? line.cx : page_.cx / 10, line.cy > 0 ? line.cy : page_.cy / 10};
  ScrollToPosition(position_);
}

void ScrollState::setClientSize(SIZE client) {
  client_ = client;
  // A larger client lowers the maximum, so the old position is clamped again.
  ScrollToPosition(position_);
}

POINT ScrollState::maximumPosition() const {
  // Never negative, so the clamps always have a valid range: total 500 in client 300 gives 200,
  // and in client 600 gives 0.
  return {std::max(0, total_.cx - client_.cx), std::max(0, total_.cy - client_.cy)};
}

bool ScrollState::needsBar(Axis axis) const {
  return axis == Axis::Horizontal ? total_.cx > client_.cx : total_.cy > client_.cy;
}

void ScrollState::ScrollToPosition(POINT position) {
  const POINT maximum = maximumPosition();
  position_ = {std::clamp(position.x, 0, maximum.x), std::clamp(position.y, 0, maximum.y)};
}

bool ScrollState::scroll(Axis axis, int code, int thumbPosition) {
  const bool horizontal = axis == Axis::Horizontal;
  const int current = horizontal ? position_.x : position_.y;
  const int page = std::max(1, horizontal ? page_.cx : page_.cy);
  const int line = std::max(1, horizontal ? line_.cx : line_.cy);
  const int maximum = horizontal ? maximumPosition().x : maximumPosition().y;
  int next = current;
  switch (code) {
    case SB_LINEUP:
      next = current - line;
      break;
    case SB_LINEDOWN:
      next = current + line;
      break;
    case SB_PAGEUP:
      next = current - page;
      break;
    case SB_PAGEDOWN:
      next = current + page;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      next = thumbPosition;
      break;
    case SB_TOP:
      next = 0;
      break;
    case SB_BOTTOM:
      next = maximum;
      break;
    default:
      return false;
  }
  next = std::clamp(next, 0, maximum);
  if (next == current) return false;
  (horizontal ? position_.x : position_.y) = next;
  return true;
}

void ScrollState::prepareDC(DC& dc) const {
  dc.SetMapMode(mode_);
  // The origin moves against the scrolling: at position (40, 100) it is (-40, -100), which brings
  // that point of the content to the client's top left corner.
  dc.SetViewportOrg(-position_.x, -position_.y);
}

bool ScrollView::createChild(Window& parent, int id, std::string name) {
  WindowDescription description;
  description.style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
  description.id = id;
  description.name = std::move(name);
  return create(description, &parent);
}

// Works out the area left beside the bars. With bars 16 thick, a 200 by 100 window and a 190 by
// 150 total need a vertical bar; that leaves 184 of width, so a horizontal one follows and the
// result is 184 by 84.
SIZE ScrollView::clientSize() const {
  SIZE client{rect().width, rect().height};
  const SIZE total = scroll_.totalSize();
  bool horizontal = total.cx > client.cx;
  bool vertical = total.cy > client.cy;
  if (horizontal) client.cy -= kScrollBarSize;
  if (vertical) client.cx -= kScrollBarSize;
  // One bar can make the other one needed.
  if (!horizontal && vertical && total.cx > client.cx) {
    horizontal = true;
    client.cy -= kScrollBarSize;
  }
  // If the step above added the horizontal bar, vertical is already true, so no bar is subtracted
  // twice.
  if (!vertical && horizontal && total.cy > client.cy) client.cx -= kScrollBarSize;
  return {std::max(0, client.cx), std::max(0, client.cy)};
}

const ScrollState& ScrollView::scrollState() const {
  scroll_.setClientSize(clientSize());
  return scroll_;
}

void ScrollView::SetScrollSizes(MapMode mode, SIZE total, SIZE page, SIZE line) {
  scroll_.SetScrollSizes(mode, total, page, line);
  // clientSize() reads the total size, so the new sizes must be stored first.
  scroll_.setClientSize(clientSize());
  scrolled();
}

void ScrollView::ScrollToPosition(POINT position) {
  scroll_.setClientSize(clientSize());
  scroll_.ScrollToPosition(position);
  scrolled();
}

void ScrollView::scrolled() {
  changed(Change::Scroll);
  invalidate();
}

void ScrollView::onPaint() {
  PaintDC dc(*this);
  scrollState().prepareDC(dc.dc());
  onDraw(dc.dc());
}

void ScrollView::onHScroll(int code, int position, Control*) {
  scroll_.setClientSize(clientSize());
  if (scroll_.scroll(ScrollState::Axis::Horizontal, code, position)) scrolled();
}

void ScrollView::onVScroll(int code, int position, Control*) {
  scroll_.setClientSize(clientSize());
  if (scroll_.scroll(ScrollState::Axis::Vertical, code, position)) scrolled();
}

}  // namespace w16

#pragma once
// The scrolling of a scroll view: total, page and line sizes (SetScrollSizes), the position,
// and what the scroll-bar codes do to it. Painting maps through the position (prepareDC), so
// the view draws in document coordinates.

#include "w16/ui/dc.h"

namespace w16 {

class ScrollState {
 public:
  enum class Axis { Horizontal, Vertical };

  // Page and line of 0 take the framework's defaults: a tenth of the total for the page, a
  // tenth of the page for the line.
  void SetScrollSizes(MapMode mode, SIZE total, SIZE page = {}, SIZE line = {});
  void setClientSize(SIZE client);

  MapMode mapMode() const { return mode_; }
  SIZE totalSize() const { return total_; }
  SIZE pageSize() const { return page_; }
  SIZE lineSize() const { return line_; }
  POINT GetScrollPosition() const { return position_; }
  // The highest position on each axis: total - client, at least 0.
  POINT maximumPosition() const;
  bool needsBar(Axis axis) const;

  void ScrollToPosition(POINT position);
  // SB_LINEUP ... SB_BOTTOM with the thumb position for SB_THUMBTRACK / SB_THUMBPOSITION.
  // True when the position moved.
  bool scroll(Axis axis, int code, int thumbPosition = 0);

  // OnPrepareDC: the view's mapping mode and the viewport origin moved by the position.
  void prepareDC(DC& dc) const;

 private:
  MapMode mode_ = MapMode::Text;
  SIZE total_{};
  SIZE page_{};
  SIZE line_{};
  SIZE client_{};
  POINT position_{};
};

}  // namespace w16

#include <string>

#include "w16/ui/window.h"

namespace w16 {

// A view that scrolls: the program draws the whole document in onDraw, the view shows the part
// at the scroll position and moves it with the scroll codes (from the view's scroll bars or a
// script's scroll action on the window).
class ScrollView : public Window {
 public:
  // The thickness of the view's scroll bars; the client area is the window less the bars shown.
  static constexpr int kScrollBarSize = 16;

  // Creates the view as a visible child of `parent` with both scroll bars (a frame's pane).
  bool createChild(Window& parent, int id, std::string name);

  void SetScrollSizes(MapMode mode, SIZE total, SIZE page = {}, SIZE line = {});
  void ScrollToPosition(POINT position);
  POINT GetScrollPosition() const { return scroll_.GetScrollPosition(); }
  const ScrollState& scrollState() const;
  // The window's size less the scroll bars the total size needs.
  SIZE clientSize() const;

  void onPaint() override;
  void onHScroll(int code, int position, Control* scrollBar) override;
  void onVScroll(int code, int position, Control* scrollBar) override;

 protected:
  virtual void onDraw(DC& dc) = 0;

 private:
  void scrolled();

  mutable ScrollState scroll_;
};

}  // namespace w16

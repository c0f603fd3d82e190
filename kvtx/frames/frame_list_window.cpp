/*
 * Shows the frames a FrameStream keeps as text lines in a scrolling child of a companion window.
 * The constructor registers a change observer with the stream; a change then reaches follow(),
 * which sizes the document, scrolls to the newest line and repaints. No lines are cached: onDraw
 * asks the stream for them again at every paint.
 */
#include "kvtx/frames/frame_list_window.h"

#include <algorithm>
#include <cstdio>

#include "kvtx/shell/frame_export.h"

namespace kvtx {

namespace {

using namespace frames_id;

constexpr std::string_view kCaption = "Ramki";
constexpr int kLineHeight = 16;
constexpr int kTop = 4;
constexpr int kDocumentWidth = 2400;

}  // namespace

std::vector<std::string> frameListLines(const FrameStream& stream) {
  std::vector<std::string> lines;
  if (stream.frames().empty()) return lines;
  // Times count from the oldest frame still kept, so the zero moves once the stream drops old
  // ones. Frames at 5000 and 6500 ms print as 0.0 and 1.5 s.
  const w16::Milliseconds first = stream.frames().front().frame.time;
  for (const HeardFrame& heard : stream.frames()) {
    char time[32];
    std::snprintf(time, sizeof time, "%7.1f s  ",
                  static_cast<double>(heard.frame.time - first) / 1000.0);
    lines.push_back(time + heard.text);
  }
  return lines;
}

void FrameListWindow::ListView::follow() {
  // Three frames give 4 + 3 * 16 + 4 = 56 pixels.
  const int height = kTop + static_cast<int>(stream_.frames().size()) * kLineHeight + kTop;
  SetScrollSizes(w16::MapMode::Text, {kDocumentWidth, height}, {}, {kLineHeight, kLineHeight});
  const int bottom = std::max(0, height - clientSize().cy);
  ScrollToPosition({GetScrollPosition().x, bottom});
  invalidate();
}

void FrameListWindow::ListView::onDraw(w16::DC& dc) {
  const w16::Font previous = dc.SelectFont(w16::Font{"Courier New", 12, w16::FW_NORMAL});
  int y = kTop;
  for (const std::string& line : frameListLines(stream_)) {
    dc.TextOut(4, y, line);
    y += kLineHeight;
  }
  dc.SelectFont(previous);
}

FrameListWindow::FrameListWindow(FrameStream& stream) : stream_(stream), list_(stream) {
  stream_.setChangeObserver([this] {
    // The stream can change before showAt() has created the list.
    if (list_.isCreated()) list_.follow();
  });
}

FrameListWindow::~FrameListWindow() {
  // The observer captures this window, and the stream outlives it.
  stream_.setChangeObserver({});
  destroy();
}

void FrameListWindow::showAt(w16::Point topLeft, w16::Window* owner) {
  // Taken before createCompanion(), which creates the window; a repeated showAt() must not create
  // a second list.
  const bool fresh = !isCreated();
  if (!createCompanion("ramki", kCaption, topLeft, {kWidth, kHeight}, "Eksport pcap...", owner) ||
      !fresh)
    return;
  if (!list_.createChild(*this, kList, std::to_string(kList))) return;
  onSize({kWidth, kHeight});
  list_.follow();
}

void FrameListWindow::layoutContent(w16::Rect area) {
  if (list_.isCreated()) list_.move(area);
}

void FrameListWindow::exportContent() { exportCapture(stream_.captured(), this); }

void FrameListWindow::clearContent() { stream_.clear(); }

}  // namespace kvtx

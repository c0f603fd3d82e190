#include "w16/ui/splitter.h"

#include <algorithm>

namespace w16 {

StaticSplitter::StaticSplitter(int rows) : rows_(static_cast<std::size_t>(std::max(1, rows))) {}

void StaticSplitter::SetRowInfo(int row, int ideal, int minimum) {
  if (row < 0 || row >= rows()) return;
  rows_[static_cast<std::size_t>(row)] = Row{std::max(0, ideal), std::max(0, minimum)};
}

int StaticSplitter::idealHeight(int row) const {
  return row < 0 || row >= rows() ? 0 : rows_[static_cast<std::size_t>(row)].ideal;
}

std::vector<RECT> StaticSplitter::layout(SIZE client) const {
  const std::size_t count = rows_.size();
  std::vector<int> heights(count, 0);
  std::vector<bool> barBelow(count, false);
  int remaining = std::max(0, client.cy);
  std::size_t lastOpen = count;
  for (std::size_t i = 0; i < count && remaining > 0; ++i) {
    const bool last = i + 1 == count;
    const int height = last ? remaining : std::min(rows_[i].ideal, remaining);
    if (height < rows_[i].minimum) {
      // Too low to show: the row is closed. Below the first row, what is left goes to the open
      // row above, whose bar stays at the bottom edge, so that it can be dragged up again.
      if (i == 0) continue;
      if (lastOpen < count) heights[lastOpen] += remaining;
      break;
    }
    heights[i] = height;
    remaining -= height;
    lastOpen = i;
    if (last) break;
    if (remaining > kBarHeight) {
      barBelow[i] = true;
      remaining -= kBarHeight;
    } else if (heights[i] + remaining > kBarHeight) {
      // No room for the next row: this row gives up the bar's height, and the bar lies at the
      // bottom edge.
      heights[i] += remaining - kBarHeight;
      barBelow[i] = true;
      remaining = 0;
    } else {
      heights[i] += remaining;
      remaining = 0;
    }
  }
  // A window too low for any row shows what it can of the first.
  if (lastOpen == count && count > 0) heights[0] = std::max(0, client.cy);
  std::vector<RECT> rects;
  int top = 0;
  for (std::size_t i = 0; i < count; ++i) {
    rects.push_back(RECT{0, top, client.cx, top + heights[i]});
    top += heights[i] + (barBelow[i] ? kBarHeight : 0);
  }
  return rects;
}

bool StaticSplitter::isRowOpen(int row, SIZE client) const {
  const auto rects = layout(client);
  return row >= 0 && row < static_cast<int>(rects.size()) &&
         !rects[static_cast<std::size_t>(row)].isEmpty();
}

std::vector<StaticSplitter::Bar> StaticSplitter::bars(SIZE client) const {
  const auto rects = layout(client);
  std::vector<Bar> result;
  for (std::size_t i = 0; i + 1 < rects.size(); ++i) {
    const RECT& row = rects[i];
    if (row.isEmpty() || row.bottom + kBarHeight > client.cy) continue;
    result.push_back(
        Bar{static_cast<int>(i), RECT{0, row.bottom, client.cx, row.bottom + kBarHeight}});
  }
  return result;
}

int StaticSplitter::barAt(int y, SIZE client) const {
  for (const Bar& bar : bars(client))
    if (y >= bar.rect.top && y < bar.rect.bottom) return bar.row;
  return -1;
}

void StaticSplitter::dragBar(int row, int y, SIZE client) {
  if (row < 0 || row + 1 >= rows()) return;
  const auto rects = layout(client);
  rows_[static_cast<std::size_t>(row)].ideal =
      std::max(0, y - rects[static_cast<std::size_t>(row)].top);
}

}  // namespace w16

#pragma once
// The static splitter: panes in rows (one column), each row with an ideal and a minimum
// height. Rows are laid out top to bottom; the last row takes what is left; a row that would be
// lower than its minimum is closed (height 0) and its space goes to the row above, so a first
// row as high as the whole window leaves the next row closed. The bar below an open row stays
// when the rows under it are closed, at the bottom edge, so the user can drag it up to open
// them.

#include <vector>

#include "w16/ui/dc_types.h"

namespace w16 {

class StaticSplitter {
 public:
  static constexpr int kBarHeight = 6;  // the splitter bar between two open rows
  static constexpr int kDefaultMinimum = 10;

  explicit StaticSplitter(int rows);

  int rows() const { return static_cast<int>(rows_.size()); }
  // SetRowInfo: ideal and minimum height of a row (pixels).
  void SetRowInfo(int row, int ideal, int minimum);
  int idealHeight(int row) const;

  // The rows' rectangles inside a client area of this size; a closed row has an empty one.
  std::vector<RECT> layout(SIZE client) const;
  bool isRowOpen(int row, SIZE client) const;
  // The bars between open rows in a client area of this size: each with the row above it.
  struct Bar {
    int row = 0;
    RECT rect;
  };
  std::vector<Bar> bars(SIZE client) const;
  // The row above the bar at `y`, or -1 when no bar is there.
  int barAt(int y, SIZE client) const;
  // Moves the bar under `row` to `y` (the user dragging it): the row's ideal becomes y - top.
  void dragBar(int row, int y, SIZE client);

 private:
  struct Row {
    int ideal = 0;
    int minimum = kDefaultMinimum;
  };
  std::vector<Row> rows_;
};

}  // namespace w16

/*
 * Keeps the chart's data and calls invalidate() after each change that is made.
 */
#include "w16/ui/chart.h"

namespace w16 {

void Chart::setTitle(std::string title) {
  title_ = std::move(title);
  invalidate();
}

void Chart::setAxes(ChartAxis x, ChartAxis y) {
  xAxis_ = std::move(x);
  yAxis_ = std::move(y);
  invalidate();
}

// Series are added at the end and not removed, so an index returned here stays valid.
int Chart::addSeries(std::string name) {
  series_.push_back({std::move(name), {}});
  invalidate();
  return static_cast<int>(series_.size()) - 1;
}

// An unknown index returns before invalidate(), so it causes no repaint either.
void Chart::setPoints(int index, std::vector<ChartPoint> points) {
  if (index < 0 || static_cast<std::size_t>(index) >= series_.size()) return;
  series_[static_cast<std::size_t>(index)].points = std::move(points);
  invalidate();
}

void Chart::setSeriesName(int index, std::string name) {
  if (index < 0 || static_cast<std::size_t>(index) >= series_.size()) return;
  series_[static_cast<std::size_t>(index)].name = std::move(name);
  invalidate();
}

}  // namespace w16

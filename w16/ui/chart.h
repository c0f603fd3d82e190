#pragma once
// A chart: a child window that plots series of points over a common x axis, for a program that
// shows values over time. The model keeps the points, the axis titles and the ranges; the Qt
// view draws them with Qt Charts, a headless run only keeps them. Every change of the points is
// a repaint of the window (Change::Paint), which writes nothing to the transcript: a plot that
// grows every second would drown everything else.

#include <optional>
#include <string>
#include <vector>

#include "w16/ui/window.h"

namespace w16 {

struct ChartPoint {
  double x = 0;
  double y = 0;
};

struct ChartSeries {
  std::string name;
  std::vector<ChartPoint> points;  // in the order of x
};

struct ChartAxis {
  std::string title;
  double minimum = 0;
  double maximum = 1;
  std::string labelFormat = "%.1f";  // printf-style, for the axis labels
  int ticks = 0;                     // labelled ticks from minimum to maximum; 0: the view's own
};

class Chart final : public Window {
 public:
  Chart() = default;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const ChartAxis& xAxis() const { return xAxis_; }
  const ChartAxis& yAxis() const { return yAxis_; }
  void setAxes(ChartAxis x, ChartAxis y);

  // Adds a series; returns its index.
  int addSeries(std::string name);
  const std::vector<ChartSeries>& series() const { return series_; }
  // The points of series `index` (nothing happens for an index that does not exist).
  void setPoints(int index, std::vector<ChartPoint> points);
  void setSeriesName(int index, std::string name);

 private:
  std::string title_;
  ChartAxis xAxis_;
  ChartAxis yAxis_;
  std::vector<ChartSeries> series_;
};

}  // namespace w16

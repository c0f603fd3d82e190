#pragma once
// The Qt Charts view of a chart of the model: one line series per series of the model, a value
// axis below and one at the left, drawn again from the model whenever it repaints.

#include <QtCharts/QChartView>

namespace w16 {
class Chart;
}

namespace w16::qt {

class ChartWidget final : public QChartView {
 public:
  ChartWidget(Chart& chart, QWidget* parent);

  // Takes the model's title, axes and points.
  void sync();

 private:
  Chart& chart_;
};

}  // namespace w16::qt

#include "w16/ui/qt/chart_widget.h"

#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "w16/ui/chart.h"
#include "w16/ui/qt/qt_text.h"

namespace w16::qt {

namespace {

// The colours of the series in their order: blue, red, green, as a chart recorder's pens.
const QColor kSeriesColors[] = {QColor(0, 0, 200), QColor(200, 0, 0), QColor(0, 140, 0)};

QValueAxis* valueAxis(QChart& chart, Qt::Alignment alignment) {
  const auto axes = chart.axes(alignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
  return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

void setAxis(QValueAxis& axis, const ChartAxis& model) {
  axis.setTitleText(qtText(model.title));
  axis.setLabelFormat(qtText(model.labelFormat));
  axis.setRange(model.minimum, model.maximum);
  if (model.ticks >= 2) axis.setTickCount(model.ticks);
}

}  // namespace

// The view is given its chart at once: a chart set later releases the view's default one,
// which nothing deletes.
ChartWidget::ChartWidget(Chart& chart, QWidget* parent)
    : QChartView(new QChart(), parent), chart_(chart) {
  QChart* plot = this->chart();
  plot->legend()->setVisible(true);
  plot->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  plot->legend()->setAlignment(Qt::AlignTop);
  plot->setMargins(QMargins(4, 4, 4, 4));
  plot->setBackgroundRoundness(0);
  plot->addAxis(new QValueAxis(plot), Qt::AlignBottom);
  plot->addAxis(new QValueAxis(plot), Qt::AlignLeft);
  setRenderHint(QPainter::Antialiasing, false);
  sync();
}

void ChartWidget::sync() {
  QChart* plot = chart();
  plot->setTitle(qtText(chart_.title()));
  QValueAxis* x = valueAxis(*plot, Qt::AlignBottom);
  QValueAxis* y = valueAxis(*plot, Qt::AlignLeft);
  setAxis(*x, chart_.xAxis());
  setAxis(*y, chart_.yAxis());
  const auto& model = chart_.series();
  auto lines = plot->series();
  while (lines.size() > static_cast<qsizetype>(model.size())) {
    plot->removeSeries(lines.back());
    delete lines.back();
    lines.pop_back();
  }
  for (std::size_t i = 0; i < model.size(); ++i) {
    QLineSeries* line = nullptr;
    if (static_cast<qsizetype>(i) < lines.size()) {
      line = static_cast<QLineSeries*>(lines[static_cast<qsizetype>(i)]);
    } else {
      line = new QLineSeries(plot);
      QPen pen(kSeriesColors[i % std::size(kSeriesColors)]);
      pen.setWidth(2);
      line->setPen(pen);
      plot->addSeries(line);
      line->attachAxis(x);
      line->attachAxis(y);
    }
    line->setName(qtText(model[i].name));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(model[i].points.size()));
    for (const ChartPoint& point : model[i].points) points.append(QPointF(point.x, point.y));
    line->replace(points);
  }
}

}  // namespace w16::qt

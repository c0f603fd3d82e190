#include "kvtx/trend/trend_window.h"

#include "kvtx/shell/save_file_as.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "w16/ui/constants.h"

namespace kvtx {

namespace {

using namespace trend_id;

constexpr std::string_view kCaption = "Trend";
constexpr double kMinute = 60000.0;

// The value of a sample a plot shows.
using Field = std::optional<double> TrendSample::*;

std::vector<w16::ChartPoint> pointsOf(const std::deque<TrendSample>& samples, Field field,
                                      w16::Milliseconds start) {
  std::vector<w16::ChartPoint> points;
  for (const TrendSample& sample : samples)
    if (const auto& value = sample.*field)
      points.push_back({static_cast<double>(sample.time - start) / kMinute, *value});
  return points;
}

// A value axis around the points, a little wider than they are; 0 ... 1 without any.
w16::ChartAxis valueAxis(const std::vector<w16::ChartPoint>& points, std::string title,
                         std::string format) {
  // Five labels a whole number apart at least: the range is a multiple of four units.
  w16::ChartAxis axis{std::move(title), 0, 1, std::move(format), 5};
  if (points.empty()) return axis;
  const auto [low, high] = std::minmax_element(
      points.begin(), points.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
  const double margin = std::max((high->y - low->y) * 0.1, 0.5);
  axis.minimum = std::floor(low->y - margin);
  axis.maximum = axis.minimum + 4 * std::ceil((high->y + margin - axis.minimum) / 4);
  return axis;
}

// Minutes from the first sample, in steps of 1, 2, 5 or 10 minutes: at most seven labels, and
// at least the first minute.
w16::ChartAxis timeAxis(double span) {
  double step = 10;
  for (const double candidate : {1.0, 2.0, 5.0})
    if (std::max(span, 1.0) <= 6 * candidate) {
      step = candidate;
      break;
    }
  const double maximum = std::max(1.0, std::ceil(span / step)) * step;
  return {"czas [min]", 0, maximum, "%.0f", static_cast<int>(maximum / step) + 1};
}

std::string withUnit(std::string_view name, const std::string& unit) {
  return unit.empty() ? std::string(name) : std::string(name) + " [" + unit + "]";
}

}  // namespace

TrendWindow::TrendWindow(TrendRecorder& recorder) : recorder_(recorder) {
  recorder_.setChangeObserver([this] { refresh(); });
}

TrendWindow::~TrendWindow() {
  recorder_.setChangeObserver({});
  destroy();
}

const w16::Chart& TrendWindow::plot(int id) const {
  return id == kPrimaryPlot ? primary_ : id == kOutputPlot ? output_ : temperature_;
}

void TrendWindow::showAt(w16::Point topLeft, w16::Window* owner) {
  const bool fresh = !isCreated();
  if (!createCompanion("trend", kCaption, topLeft, {kWidth, kHeight}, "Eksport CSV...", owner) ||
      !fresh)
    return;
  for (auto [chart, id, title] :
       {std::tuple{&primary_, kPrimaryPlot, "PV"}, std::tuple{&output_, kOutputPlot, "Wyjście"},
        std::tuple{&temperature_, kTemperaturePlot, "Temp. otocz."}}) {
    w16::WindowDescription plot;
    plot.style = w16::WS_CHILD | w16::WS_VISIBLE;
    plot.id = id;
    if (!chart->create(plot, this)) return;
    if (chart->series().empty()) chart->addSeries(title);
  }
  onSize({kWidth, kHeight});
  refresh();
}

void TrendWindow::layoutContent(w16::Rect area) {
  const int plotHeight = area.height / 3;
  int top = area.y;
  for (w16::Chart* chart : {&primary_, &output_, &temperature_}) {
    if (chart->isCreated()) chart->move({area.x, top, area.width, plotHeight});
    top += plotHeight;
  }
}

void TrendWindow::refresh() {
  if (!isCreated()) return;
  const auto& samples = recorder_.samples();
  const w16::Milliseconds start = samples.empty() ? 0 : samples.front().time;
  // The time axis shows the hour kept, and at least a minute while less has been read.
  const double span =
      samples.empty() ? 0.0 : static_cast<double>(samples.back().time - start) / kMinute;
  const w16::ChartAxis time = timeAxis(span);
  const struct {
    w16::Chart& chart;
    Field field;
    std::string name;
    const char* format;
  } plots[] = {
      {primary_, &TrendSample::primaryValue, withUnit("PV", recorder_.primaryUnit()), "%.1f"},
      {output_, &TrendSample::output, withUnit("Wyjście", recorder_.outputUnit()), "%.2f"},
      {temperature_, &TrendSample::temperature, withUnit("Temp. otocz.", "°C"), "%.1f"},
  };
  for (const auto& plot : plots) {
    auto points = pointsOf(samples, plot.field, start);
    // The legend names the plot; the value axis needs no title of its own.
    plot.chart.setAxes(time, valueAxis(points, "", plot.format));
    plot.chart.setSeriesName(0, plot.name);
    plot.chart.setPoints(0, std::move(points));
  }
}

void TrendWindow::exportContent() {
  saveFileAs({"Pliki CSV (*.csv)|*.csv||", ".csv", "TREND.CSV", this},
             [this] { return recorder_.csv(localTimeOfClockStart()); });
}

void TrendWindow::clearContent() { recorder_.clear(); }

}  // namespace kvtx

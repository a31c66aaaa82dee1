#pragma once
// Small self-contained SVG charts for the balance report: axes with ticks, lines, bands between
// two lines, points and bars. Every data point drawn carries class "pt", and the chart's root
// says how many it drew in data-points, so a browser test can count them.
#include <string>
#include <vector>

namespace autoplay {

struct XY {
  double x = 0.0;
  double y = 0.0;
};

class SvgPlot {
 public:
  SvgPlot(std::string title, std::string xLabel, std::string yLabel);

  // Shown as a polyline with a point at each value.
  void AddLine(const std::vector<XY>& points, const std::string& color, const std::string& name);
  // A shaded area between `low` and `high` (same x values), drawn beneath the lines.
  void AddBand(const std::vector<XY>& low, const std::vector<XY>& high, const std::string& color);
  // Unconnected points.
  void AddScatter(const std::vector<XY>& points, const std::string& color, const std::string& name);

  std::string Render() const;

 private:
  struct Series {
    std::vector<XY> points;
    std::vector<XY> high;  // bands only
    std::string color, name;
    enum class Kind { Line, Band, Scatter } kind;
  };
  std::string _title, _xLabel, _yLabel;
  std::vector<Series> _series;
};

// A horizontal bar chart: one bar (a data point) per label.
std::string SvgBars(const std::string& title, const std::vector<std::pair<std::string, double>>& bars,
                    const std::string& color, const std::string& valueLabel);

std::string HtmlEscape(const std::string& text);

}  // namespace autoplay

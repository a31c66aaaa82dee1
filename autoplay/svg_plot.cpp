/*
 * Builds charts as SVG text held in strings. SvgPlot collects series through its Add methods and
 * does no geometry until Render, which finds the range of all the data, fits a Frame to it, and
 * then writes grid, axis, labels and series through that one mapping. Render is const and works
 * everything out afresh, so it can be called again after more series are added. SvgBars is a
 * separate one-call chart that scales its own bars and shares only the canvas width, top margin
 * and text helpers.
 */
#include "autoplay/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace autoplay {

namespace {

constexpr double kWidth = 600, kHeight = 340;
// Margins round the plot area, which spans x 64 to 450 and y 36 to 288. The wide right margin
// holds the legend.
constexpr double kLeft = 64, kRight = 150, kTop = 36, kBottom = 52;
constexpr int kLegendRows = 8;

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Round tick steps (1, 2, 5 × 10^n) giving about five ticks over [lo, hi].
double TickStep(double lo, double hi) {
  // The floor keeps log10 away from zero when lo equals hi.
  const double span = std::max(hi - lo, 1e-9);
  const double raw = span / 5.0;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  // Takes the first round step not below raw, so the span holds at most about five steps. For 0 to
  // 37, raw is 7.4 and magnitude 1, so 1, 2 and 5 are too small and the step is 10.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * magnitude) return m * magnitude;
  // Reached only if rounding in log10 or pow leaves raw just above ten magnitudes.
  return 10.0 * magnitude;
}

std::string TickText(double v) {
  char buf[32];
  // The tolerance absorbs error from repeatedly adding a step, so a tick a hair off 3 still prints
  // as 3.
  if (std::fabs(v - std::round(v)) < 1e-9) std::snprintf(buf, sizeof buf, "%.0f", v);
  else std::snprintf(buf, sizeof buf, "%.2g", v);
  return buf;
}

// Maps data to pixels. SVG y grows downward, so Y subtracts from the bottom edge: y0 lands on 288
// and y1 on 36. Both ranges must be non-empty or the divisions fail; Render widens them first.
struct Frame {
  double x0, x1, y0, y1;
  double X(double x) const { return kLeft + (x - x0) / (x1 - x0) * (kWidth - kLeft - kRight); }
  double Y(double y) const { return kHeight - kBottom - (y - y0) / (y1 - y0) * (kHeight - kTop - kBottom); }
};

// Leaves the svg element open; the caller appends the closing tag.
std::string Open(const std::string& title, int points) {
  return "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" +
         Num(kHeight) + "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) + "\" data-points=\"" +
         std::to_string(points) + "\" data-title=\"" + HtmlEscape(title) + "\">\n<text x=\"" + Num(kWidth / 2) +
         "\" y=\"22\" text-anchor=\"middle\" class=\"title\">" + HtmlEscape(title) + "</text>\n";
}

}  // namespace

// Works one character at a time, so the ampersands it writes are not escaped again. Quotes are
// covered because titles also go inside double-quoted attributes.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

SvgPlot::SvgPlot(std::string title, std::string xLabel, std::string yLabel)
    : _title(std::move(title)), _xLabel(std::move(xLabel)), _yLabel(std::move(yLabel)) {}

void SvgPlot::AddLine(const std::vector<XY>& points, const std::string& color, const std::string& name) {
  _series.push_back({points, {}, color, name, Series::Kind::Line});
}

// The low edge goes into the series' points and the high edge into its high list.
void SvgPlot::AddBand(const std::vector<XY>& low, const std::vector<XY>& high, const std::string& color) {
  _series.push_back({low, high, color, "", Series::Kind::Band});
}

void SvgPlot::AddScatter(const std::vector<XY>& points, const std::string& color, const std::string& name) {
  _series.push_back({points, {}, color, name, Series::Kind::Scatter});
}

std::string SvgPlot::Render() const {
  Frame f{0, 1, 0, 1};
  bool any = false;
  int points = 0;
  for (const Series& s : _series) {
    // Both lists count towards the range, so a band's upper edge fits too; high is empty for the
    // other kinds.
    for (const auto* list : {&s.points, &s.high})
      for (const XY& p : *list) {
        // The first point replaces the default 0 to 1 range, which remains only when there is no
        // data.
        if (!any) f = {p.x, p.x, p.y, p.y};
        any = true;
        f.x0 = std::min(f.x0, p.x), f.x1 = std::max(f.x1, p.x);
        f.y0 = std::min(f.y0, p.y), f.y1 = std::max(f.y1, p.y);
      }
    // Bands draw no circles, so they stay out of the count.
    if (s.kind != Series::Kind::Band) points += static_cast<int>(s.points.size());
  }
  // Keeps zero in view, so positive data is seen against a zero baseline.
  f.y0 = std::min(f.y0, 0.0);
  // A single x value, or a flat y range at zero, would otherwise divide by zero in Frame.
  if (f.x1 <= f.x0) f.x1 = f.x0 + 1;
  if (f.y1 <= f.y0) f.y1 = f.y0 + 1;
  const double xStep = TickStep(f.x0, f.x1), yStep = TickStep(f.y0, f.y1);
  // Raises the top to a multiple of the step: data up to 37 with step 10 gives 40.
  f.y1 = std::ceil(f.y1 / yStep) * yStep;

  std::string svg = Open(_title, points);
  // The small slack keeps the last tick when summed steps overshoot slightly.
  for (double y = f.y0; y <= f.y1 + 1e-9; y += yStep)
    svg += "<line class=\"grid\" x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kWidth - kRight) + "\" y1=\"" + Num(f.Y(y)) +
           "\" y2=\"" + Num(f.Y(y)) + "\"/><text x=\"" + Num(kLeft - 6) + "\" y=\"" + Num(f.Y(y) + 4) +
           "\" text-anchor=\"end\">" + TickText(y) + "</text>\n";
  // Starts at the first multiple of the step inside the range: for 3 to 17 the step is 5 and the
  // ticks are 5, 10 and 15.
  for (double x = std::ceil(f.x0 / xStep) * xStep; x <= f.x1 + 1e-9; x += xStep)
    svg += "<text x=\"" + Num(f.X(x)) + "\" y=\"" + Num(kHeight - kBottom + 18) + "\" text-anchor=\"middle\">" +
           TickText(x) + "</text>\n";
  svg += "<line class=\"axis\" x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kWidth - kRight) + "\" y1=\"" +
         Num(kHeight - kBottom) + "\" y2=\"" + Num(kHeight - kBottom) + "\"/>\n";
  svg += "<text x=\"" + Num((kLeft + kWidth - kRight) / 2) + "\" y=\"" + Num(kHeight - 10) +
         "\" text-anchor=\"middle\">" + HtmlEscape(_xLabel) + "</text>\n";
  svg += "<text transform=\"translate(16 " + Num((kTop + kHeight - kBottom) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + HtmlEscape(_yLabel) + "</text>\n";

  int legend = 0;
  // Series are painted in the order added, so a band lies beneath only what was added after it.
  for (const Series& s : _series) {
    if (s.kind == Series::Kind::Band) {
      std::string path;
      auto to = [&](const XY& p) {
        path += path.empty() ? 'M' : 'L';
        path += Num(f.X(p.x));
        path += ' ';
        path += Num(f.Y(p.y));
      };
      for (const XY& p : s.points) to(p);
      // Walking the high edge backwards makes one closed outline that returns to the start of the
      // low edge.
      for (auto it = s.high.rbegin(); it != s.high.rend(); ++it) to(*it);
      if (!path.empty()) svg += "<path d=\"" + path + "Z\" fill=\"" + s.color + "\" fill-opacity=\"0.2\"/>\n";
      continue;
    }
    // One point makes no line; its circle below still shows it.
    if (s.kind == Series::Kind::Line && s.points.size() > 1) {
      std::string line;
      for (const XY& p : s.points) line += Num(f.X(p.x)) + "," + Num(f.Y(p.y)) + " ";
      svg += "<polyline fill=\"none\" stroke=\"" + s.color + "\" stroke-width=\"2\" points=\"" + line + "\"/>\n";
    }
    const double radius = s.kind == Series::Kind::Line ? 2.5 : 2.0;
    for (const XY& p : s.points)
      svg += "<circle class=\"pt\" cx=\"" + Num(f.X(p.x)) + "\" cy=\"" + Num(f.Y(p.y)) + "\" r=\"" + Num(radius) +
             "\" fill=\"" + s.color + "\"><title>" + HtmlEscape(s.name) + ": " + TickText(p.x) + ", " +
             TickText(p.y) + "</title></circle>\n";
    // Only the first eight named series get a legend row; later ones are still drawn.
    if (!s.name.empty() && legend < kLegendRows) {
      const double y = kTop + 12 + 18 * legend++;
      svg += "<rect x=\"" + Num(kWidth - kRight + 12) + "\" y=\"" + Num(y - 9) + "\" width=\"12\" height=\"12\" fill=\"" +
             s.color + "\"/><text x=\"" + Num(kWidth - kRight + 30) + "\" y=\"" + Num(y + 1) + "\">" +
             HtmlEscape(s.name) + "</text>\n";
    }
  }
  return svg + "</svg>\n";
}

std::string SvgBars(const std::string& title, const std::vector<std::pair<std::string, double>>& bars,
                    const std::string& color, const std::string& valueLabel) {
  const double rowHeight = 20, left = 190, right = 60;
  // Room for at least one row, so an empty chart is 86 high and three bars make 126.
  const double height = kTop + rowHeight * static_cast<double>(std::max<std::size_t>(bars.size(), 1)) + 30;
  double most = 0;
  for (const auto& [label, value] : bars) most = std::max(most, value);
  // Avoids dividing by zero when there are no bars or all are zero.
  if (most <= 0) most = 1;
  std::string svg = "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) +
                    "\" height=\"" + Num(height) + "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(height) +
                    "\" data-points=\"" + std::to_string(bars.size()) + "\" data-title=\"" + HtmlEscape(title) +
                    "\">\n<text x=\"" + Num(kWidth / 2) + "\" y=\"22\" text-anchor=\"middle\" class=\"title\">" +
                    HtmlEscape(title) + "</text>\n";
  double y = kTop;
  for (const auto& [label, value] : bars) {
    // The largest value fills 350 pixels, leaving the right margin for its number; 5 against a
    // largest of 20 gives 87.5.
    const double w = value / most * (kWidth - left - right);
    svg += "<text x=\"" + Num(left - 6) + "\" y=\"" + Num(y + 14) + "\" text-anchor=\"end\">" + HtmlEscape(label) +
           "</text><rect class=\"pt\" x=\"" + Num(left) + "\" y=\"" + Num(y + 3) + "\" width=\"" + Num(w) +
           "\" height=\"" + Num(rowHeight - 6) + "\" fill=\"" + color + "\"><title>" + HtmlEscape(label) + ": " +
           TickText(value) + " " + HtmlEscape(valueLabel) + "</title></rect><text x=\"" + Num(left + w + 4) +
           "\" y=\"" + Num(y + 14) + "\">" + TickText(value) + "</text>\n";
    y += rowHeight;
  }
  return svg + "</svg>\n";
}

}  // namespace autoplay

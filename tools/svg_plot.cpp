/*
 * Draws integer series as bar charts in one SVG document. barChartsSvg() sizes the picture with
 * plotSize(), places the panels in one or two columns and moves each with a translate, so that a
 * panel draws in coordinates of its own. A Panel settles its axis and label layout when it is
 * constructed, and its drawing methods then only read them. Each series needs at least one value,
 * since the axis is built from its minimum and maximum.
 */
#include "svg_plot.h"

#include "svg_text.h"

#include <algorithm>
#include <cmath>

namespace graphics_parcel {

namespace {

constexpr int kPanelWidth = 480;
constexpr int kPanelHeight = 240;
constexpr int kTitleHeight = 36;
// The plot area inside a panel; the margins hold the label, the tick labels
// and the minimum and maximum.
constexpr double kLeft = 76, kRight = kPanelWidth - 16, kTop = 40, kBottom = kPanelHeight - 30;
// The minimum and maximum labels share a line above the plot when both fit
// on it, else the maximum takes a second line and the plot starts lower.
constexpr double kLabelLine = 32, kLabelLineHeight = 14;
constexpr double kLabelFontSize = 11;
// Wide enough for every digit and letter of a sans-serif font at that size.
constexpr double kLabelCharWidth = 0.62 * kLabelFontSize;

constexpr const char* kBarColour = "#4a78a8";
constexpr const char* kMaxColour = "#c0392b";
constexpr const char* kMinColour = "#1f8a4c";

// The chart of one series. It keeps a reference, so the series must outlive it. The constructor
// sets low_, high_, step_ and top_ in that dependence: y() needs both axis ends and top_, and
// nothing may be drawn before they are final.
class Panel {
  public:
    explicit Panel(const PlotSeries& series) : series_(series) {
        const auto& values = series.values;
        // Of equal values this gives the first smallest and the last largest: 5, 5, 5 has its
        // minimum at [0] and its maximum at [2].
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        minAt_ = static_cast<size_t>(low - values.begin());
        maxAt_ = static_cast<size_t>(high - values.begin());
        // Bars grow from zero when zero is near the data; values far from
        // zero, compared with their spread, get an axis that fits them, and
        // bars that grow from its end.
        double bottom = static_cast<double>(*low);
        double top = static_cast<double>(*high);
        const double spread = top - bottom;
        // Values 100 to 150 have a spread of 50, and 100 is within twice that, so the axis starts
        // at zero. Values 1000 to 1010 have a spread of 10 and keep an axis near 1000. The next
        // line does the same for values below zero.
        if (bottom > 0 && bottom <= 2 * spread) bottom = 0;
        if (top < 0 && -top <= 2 * spread) top = 0;
        if (bottom <= 0 && top >= 0) {
            bottom = std::min(0.0, bottom);
            top = std::max(0.0, top);
        }
        // Equal ends would leave y() dividing by zero. A lone 5 gets the range 0 to 5, a lone -5
        // gets -5 to 0, and a lone 0 gets 0 to 1.
        if (top == bottom) {
            // One value: a unit around it, or from zero to it.
            top = std::max(top, 0.0) + (top == 0 ? 1 : 0);
            bottom = std::min(bottom, 0.0);
        }
        // About four steps, never finer than 1 because the values are integers. The ends are then
        // rounded outward to multiples of the step, so every value lies on the axis: 0 to 23 asks
        // for 5.75, gets a step of 10, and the axis runs from 0 to 30.
        step_ = niceStep(std::max(1.0, (top - bottom) / 4));
        low_ = std::floor(bottom / step_) * step_;
        high_ = std::ceil(top / step_) * step_;
        if (high_ == low_) high_ = low_ + step_;
        // The plot is 388 wide and a character counts as 6.82, with 12 kept between the labels: 55
        // characters in all still fit on one line, 56 do not.
        stacked_ = (label("min", minAt_).size() + label("max", maxAt_).size()) * kLabelCharWidth + 12 > kRight - kLeft;
        top_ = kTop + (stacked_ ? kLabelLineHeight : 0);
    }

    std::string draw() const {
        // SVG paints later elements over earlier ones, so the bars cover the grid and the markers
        // of the extremes stay visible on top of the bars.
        std::string out = textAt(kLeft, 16, "start", " font-size=\"13\" font-weight=\"bold\"",
                                 series_.label + " (" + std::to_string(series_.values.size()) + " values)");
        out += yAxis() + xAxis() + bars() + extremes();
        return out;
    }

  private:
    // SVG's y grows downwards, so low_ maps to kBottom and high_ to top_.
    double y(double value) const { return kBottom - (value - low_) / (high_ - low_) * (kBottom - top_); }
    // Where bars start: zero, or the end of the axis nearer to it.
    double base() const { return std::min(std::max(0.0, low_), high_); }
    std::string label(const char* name, size_t index) const {
        return std::string(name) + " " + std::to_string(series_.values[index]) + " at [" + std::to_string(index) + "]";
    }
    double barWidth() const { return (kRight - kLeft) / static_cast<double>(series_.values.size()); }
    // The half puts the centre in the middle of the bar's share: with 20 values a share is 19.4
    // wide, and bar 0 is centred at 85.7.
    double barCentre(size_t index) const { return kLeft + (static_cast<double>(index) + 0.5) * barWidth(); }

    std::string yAxis() const {
        std::string out = line(kLeft, top_, kLeft, kBottom, " stroke=\"#333\"");
        // Rounded, not truncated: a quotient that falls just short of a whole number would
        // otherwise lose the top tick.
        const auto ticks = static_cast<int>(std::lround((high_ - low_) / step_));
        for (int k = 0; k <= ticks; ++k) {
            const double tick = low_ + k * step_;
            out += line(kLeft - 4, y(tick), kRight, y(tick), tick == 0 ? " stroke=\"#333\"" : " stroke=\"#ddd\"");
            out += textAt(kLeft - 7, y(tick) + 4, "end", " font-size=\"10\"", tickLabel(tick));
        }
        return out;
    }

    std::string xAxis() const {
        const size_t count = series_.values.size();
        // About six labels: 1024 values ask for 170.67 and get a label every 200. The lower limit
        // of 1 matters, since with three values the step would be 0.5, become 0 as an integer, and
        // the loop would never end.
        const size_t step = static_cast<size_t>(niceStep(std::max(1.0, static_cast<double>(count) / 6)));
        std::string out;
        for (size_t index = 0; index < count; index += step) {
            out += line(barCentre(index), kBottom, barCentre(index), kBottom + 4, " stroke=\"#333\"");
            out += textAt(barCentre(index), kBottom + 16, "middle", " font-size=\"10\"", std::to_string(index));
        }
        return out;
    }

    // One path for all bars keeps a 1024-bin histogram small.
    std::string bars() const {
        const double width = barWidth();
        // Bars narrower than 4 get no gap. At 1024 values a bar is about 0.38 wide, and taking 1
        // from it would make its width negative.
        const double gap = width >= 4 ? 1 : 0;
        std::string path;
        for (size_t i = 0; i < series_.values.size(); ++i) {
            const double x = kLeft + static_cast<double>(i) * width;
            // The smaller y is the upper edge and the height is a distance, so values below the
            // base give bars that hang down from it.
            const double from = y(base()), to = y(static_cast<double>(series_.values[i]));
            path += "M" + number(x) + " " + number(std::min(from, to)) + "h" + number(width - gap) + "v" +
                    number(std::fabs(to - from)) + "h" + number(gap - width) + "z";
        }
        return "<path fill=\"" + std::string(kBarColour) + "\" d=\"" + path + "\"/>\n";
    }

    // A dashed line and a dot mark the value where it lies, while its label goes to the fixed
    // place the caller gives, above the plot.
    std::string extreme(const char* name, size_t index, const char* colour, double labelX, double labelY,
                        const char* anchor) const {
        const double value = static_cast<double>(series_.values[index]);
        const std::string stroke = " stroke=\"" + std::string(colour) + "\"";
        std::string out = line(kLeft, y(value), kRight, y(value), stroke + " stroke-dasharray=\"4 3\"");
        out += "<circle cx=\"" + number(barCentre(index)) + "\" cy=\"" + number(y(value)) + "\" r=\"3.5\" fill=\"" +
               colour + "\"/>\n";
        out += textAt(labelX, labelY, anchor, " font-size=\"" + number(kLabelFontSize) + "\" fill=\"" + colour + "\"",
                      label(name, index));
        return out;
    }

    // The minimum's label starts at the left edge and the maximum's ends at the right. When
    // stacked, the maximum moves from y 32 to 46, and top_ is 54 to leave room for it.
    std::string extremes() const {
        return extreme("min", minAt_, kMinColour, kLeft, kLabelLine, "start") +
               extreme("max", maxAt_, kMaxColour, kRight, kLabelLine + (stacked_ ? kLabelLineHeight : 0), "end");
    }

    const PlotSeries& series_;
    size_t minAt_ = 0;
    size_t maxAt_ = 0;
    double step_ = 1;
    double low_ = 0;
    double high_ = 1;
    bool stacked_ = false;
    double top_ = kTop;
};

// Never zero, even for no panels, so it can be divided by.
size_t columns(size_t panels) { return panels == 1 ? 1 : 2; }

}  // namespace

PlotSize plotSize(size_t panels) {
    // Rows are rounded up: 3 panels need 2 rows and make a picture of 960 by 516.
    const size_t rows = (panels + columns(panels) - 1) / columns(panels);
    return {static_cast<int>(columns(panels)) * kPanelWidth, kTitleHeight + static_cast<int>(rows) * kPanelHeight};
}

std::string barChartsSvg(const std::string& title, const std::vector<PlotSeries>& series) {
    const PlotSize size = plotSize(series.size());
    std::string out = svgStart(size.width, size.height);
    out += textAt(12, 24, "start", " font-size=\"16\" font-weight=\"bold\"", title);
    for (size_t i = 0; i < series.size(); ++i) {
        // Panels fill each row from left to right: the third of three goes to column 0, row 1, at
        // (0, 276).
        const size_t column = i % columns(series.size()), row = i / columns(series.size());
        out += "<g transform=\"translate(" + std::to_string(column * kPanelWidth) + "," +
               std::to_string(kTitleHeight + row * kPanelHeight) + ")\">\n";
        out += Panel(series[i]).draw();
        out += "</g>\n";
    }
    return out + "</svg>\n";
}

}  // namespace graphics_parcel

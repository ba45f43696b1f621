#include "tools/render/series_svg.h"

#include "tools/render/svg_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace graphics_parcel {

namespace {

constexpr double kLeft = 90;  // of a line chart; a heatmap's fits its row labels
constexpr double kTop = 64;  // the plot area's least top, below a title and two lines
constexpr double kHeaderLine = 16;
constexpr const char* kFailureColour = "#c00000";
constexpr double kMargin = 60;  // below the plot area, for the x axis and its title
constexpr const char* kAxisColour = "#333";
constexpr const char* kGridColour = "#ddd";

// How many of `count` items one mark stands for so that at most `limit` marks remain.
size_t perMark(size_t count, size_t limit) { return (count + limit - 1) / limit; }

std::string plural(size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// A tick's text with as many decimals as its step needs.
std::string axisLabel(double value, double step) {
    if (step >= 1) return tickLabel(value);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(std::ceil(-std::log10(step))), value);
    return text;
}

// The failed records the picture marks.
std::vector<RecordSeries::Failed> marked(const RecordSeries& series) {
    const auto end = series.failed.begin() + static_cast<std::ptrdiff_t>(std::min(series.failed.size(), kMaxFailureMarks));
    return {series.failed.begin(), end};
}

// A range that ticks at nice steps cover.
struct Scale {
    double low, high, step;

    Scale(double from, double to, double marks) {
        if (to <= from) to = from + 1;
        step = niceStep((to - from) / marks);
        low = std::floor(from / step) * step;
        high = std::ceil(to / step) * step;
        if (high <= low) high = low + step;
    }
    double at(double value, double begin, double end) const { return begin + (value - low) / (high - low) * (end - begin); }
};

// The title, what is drawn over how many records, and the lines that say
// what the picture leaves out: aggregation and failed records. The plot
// area starts below them, at `top`.
struct Header {
    std::string svg;
    double top;
};

Header header(const RecordSeries& series, const std::string& what, const std::string& aggregated) {
    std::string out = textAt(12, 22, "start", " font-size=\"16\" font-weight=\"bold\"", series.title);
    out += textAt(12, 40, "start", " font-size=\"12\"",
                  series.field + " " + what + " over " + plural(series.values.size(), "record"));
    double y = 40;
    if (!aggregated.empty()) out += textAt(12, y += kHeaderLine, "start", " font-size=\"12\" fill=\"#a04000\"", aggregated);
    for (const std::string& failure : series.failures) {
        out += textAt(12, y += kHeaderLine, "start", std::string(" font-size=\"12\" fill=\"") + kFailureColour + "\"",
                      failure);
    }
    return {out, std::max(kTop, y + 8)};
}

std::string xTitle(const std::string& title, double centre, double y) {
    return textAt(centre, y, "middle", " font-size=\"12\"", title);
}

std::string yTitle(const std::string& title, double centre) {
    return "<text transform=\"translate(16," + number(centre) + ") rotate(-90)\" text-anchor=\"middle\" "
           "font-size=\"12\">" + escaped(title) + "</text>\n";
}

// A scalar over the records, each point the mean of the records it stands
// for, with the band from their minimum to their maximum when there are several.
std::string lineChart(const RecordSeries& series) {
    constexpr int kWidth = 800, kPlotHeight = 316;
    constexpr double kRight = kWidth - 20;
    const size_t count = series.values.size();
    const size_t per = perMark(count, kMaxLinePoints);
    struct Point {
        double x, mean, low, high;
    };
    std::vector<Point> points;
    for (size_t first = 0; first < count; first += per) {
        const size_t last = std::min(count, first + per);
        Point point{0, 0, INFINITY, -INFINITY};
        for (size_t i = first; i < last; ++i) {
            const auto value = static_cast<double>(series.values[i][0]);
            point.x += series.x[i];
            point.mean += value;
            point.low = std::min(point.low, value);
            point.high = std::max(point.high, value);
        }
        point.x /= static_cast<double>(last - first);
        point.mean /= static_cast<double>(last - first);
        points.push_back(point);
    }
    // The axes span the data, in whatever order the records came (log
    // times may go backwards), and the places of the failed records.
    double low = INFINITY, high = -INFINITY, first = INFINITY, last = -INFINITY;
    for (const Point& point : points) {
        low = std::min(low, point.low);
        high = std::max(high, point.high);
        first = std::min(first, point.x);
        last = std::max(last, point.x);
    }
    for (const RecordSeries::Failed& failed : marked(series)) {
        first = std::min(first, failed.x);
        last = std::max(last, failed.x);
    }
    const Scale x(first, last, 8), y(low, high, 5);
    const Header head = header(series, "as a line",
                               per > 1 ? "aggregated: each point is the mean of " + plural(per, "record") +
                                                 ", the band their minimum to maximum"
                                       : std::string());
    const double top = head.top, bottom = top + kPlotHeight;
    const int height = static_cast<int>(bottom + kMargin);
    const auto px = [&](double value) { return x.at(value, kLeft, kRight); };
    const auto py = [&](double value) { return y.at(value, bottom, top); };

    std::string out = svgStart(kWidth, height) + head.svg;
    for (double tick = y.low; tick <= y.high + y.step / 2; tick += y.step) {
        out += line(kLeft - 4, py(tick), kRight, py(tick), std::string(" stroke=\"") + kGridColour + "\"");
        out += textAt(kLeft - 7, py(tick) + 4, "end", " font-size=\"10\"", axisLabel(tick, y.step));
    }
    for (double tick = x.low; tick <= x.high + x.step / 2; tick += x.step) {
        out += line(px(tick), bottom, px(tick), bottom + 4, std::string(" stroke=\"") + kAxisColour + "\"");
        out += textAt(px(tick), bottom + 16, "middle", " font-size=\"10\"", axisLabel(tick, x.step));
    }
    out += line(kLeft, top, kLeft, bottom, std::string(" stroke=\"") + kAxisColour + "\"");
    out += line(kLeft, bottom, kRight, bottom, std::string(" stroke=\"") + kAxisColour + "\"");
    const std::string title = series.firstTime.empty() ? "record" : "seconds from " + series.firstTime;
    out += xTitle(title, (kLeft + kRight) / 2, bottom + 40) + yTitle(series.field, (top + bottom) / 2);
    if (per > 1) {
        std::string band;
        for (const Point& point : points) band += number(px(point.x)) + "," + number(py(point.high)) + " ";
        for (auto point = points.rbegin(); point != points.rend(); ++point) {
            band += number(px(point->x)) + "," + number(py(point->low)) + " ";
        }
        out += "<polygon fill=\"#4a78a8\" fill-opacity=\"0.25\" points=\"" + band + "\"/>\n";
    }
    for (const RecordSeries::Failed& failed : marked(series)) {
        out += line(px(failed.x), top, px(failed.x), bottom,
                    std::string(" stroke=\"") + kFailureColour + "\" stroke-dasharray=\"4 3\"");
    }
    std::string path;
    for (const Point& point : points) path += number(px(point.x)) + "," + number(py(point.mean)) + " ";
    out += "<polyline fill=\"none\" stroke=\"#4a78a8\" stroke-width=\"1.5\" points=\"" + path + "\"/>\n";
    // A lone record is a point, which a line alone would not show.
    if (points.size() == 1) {
        out += "<circle cx=\"" + number(px(points[0].x)) + "\" cy=\"" + number(py(points[0].mean)) +
               "\" r=\"3\" fill=\"#4a78a8\"/>\n";
    }
    return out + "</svg>\n";
}

// Dark blue through green to yellow, as perceptual colour maps run, so that
// equal steps in value look like equal steps in colour.
std::string colourAt(double fraction) {
    static const double stops[][3] = {{68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}};
    const double at = std::clamp(fraction, 0.0, 1.0) * 4;
    const auto below = std::min<size_t>(3, static_cast<size_t>(at));
    const double t = at - static_cast<double>(below);
    char text[8];
    int channel[3];
    for (int c = 0; c < 3; ++c) channel[c] = static_cast<int>(std::lround(stops[below][c] + t * (stops[below + 1][c] - stops[below][c])));
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel[0], channel[1], channel[2]);
    return text;
}

// An array over the records: a row per record (or per group of records),
// a column per element (or per group of elements), each cell coloured by its mean.
std::string heatmap(const RecordSeries& series) {
    constexpr size_t kLevels = 64;
    const size_t count = series.values.size();
    size_t length = 0;
    for (const auto& values : series.values) length = std::max(length, values.size());
    const size_t rowPer = perMark(count, kMaxHeatmapRows), columnPer = perMark(length, kMaxHeatmapColumns);
    const size_t rows = perMark(count, rowPer), columns = perMark(length, columnPer);
    std::vector<double> cells(rows * columns, 0);
    std::vector<size_t> counted(rows * columns, 0);
    for (size_t record = 0; record < count; ++record) {
        const auto& values = series.values[record];
        for (size_t element = 0; element < values.size(); ++element) {
            const size_t cell = record / rowPer * columns + element / columnPer;
            cells[cell] += static_cast<double>(values[element]);
            ++counted[cell];
        }
    }
    double low = INFINITY, high = -INFINITY;
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        if (counted[cell] == 0) continue;
        cells[cell] /= static_cast<double>(counted[cell]);
        low = std::min(low, cells[cell]);
        high = std::max(high, cells[cell]);
    }
    size_t longestLabel = 0;
    for (const std::string& label : series.xTexts) longestLabel = std::max(longestLabel, label.size());
    // Wide enough for the row labels in a sans-serif font of 10 px, and the axis title.
    const int left = std::max(static_cast<int>(kLeft), static_cast<int>(6.2 * static_cast<double>(longestLabel)) + 40);
    // Whole pixels keep every cell's path short.
    const int cellWidth = std::max(1, 640 / static_cast<int>(columns));
    const int cellHeight = std::max(1, 360 / static_cast<int>(rows));
    const int areaWidth = cellWidth * static_cast<int>(columns), areaHeight = cellHeight * static_cast<int>(rows);
    std::string aggregated;
    if (rowPer > 1) aggregated += "each row is the mean of " + plural(rowPer, "record");
    if (columnPer > 1) aggregated += (aggregated.empty() ? "each" : ", each") + std::string(" column of ") + plural(columnPer, "element");
    if (!aggregated.empty()) aggregated = "aggregated: " + aggregated;
    const Header head = header(series, "as a heatmap", aggregated);
    const double top = head.top;
    const int width = left + areaWidth + 130, height = static_cast<int>(top + kMargin) + areaHeight;
    const double right = left + areaWidth, bottom = top + areaHeight;

    std::vector<std::string> paths(kLevels);
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        if (counted[cell] == 0) continue;
        const double fraction = high > low ? (cells[cell] - low) / (high - low) : 0.0;
        const auto level = static_cast<size_t>(std::lround(fraction * (kLevels - 1)));
        const int x = left + static_cast<int>(cell % columns) * cellWidth;
        const int y = static_cast<int>(top) + static_cast<int>(cell / columns) * cellHeight;
        paths[level] += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(cellWidth) + "v" +
                        std::to_string(cellHeight) + "h-" + std::to_string(cellWidth) + "z";
    }

    std::string out = svgStart(width, height) + head.svg;
    for (size_t level = 0; level < kLevels; ++level) {
        if (paths[level].empty()) continue;
        out += "<path fill=\"" + colourAt(static_cast<double>(level) / (kLevels - 1)) + "\" d=\"" + paths[level] + "\"/>\n";
    }
    // Elements along x, records down y.
    const Scale elements(0, static_cast<double>(length), 8);
    for (double tick = 0; tick < static_cast<double>(length); tick += elements.step) {
        const double at = left + tick / static_cast<double>(columnPer) * cellWidth;
        out += line(at, bottom, at, bottom + 4, std::string(" stroke=\"") + kAxisColour + "\"");
        out += textAt(at, bottom + 16, "middle", " font-size=\"10\"", tickLabel(tick));
    }
    const Scale records(0, static_cast<double>(count), 8);
    for (double tick = 0; tick < static_cast<double>(count); tick += records.step) {
        const auto record = static_cast<size_t>(tick);
        const double at = top + static_cast<double>(record / rowPer) * cellHeight + cellHeight / 2.0;
        out += line(left - 4, at, left, at, std::string(" stroke=\"") + kAxisColour + "\"");
        out += textAt(left - 7, at + 4, "end", " font-size=\"10\"", series.xTexts[record]);
    }
    // A failed record stands between the rows of the records around it.
    for (const RecordSeries::Failed& failed : marked(series)) {
        const double at = top + static_cast<double>(failed.drawnBefore) / static_cast<double>(rowPer) * cellHeight;
        out += line(left - 10, at, right, at, std::string(" stroke=\"") + kFailureColour + "\" stroke-width=\"2\"");
    }
    // Rows stand one a record, in order, not at their times: the labels say when.
    out += xTitle("element of " + series.field, (left + right) / 2, bottom + 40) +
           yTitle(series.firstTime.empty() ? "record" : "log time; rows by record, not by time",
                  (top + bottom) / 2);
    // The colour scale, the highest value on top.
    const double scaleLeft = right + 24;
    for (size_t level = 0; level < kLevels; ++level) {
        const double y = bottom - static_cast<double>(level + 1) * areaHeight / kLevels;
        out += "<rect x=\"" + number(scaleLeft) + "\" y=\"" + number(y) + "\" width=\"16\" height=\"" +
               number(static_cast<double>(areaHeight) / kLevels + 0.5) + "\" fill=\"" +
               colourAt(static_cast<double>(level) / (kLevels - 1)) + "\"/>\n";
    }
    out += textAt(scaleLeft + 22, top + 10, "start", " font-size=\"10\"", "max " + axisLabel(high, 1));
    out += textAt(scaleLeft + 22, bottom, "start", " font-size=\"10\"", "min " + axisLabel(low, 1));
    out += textAt(scaleLeft, top - 6, "start", " font-size=\"10\"", "value");
    return out + "</svg>\n";
}

}  // namespace

std::string seriesSvg(const RecordSeries& series) { return series.array ? heatmap(series) : lineChart(series); }

}  // namespace graphics_parcel

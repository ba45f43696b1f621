// `plot --all` draws only what was read: a failed record's values never
// become points or rows, the picture says in its own text where and why the
// read stopped, and every point stays on the canvas in the order of the
// records, whatever order their log times come in.

#include "tools/tests/program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// A logcat line of one CropRect whose value1 is `value1`, at 07:15 plus `second`.
std::string cropLine(int second, int value1, const std::string& words = "02000000 03000000 04000000") {
    char line[160];
    const auto v = static_cast<unsigned>(value1);
    std::snprintf(line, sizeof line, "12-21 07:15:%02d.000  1234  5678 D HwcDump: 14000000 %02x%02x%02x%02x %s\n",
                  second, v & 0xff, v >> 8 & 0xff, v >> 16 & 0xff, v >> 24, words.c_str());
    return line;
}

std::string sampled(const std::string& type, int seed) {
    const Result sample = run({"sample", type, "--seed", std::to_string(seed)});
    EXPECT_EQ(sample.exit, 0) << sample.err;
    return sample.out;
}

// A logcat line at 07:15 plus `second` with `bytes` in hex.
std::string logLine(int second, const std::string& bytes) {
    char time[32];
    std::snprintf(time, sizeof time, "12-21 07:15:%02d.000", second);
    std::string line = std::string(time) + "  1234  5678 D HwcDump:";
    for (const char byte : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned char>(byte));
        line += hex;
    }
    return line + "\n";
}

struct Point {
    double x, y;
};

// The points of the picture's line, in the order it draws them.
std::vector<Point> linePoints(const std::string& svg) {
    const std::string mark = "<polyline fill=\"none\"";
    const size_t at = svg.find("points=\"", svg.find(mark));
    if (svg.find(mark) == std::string::npos) return {};
    std::istringstream in(svg.substr(at + 8, svg.find('"', at + 8) - at - 8));
    std::vector<Point> points;
    for (Point point{}; in >> point.x && in.ignore(1) && in >> point.y;) points.push_back(point);
    return points;
}

std::vector<std::string> texts(const std::string& svg) {
    std::vector<std::string> found;
    for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
        const size_t begin = svg.find('>', at) + 1;
        found.push_back(svg.substr(begin, svg.find("</text>", begin) - begin));
    }
    return found;
}

bool holds(const std::vector<std::string>& texts, const std::string& start) {
    for (const std::string& text : texts) {
        if (text.rfind(start, 0) == 0) return true;
    }
    return false;
}

struct Drawn {
    Result result;
    std::string svg;
};

Drawn plot(const std::string& type, const std::string& field, const std::string& log, const std::string& x = "index") {
    const std::string svg = scratch("stream-plot.svg");
    std::remove(svg.c_str());
    const Result result = run({"plot", type, "--all", "--hex", "--field", field, "--x", x, "-o", svg}, log);
    return {result, readFile(svg)};
}

// Twenty healthy records, then one cut after its value2, whose value1 of
// 8000 the read did get: as a line, by index and by time, and as a heatmap.
TEST(PlotStream, AFailedRecordIsNeverDrawnAndThePictureSaysWhereTheReadStopped) {
    std::string log;
    for (int i = 0; i < 20; ++i) log += cropLine(i, 100 + i);
    log += cropLine(20, 8000, "02000000");
    for (const char* x : {"index", "time"}) {
        SCOPED_TRACE(x);
        const Drawn line = plot("CropRect", "value1", log, x);
        EXPECT_EQ(line.result.exit, 1) << line.result.err;
        EXPECT_EQ(linePoints(line.svg).size(), 20u);
        const std::vector<std::string> words = texts(line.svg);
        EXPECT_TRUE(holds(words, "value1 as a line over 20 records")) << line.svg;
        EXPECT_TRUE(holds(words, "the read stopped at record 20 @400, line 21: 12-21 07:15:20.000 HwcDump pid 1234"))
                << line.svg;
        EXPECT_TRUE(holds(words, "decode failed: STATUS_NOT_ENOUGH_DATA (-61) at CropRect.value3, byte 412")) << line.svg;
        // The y axis ends near the healthy values, far below the failed record's 8000.
        EXPECT_FALSE(holds(words, "8000")) << line.svg;
        EXPECT_TRUE(holds(words, "120")) << line.svg;
    }
    std::string arrays;
    for (int i = 0; i < 3; ++i) arrays += logLine(i, sampled("AiPqInfo", i));
    arrays += logLine(3, sampled("AiPqInfo", 3).substr(0, 40));
    const Drawn heatmap = plot("AiPqInfo", "array2", arrays);
    EXPECT_EQ(heatmap.result.exit, 1) << heatmap.result.err;
    const std::vector<std::string> words = texts(heatmap.svg);
    EXPECT_TRUE(holds(words, "array2 as a heatmap over 3 records")) << heatmap.svg;
    EXPECT_TRUE(holds(words, "the read stopped at record 3 @300")) << heatmap.svg;
}

// With --errors skip the read goes on after each damaged record (a size
// header of 2): each is marked in red where it stands, none is drawn.
TEST(PlotStream, WithErrorsSkipEachFailedRecordIsMarkedAndNoneDrawn) {
    const auto word = [](int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    std::string input;
    for (int32_t i = 0; i < 40; ++i) {
        if (i == 10 || i == 25) input += word(2) + word(8000) + word(8000) + word(8000) + word(8000);
        input += word(20) + word(100 + i) + word(1) + word(2) + word(3);
    }
    const std::string svg = scratch("skip-plot.svg");
    const Result result = run({"plot", "CropRect", "--all", "--errors", "skip", "--field", "value1", "-o", svg}, input);
    EXPECT_EQ(result.exit, 1) << result.err;
    const std::string drawing = readFile(svg);
    EXPECT_EQ(linePoints(drawing).size(), 40u);
    const std::vector<std::string> words = texts(drawing);
    EXPECT_TRUE(holds(words, "value1 as a line over 40 records")) << drawing;
    EXPECT_TRUE(holds(words, "2 failed records, marked in red, are not drawn (40 bytes skipped); the first, record 10 @200:"))
            << drawing;
    EXPECT_FALSE(holds(words, "8000")) << drawing;
    size_t marks = 0;
    for (size_t at = drawing.find("stroke-dasharray"); at != std::string::npos; at = drawing.find("stroke-dasharray", at + 1)) {
        ++marks;
    }
    EXPECT_EQ(marks, 2u);
}

// Times that go backwards, by a second and across a day: every point lies
// on the canvas, in the order of the records.
TEST(PlotStream, TimesGoingBackwardsStayOnTheCanvasInRecordOrder) {
    const struct {
        const char* name;
        std::vector<std::string> times;
    } cases[] = {
            {"a second back", {"12-21 07:15:08.000", "12-21 07:15:07.000", "12-21 07:15:09.000"}},
            {"a day back", {"12-22 00:00:01.000", "12-21 23:59:59.000", "12-22 00:00:03.000"}},
    };
    for (const auto& [name, times] : cases) {
        SCOPED_TRACE(name);
        std::string log;
        for (size_t i = 0; i < times.size(); ++i) {
            log += times[i] + cropLine(0, static_cast<int>(i)).substr(18);
        }
        const Drawn drawn = plot("CropRect", "value1", log, "time");
        ASSERT_EQ(drawn.result.exit, 0) << drawn.result.err;
        const std::vector<Point> points = linePoints(drawn.svg);
        ASSERT_EQ(points.size(), 3u) << drawn.svg;
        for (const Point& point : points) {
            EXPECT_GE(point.x, 90.0);
            EXPECT_LE(point.x, 780.0);
        }
        // The second record is the earliest; the line goes back to it.
        EXPECT_LT(points[1].x, points[0].x);
        EXPECT_LT(points[0].x, points[2].x);
        // Values 0, 1, 2 rise up the picture.
        EXPECT_GT(points[0].y, points[1].y);
    }
}

// A heatmap's rows stand one a record; by time it says so, since a gap
// between records would not show.
TEST(PlotStream, AHeatmapByTimeSaysItsRowsAreByRecord) {
    std::string log;
    for (const int second : {0, 1, 59}) log += logLine(second, sampled("AiPqInfo", second));
    const Drawn drawn = plot("AiPqInfo", "array2", log, "time");
    ASSERT_EQ(drawn.result.exit, 0) << drawn.result.err;
    EXPECT_TRUE(holds(texts(drawn.svg), "log time; rows by record, not by time")) << drawn.svg;
}

}  // namespace

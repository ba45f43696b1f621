// graphics-parcel end to end, `plot`: valid SVG that renders to a picture of
// its size, also of a failed read.

#include "tools/tests/bytes.h"
#include "tools/tests/program.h"
#include "tools/tests/record_images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// The picture's width and height, from the PNG's header chunk.
struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Gives 0 by 0 for anything that does not start as a PNG, so a failed rendering shows up as a size
// mismatch. The signature takes 8 bytes and the chunk length 4, which puts IHDR at 12, the width
// at 16 and the height at 20.
PngSize pngSize(const std::string& png) {
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        // Big-endian: 00 00 01 e0 gives 480. Without the cast a signed char such as e0 would be
        // sign-extended and fill the upper bits with ones.
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(png[at + i]);
        return value;
    };
    // The length is tested first because word(20) reads up to byte 23.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) return {};
    return {word(16), word(20)};
}

// Renders with the host's rsvg-convert; an empty string when it fails.
std::string rendered(const std::string& svg, const char* name) {
    const std::string png = scratch(name);
    std::remove(png.c_str());
    const std::string command = quoted(RSVG_CONVERT) + " " + quoted(svg) + " -o " + quoted(png) + " 2>/dev/null";
    return std::system(command.c_str()) == 0 ? readFile(png) : std::string();
}

struct PlotCase {
    const char* name;
    const char* type;
    std::vector<std::string> args;
    uint32_t width;
    uint32_t height;
    std::vector<std::string> panels;  // each panel's label
};

void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

// The sizes follow the panels: one takes 480 by 276, two stand side by side in 960, and four make
// a second row, which adds 240 to the height (276 + 240 = 516).
const PlotCase kPlotCases[] = {
        {"OneArray", "AiPqInfo", {}, 480, 276, {"array2 (20 values)"}},
        {"EveryArrayOfNestedRecords", "HwcInfoV1", {}, 960, 276,
         {"aiPqInfo.array2 (20 values)", "nnModelInfo.array15 (64 values)"}},
        {"BatchAsSmallMultiples", "IspStatistics128BinBatch4", {}, 960, 516,
         {"entries[0].bins (128 values)", "entries[1].bins (128 values)", "entries[2].bins (128 values)",
          "entries[3].bins (128 values)"}},
        {"OneFieldOfABatch", "IspStatistics1024BinBatch4", {"--field", "entries[2].bins"}, 480, 276,
         {"entries[2].bins (1024 values)"}},
        {"ArraysOfSixtyFourBits", "SmvrInfo", {}, 480, 276, {"array2 (32 values)"}},
};

class Plot : public testing::TestWithParam<PlotCase> {};

TEST_P(Plot, DrawsValidSvgThatRendersToAPictureOfItsSize) {
    const PlotCase& c = GetParam();
    const std::string svg = scratch("plot.svg");
    std::vector<std::string> args = {"plot", c.type, "-o", svg};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result result = run(args, text(sampleOf(c.type)));
    ASSERT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string drawing = readFile(svg);
    EXPECT_NE(drawing.find("width=\"" + std::to_string(c.width) + "\" height=\"" + std::to_string(c.height) + "\""),
              std::string::npos);
    size_t panels = 0;
    for (size_t at = drawing.find("<g transform"); at != std::string::npos; at = drawing.find("<g transform", at + 1)) {
        ++panels;
    }
    EXPECT_EQ(panels, c.panels.size());
    for (const std::string& label : c.panels) {
        // The leading > ties the match to the start of the text node, so "array2 (20 values)" is
        // not found inside "aiPqInfo.array2 (20 values)".
        const size_t at = drawing.find(">" + label + "</text>");
        ASSERT_NE(at, std::string::npos) << label;
        // Each panel marks its minimum and maximum.
        const size_t end = drawing.find("</g>", at);
        // The search ends at the group's closing tag, so the marks of a later panel cannot stand
        // in for this one's.
        EXPECT_NE(drawing.substr(at, end - at).find(">min "), std::string::npos) << label;
        EXPECT_NE(drawing.substr(at, end - at).find(">max "), std::string::npos) << label;
    }

    EXPECT_EQ(std::system((quoted(XMLLINT) + " --noout " + quoted(svg)).c_str()), 0) << "not well-formed XML";
    const std::string png = rendered(svg, "plot.png");
    const PngSize size = pngSize(png);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);

    // A white canvas of the same size compresses to a fraction of a drawing.
    const std::string blankSvg = scratch("blank.svg");
    const std::string w = std::to_string(c.width), h = std::to_string(c.height);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before rsvg-convert opens it.
    std::ofstream(blankSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                            << "\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/></svg>\n";
    const std::string blank = rendered(blankSvg, "blank.png");
    // An empty blank would turn the next check into "more than 0 bytes", which nearly every
    // picture passes.
    ASSERT_FALSE(blank.empty());
    EXPECT_GT(png.size(), 4 * blank.size()) << "the picture looks blank";
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Plot, testing::ValuesIn(kPlotCases),
                         [](const testing::TestParamInfo<PlotCase>& info) { return info.param.name; });

TEST(GraphicsParcel, PlotOfAFailedReadDrawsWhatWasReadAndFails) {
    // Cut inside the third histogram: the first two were read.
    const Bytes cut = prefix(sampleOf("IspStatistics128BinBatch4"), 1500);
    // Without -o the picture comes on standard output, so one run shows the drawing, the message
    // and the exit status.
    const Result result = run({"plot", "IspStatistics128BinBatch4"}, text(cut));
    EXPECT_EQ(result.exit, 1);
    EXPECT_NE(result.out.find(">entries[1].bins (128 values)</text>"), std::string::npos);
    EXPECT_EQ(result.out.find("entries[2].bins"), std::string::npos);
    EXPECT_EQ(result.err.rfind("graphics-parcel: decode failed: STATUS_NOT_ENOUGH_DATA", 0), 0u) << result.err;
}

}  // namespace

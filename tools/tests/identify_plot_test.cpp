// What identify may call a match, and what a plot's axis and labels show:
// a match explains every byte or the exit status says it does not; types
// the bytes cannot tell apart are said to be so; the y axis fits the data
// and the minimum and maximum labels never overlap.

#include "program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

struct MatchCase {
    const char* name;
    std::string hex;
    int exit;
    std::string line;   // a whole line of standard output
    std::string error;  // standard error, after "graphics-parcel: "; empty for none
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

const MatchCase kMatches[] = {
        {"SameLayoutSaidToBeIndistinguishable", "08000000 07000000", 0,
         "  DataspaceInfo, FbtCacheInfo, PqQpSumInfo: the same wire layout; the bytes cannot tell these apart", ""},
        {"WholeInputExplained", "0c000000 01000000 02000000", 0, "  FrameNumberInfo", ""},
        {"CropRectAndItsLookAlike", "14000000 01000000 02000000 03000000 04000000", 0,
         "  CropRect, IspStatisticsBasicInfo: the same wire layout; the bytes cannot tell these apart", ""},
        {"DataAfterTheRecordIsLeftOver", "14000000 01000000 02000000 03000000 04000000 05000000", 1,
         "types that explain only a prefix of the 24 bytes, with the bytes each explains: CropRect 20, "
         "IspStatisticsBasicInfo 20, BasicBufferInfo 20, NnModelInfo 20, TimestampInfo 20, DolbyFacialAttribute 20, "
         "DolbySkinColorInfo 20, IspStatistics 20, IspStatistics1024Bin 20, IspStatistics128Bin 20, FrameNumberInfo 12, "
         "DataspaceInfo 8, FbtCacheInfo 8, PqQpSumInfo 8",
         "no record type explains all 24 bytes; the nearest, CropRect, explains 20 and leaves 4 over"},
        // A size header that claims the rest of the input, then noise: the
        // frame holds the bytes, but no type's fields explain all of them.
        {"SizeHeaderOverNoise", "64000000" + [] {
             std::string noise;
             for (int i = 0; i < 24; ++i) noise += " 11111111";
             return noise;
         }(),
         1,
         "types that explain only a prefix of the 100 bytes, with the bytes each explains: BasicBufferInfo 68, "
         "DolbySkinColorInfo 40, DolbyFacialAttribute 28, CropRect 20, IspStatisticsBasicInfo 20, FrameNumberInfo 12, "
         "DataspaceInfo 8, FbtCacheInfo 8, PqQpSumInfo 8",
         "no record type explains all 100 bytes; the nearest, BasicBufferInfo, explains 68 and leaves 32 over"},
};

class Match : public testing::TestWithParam<MatchCase> {};

TEST_P(Match, ExplainsEveryByteOrSaysWhatIsLeftOver) {
    const MatchCase& c = GetParam();
    const Result result = run({"identify", "--hex"}, c.hex);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    EXPECT_NE(("\n" + result.out).find("\n" + c.line + "\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, c.error.empty() ? "" : "graphics-parcel: " + c.error + "\n");
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Match, testing::ValuesIn(kMatches),
                         [](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

// The plot of `json` encoded as `type`, as SVG text.
std::string plotOf(const std::string& type, const std::string& json) {
    const std::string bytes = scratch("plotted.bin");
    const Result encoded = run({"encode", type, "-o", bytes}, json);
    EXPECT_EQ(encoded.exit, 0) << encoded.err;
    const Result plotted = run({"plot", type, bytes});
    EXPECT_EQ(plotted.exit, 0) << plotted.err;
    return plotted.out;
}

// A tick label of the y axis, as the SVG writes it.
std::string tick(const std::string& label) { return "text-anchor=\"end\" font-size=\"10\">" + label + "</text>"; }

std::string counts(const std::string& first, const std::string& rest) {
    std::string out = "[" + first;
    for (int i = 1; i < 20; ++i) out += ", " + rest;
    return out + "]";
}

TEST(GraphicsParcelPlot, AxisFitsValuesFarFromZeroAndKeepsZeroNearThem) {
    const std::string far = plotOf("AiPqInfo", "{\"array2\": " + counts("1000", "1008") + "}");
    EXPECT_NE(far.find(tick("1000")), std::string::npos) << far;
    EXPECT_EQ(far.find(tick("0")), std::string::npos) << far;

    const std::string near = plotOf("AiPqInfo", "{\"array2\": " + counts("5", "100") + "}");
    EXPECT_NE(near.find(tick("0")), std::string::npos) << near;

    const std::string negative = plotOf("AiPqInfo", "{\"array2\": " + counts("-2000", "-2010") + "}");
    EXPECT_EQ(negative.find(tick("0")), std::string::npos) << negative;
}

TEST(GraphicsParcelPlot, LongMinimumAndMaximumLabelsTakeTwoLines) {
    const std::string shortLabels = plotOf("AiPqInfo", "{\"array2\": " + counts("1", "2") + "}");
    EXPECT_NE(shortLabels.find("<text x=\"76.00\" y=\"32.00\" text-anchor=\"start\""), std::string::npos);
    EXPECT_NE(shortLabels.find("<text x=\"464.00\" y=\"32.00\" text-anchor=\"end\""), std::string::npos);

    std::string array = "[-9223372036854775808, 9223372036854775807";
    for (int i = 2; i < 32; ++i) array += ", 0";
    const std::string extremes = plotOf("SmvrInfo", "{\"array2\": " + array + "]}");
    EXPECT_NE(extremes.find("<text x=\"76.00\" y=\"32.00\" text-anchor=\"start\" font-size=\"11.00\" fill=\"#1f8a4c\">min "
                            "-9223372036854775808 at [0]</text>"),
              std::string::npos)
            << extremes;
    EXPECT_NE(extremes.find("<text x=\"464.00\" y=\"46.00\" text-anchor=\"end\" font-size=\"11.00\" fill=\"#c0392b\">max "
                            "9223372036854775807 at [1]</text>"),
              std::string::npos)
            << extremes;
}

}  // namespace

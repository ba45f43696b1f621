// graphics-parcel end to end, `plot` of an array: each heatmap cell has the
// colour of the mean of the records and elements it stands for.

#include "tools/tests/bytes.h"
#include "tools/tests/program.h"
#include "tools/tests/record_images.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

namespace {

using namespace graphics_parcel_test;

// Every cell's fill by its top-left corner (x, y), from the paths a heatmap
// draws its cells with, one path per colour.
std::map<std::pair<int, int>, std::string> cellFills(const std::string& svg) {
    std::map<std::pair<int, int>, std::string> fills;
    static const std::regex path("<path fill=\"(#[0-9a-f]{6})\" d=\"([^\"]*)\"/>");
    static const std::regex cell("M(\\d+) (\\d+)h\\d+v\\d+h-\\d+z");
    for (std::sregex_iterator p(svg.begin(), svg.end(), path), end; p != end; ++p) {
        const std::string d = (*p)[2];
        for (std::sregex_iterator c(d.begin(), d.end(), cell); c != end; ++c) {
            fills[{std::stoi((*c)[1]), std::stoi((*c)[2])}] = (*p)[1];
        }
    }
    return fills;
}

// 603 records make rows of three. The records come in blocks of three whose
// elements are 0 or 1000 plus ten times the element's index, so every row's
// mean is one block's, and a row that took its records one off would mix two.
TEST(PlotHeatmap, EachCellHasTheColourOfTheMeanOfItsRecords) {
    constexpr int kRecords = 603, kRows = 201, kElements = 20;
    const auto value = [](int record, int element) { return record / 3 % 2 * 1000 + element * 10; };
    std::string input;
    for (int record = 0; record < kRecords; ++record) {
        std::map<std::string, int64_t> leaves;
        for (int element = 0; element < kElements; ++element) {
            leaves["array2[" + std::to_string(element) + "]"] = value(record, element);
        }
        input += text(imageWith("AiPqInfo", leaves));
    }
    const std::string svg = scratch("heatmap.svg");
    const Result result = run({"plot", "AiPqInfo", "--all", "--field", "array2", "-o", svg}, input);
    ASSERT_EQ(result.exit, 0) << result.err;
    const std::string drawing = readFile(svg);
    ASSERT_NE(drawing.find(">aggregated: each row is the mean of 3 records</text>"), std::string::npos);
    // The scale's ends are the lowest and highest means.
    EXPECT_NE(drawing.find(">min " + std::to_string(value(0, 0)) + "</text>"), std::string::npos);
    EXPECT_NE(drawing.find(">max " + std::to_string(value(3, kElements - 1)) + "</text>"), std::string::npos);

    const auto fills = cellFills(drawing);
    std::set<int> xs, ys;
    for (const auto& [corner, fill] : fills) xs.insert(corner.first), ys.insert(corner.second);
    ASSERT_EQ(xs.size(), size_t{kElements});
    ASSERT_EQ(ys.size(), size_t{kRows});
    // The same mean, the same colour; the two blocks' means far apart.
    const std::vector<int> columns(xs.begin(), xs.end()), rows(ys.begin(), ys.end());
    for (int row = 0; row < kRows; ++row) {
        for (int element = 0; element < kElements; ++element) {
            EXPECT_EQ(fills.at({columns[element], rows[row]}), fills.at({columns[element], rows[row % 2]}))
                    << "row " << row << ", element " << element;
        }
    }
    for (int element = 0; element < kElements; ++element) {
        EXPECT_NE(fills.at({columns[element], rows[0]}), fills.at({columns[element], rows[1]})) << element;
    }
    EXPECT_NE(fills.at({columns[0], rows[0]}), fills.at({columns[kElements - 1], rows[0]}));
}

}  // namespace

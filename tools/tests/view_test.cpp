// `view` end to end without a browser: the page embeds the same report as
// `decode --json`, safely, and exits as `decode` does. What a browser shows
// is checked by view_browser_test.py.

#include "catalog/parcel.h"
#include "page_data.h"
#include "program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// Packs int32 values as little-endian input bytes: 20 becomes 14 00 00 00. The string is built
// from a range, so zero bytes do not end it.
std::string words(std::initializer_list<int32_t> values) {
    const std::vector<uint8_t> bytes = graphics_catalog::Parcel::wordBytes(std::vector<int32_t>(values));
    return std::string(bytes.begin(), bytes.end());
}

// One input with the exit status that both `view` and `decode` must give: 0 for a record that was
// read, 1 for a failed read or, under --strict, for a warning.
struct ViewCase {
    const char* name;
    const char* type;
    std::string input;
    std::vector<std::string> args;
    int exit;
};

// Makes gtest name the case in its messages instead of dumping the struct's bytes.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

const ViewCase kViewCases[] = {
        {"Complete", "CropRect", words({20, 1, 2, 3, 4}), {}, 0},
        {"AbsentRecord", "SfInfo", words({84, 7, 1, 20, 0, 0, 1920, 1080, 0}), {}, 1},
        {"Truncated", "CropRect", words({20, 1}) + "\x02", {}, 1},
        {"WarnedAbout", "CropRect", words({28, 1, 2, 3, 4}), {}, 0},
        {"WarnedAboutStrictly", "CropRect", words({28, 1, 2, 3, 4}), {"--strict"}, 1},
        {"TrailingDataAfterAnOffset", "CropRect", words({-1, 20, 1, 2, 3, 4, 5}), {"--offset", "4"}, 0},
        {"HexDigitsAsBinary", "CropRect", "14000000 01000000 02000000 03000000 04000000", {}, 0},
};

class View : public testing::TestWithParam<ViewCase> {};

TEST_P(View, EmbedsTheReportOfDecodeJsonAndExitsAsDecodeDoes) {
    const ViewCase& c = GetParam();
    std::vector<std::string> view = {"view", c.type}, decode = {"decode", c.type, "--json"};
    view.insert(view.end(), c.args.begin(), c.args.end());
    decode.insert(decode.end(), c.args.begin(), c.args.end());
    const Result page = run(view, c.input);
    const Result report = run(decode, c.input);
    EXPECT_EQ(page.exit, c.exit) << page.err;
    EXPECT_EQ(report.exit, c.exit) << report.err;
    EXPECT_EQ(page.err, report.err);
    // The search may match only at position 0, so nothing may come before the doctype.
    EXPECT_EQ(page.out.rfind("<!DOCTYPE html>", 0), 0u);
    const nlohmann::json data = embedded(page.out);
    const nlohmann::json expected = nlohmann::json::parse(report.out);
    // Only the report's fields are looked up, so the page may hold more. A field it lacks makes
    // at() throw, which fails the test.
    for (auto field = expected.begin(); field != expected.end(); ++field) {
        EXPECT_EQ(data.at(field.key()), field.value()) << field.key();
    }
    // Every word of a small input is on the page, in order, counted from the record's offset.
    const nlohmann::json& shown = data.at("layouts").at(0).at("words");
    // Layout offsets count from the record's start, so adding the record's place gives input
    // offsets: with --offset 4 the first word lies at -4, and -4 + 4 is 0.
    const auto base = data.at("records").at(0).at(0).get<int64_t>();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().at("offset").get<int64_t>() + base, 0);
    const nlohmann::json& last = shown.back();
    // The last word must end where the input does: in Truncated it begins at 8 and has 1 byte,
    // which makes 9.
    EXPECT_EQ(last.at("offset").get<int64_t>() + base + last.at("size").get<int64_t>(),
              static_cast<int64_t>(c.input.size()));
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, View, testing::ValuesIn(kViewCases),
                         [](const testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

TEST(View, WritesTheFileGivenAndRefusesWhatItCannotRead) {
    const std::string file = scratch("view.html");
    // A file left by an earlier run must not pass for this run's output.
    std::remove(file.c_str());
    const Result written = run({"view", "CropRect", "-o", file}, words({20, 1, 2, 3, 4}));
    EXPECT_EQ(written.exit, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_NE(readFile(file).find("</html>"), std::string::npos);

    // An unknown type exits with 2 and an unreadable file with 3, apart from the 0 and 1 of a
    // finished read.
    const Result unknown = run({"view", "CropRec"});
    EXPECT_EQ(unknown.exit, 2);
    const Result missing = run({"view", "CropRect", scratch("no-such-file")});
    EXPECT_EQ(missing.exit, 3);
}

}  // namespace

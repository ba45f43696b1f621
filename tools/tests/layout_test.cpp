// The layout commands end to end: `schema` prints the frozen files, `compat`
// accepts exactly the changes a later version may make.

#include "introspect/layout.h"
#include "tools/tests/program.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace graphics_introspect;
using namespace graphics_parcel_test;
using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

// FROZEN_LAYOUT_DIR is a string literal supplied by the build and joined to the file name at
// compile time. The two files hold one layout in two forms.
const std::string kFrozenJson = FROZEN_LAYOUT_DIR "/v1.json";
const std::string kFrozenText = FROZEN_LAYOUT_DIR "/v1.txt";

// Parses the file anew on each call, so a caller may edit the result without touching another
// test's copy. ordered_json keeps the keys in the file's order.
Json frozenJson() { return Json::parse(readFile(kFrozenJson)); }

// Ends every line with a newline, the last one too, as the commands print them. An empty list
// gives "", which lets callers compare with "" to say that there are no differences.
std::string joined(const Lines& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// getline drops the newline, so "a" and "a\n" both give the single line "a"; firstDifference has
// to allow for that.
Lines linesOf(const std::string& text) {
    std::istringstream in(text);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "" when equal, else the first line that differs.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    const Lines want = linesOf(expected), got = linesOf(actual);
    // Runs to the end of the longer text, so a missing or extra line is reported against "(end)"
    // rather than passed over.
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string a = i < want.size() ? want[i] : "(end)";
        const std::string b = i < got.size() ? got[i] : "(end)";
        if (a != b) return "line " + std::to_string(i + 1) + ": expected \"" + a + "\", got \"" + b + "\"";
    }
    // Reached when all lines match. The texts can still differ in a final newline, "a" against
    // "a\n", and that must not count as equal.
    return expected == actual ? "" : "the same lines, different line ends";
}

// Compares each output with its frozen file down to the byte, so a change of wording or spacing
// fails as surely as a changed field.
TEST(SchemaCommand, PrintsTheFrozenFiles) {
    const Result text = run({"schema"});
    ASSERT_EQ(text.exit, 0) << text.err;
    // Compares the parsed layouts first, because its report names the records and fields that
    // changed, where the text comparison after it shows just the first differing line.
    EXPECT_EQ(joined(layoutDifferences(layoutFromText(readFile(kFrozenText)), layoutFromText(text.out), "frozen",
                                       "printed")),
              "");
    EXPECT_EQ(firstDifference(readFile(kFrozenText), text.out), "") << kFrozenText << " is not what `schema` prints";
    const Result json = run({"schema", "--json"});
    ASSERT_EQ(json.exit, 0) << json.err;
    EXPECT_EQ(firstDifference(readFile(kFrozenJson), json.out), "") << kFrozenJson << " is not what `schema --json` prints";
}

// Returns a reference into `layout`, so edits through it change the candidate itself. It must not
// be kept across a change to the list of records, which can move them.
Json& fieldsOf(Json& layout, const std::string& record) {
    for (Json& entry : layout["records"]) {
        if (entry["name"] == record) return entry["fields"];
    }
    // A misspelt record name in a case must fail its test loudly, not leave the candidate
    // unedited.
    throw std::runtime_error("no record " + record);
}

// One edit of the frozen layout and the verdict `compat` must give on it.
struct Candidate {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; all they work
    // on is the layout passed in.
    void (*edit)(Json& layout);
    // 0 when the candidate keeps everything, 1 when it breaks something and `report` is compared,
    // 2 when it is no layout at all.
    int exit;
    Lines report;  // for exit 1, every line of it
};

void PrintTo(const Candidate& candidate, std::ostream* os) { *os << candidate.name; }

// The table's tests run under the suite name FromV1/CompatCommand, so the plain
// TEST(CompatCommand, ...) further down doesn't clash with this fixture.
class CompatCommand : public testing::TestWithParam<Candidate> {};

TEST_P(CompatCommand, AcceptsOnlyAdditions) {
    Json candidate = frozenJson();
    GetParam().edit(candidate);
    const std::string file = scratch("candidate.json");
    // The temporary stream closes the file at the end of the statement, before `compat` reads it.
    std::ofstream(file) << candidate.dump(2);
    const Result compat = run({"compat", kFrozenJson, file});
    EXPECT_EQ(compat.exit, GetParam().exit) << compat.out << compat.err;
    if (GetParam().exit == 0) {
        EXPECT_NE(compat.out.find("keeps every record and field of"), std::string::npos) << compat.out;
    } else if (GetParam().exit == 1) {
        // Compares the whole output, so a difference that is missing, added or out of order fails.
        // For exit 2 the code alone is checked here; the messages of refused layouts have their
        // own test below.
        EXPECT_EQ(compat.out, joined(GetParam().report));
    }
}

INSTANTIATE_TEST_SUITE_P(
        FromV1, CompatCommand,
        testing::Values(
                Candidate{"Itself", [](Json&) {}, 0, {}},
                Candidate{"FieldAppended",
                          [](Json& layout) {
                              // Appending at the end moves no existing field, which is why it is
                              // accepted while the same field put in the middle would shift those
                              // after it.
                              fieldsOf(layout, "SfInfo").push_back(
                                      {{"name", "value11"}, {"kind", "int64"}, {"offset", 84}});
                          },
                          0, {}},
                Candidate{"RecordAdded",
                          [](Json& layout) {
                              // Copies the first record and gives the copy a new name and
                              // descriptor, so the addition is a complete record and doesn't
                              // repeat an existing one.
                              Json record = layout["records"][0];
                              record["name"] = "CropRect3d";
                              record["descriptor"] = "vendor.vantorel.hardware.graphics.CropRect3d";
                              layout["records"].push_back(record);
                          },
                          0, {}},
                Candidate{"FieldRemoved", [](Json& layout) { fieldsOf(layout, "SfInfo").erase(2); }, 1,
                          {"SfInfo.cropRect3: field removed", "SfInfo.value4: moved from field 4 to 3",
                           "SfInfo.value5: moved from field 5 to 4", "SfInfo.value6: moved from field 6 to 5",
                           "SfInfo.value7: moved from field 7 to 6", "SfInfo.value8: moved from field 8 to 7",
                           "SfInfo.value9: moved from field 9 to 8", "SfInfo.value10: moved from field 10 to 9"}},
                Candidate{"RecordRemoved",
                          [](Json& layout) { layout["records"].erase(1); },
                          1, {"DataspaceInfo: record removed"}},
                Candidate{"Retyped",
                          [](Json& layout) {
                              // Indices count from 0 while reports count fields from 1: [2] is
                              // value3. The three edits cover a changed kind, another nested
                              // record type and another array length. The report puts AiPqInfo
                              // before HwcInfoV1, though the edits run the other way.
                              fieldsOf(layout, "CropRect")[2]["kind"] = "int64";
                              fieldsOf(layout, "HwcInfoV1")[1]["type"] = "CropRect";
                              fieldsOf(layout, "AiPqInfo")[1]["length"] = 21;
                          },
                          1,
                          {"CropRect.value3: changed from int32 to int64",
                           "AiPqInfo.array2: changed from array of 20 int32 to array of 21 int32",
                           "HwcInfoV1.sfInfo: changed from record SfInfo to record CropRect"}},
                Candidate{"Reordered",
                          [](Json& layout) { std::swap(fieldsOf(layout, "AiPqInfo")[0], fieldsOf(layout, "AiPqInfo")[2]); },
                          1, {"AiPqInfo.value1: moved from field 1 to 3", "AiPqInfo.value3: moved from field 3 to 1"}},
                Candidate{"Renamed",
                          [](Json& layout) {
                              // The name stays CropRect, so the record is still found under it and
                              // the changed descriptor is reported by itself, not as one record
                              // removed and another added.
                              layout["records"][0]["descriptor"] = "vendor.vantorel.hardware.graphics.Crop";
                          },
                          1,
                          {"CropRect: descriptor changed from vendor.vantorel.hardware.graphics.CropRect to "
                           "vendor.vantorel.hardware.graphics.Crop"}},
                Candidate{"NotALayout", [](Json& layout) { layout = {{"records", {{{"name", "CropRect"}}}}}; }, 2, {}}),
        [](const testing::TestParamInfo<Candidate>& info) { return std::string(info.param.name); });

// A missing layout argument or one that is no layout is a usage error (2);
// a layout file that cannot be read is an input failure (3). The message
// names the file at fault.
TEST(CompatCommand, RefusesWhatIsNotTwoReadableLayouts) {
    // The first file fails as JSON syntax. The second is well-formed, but 1e400 lies beyond the
    // largest double, about 1.8e308, so it is refused for its value.
    const std::string notJson = scratch("not.json"), beyondADouble = scratch("beyond-a-double.json");
    std::ofstream(notJson) << "records: none";
    std::ofstream(beyondADouble) << R"({"records": 1e400})";
    const struct {
        std::vector<std::string> args;
        int exit;
        std::string error;
    } cases[] = {
            {{"compat", kFrozenJson}, 2, "NEW is required"},
            {{"compat", kFrozenJson, scratch("missing.json")}, 3, "cannot open " + scratch("missing.json")},
            {{"compat", notJson, kFrozenJson}, 2, notJson + ": the input is not valid JSON"},
            {{"compat", kFrozenJson, beyondADouble}, 2, beyondADouble + ": JSON $.records: 1e400 is out of range"},
    };
    for (const auto& c : cases) {
        const Result compat = run(c.args);
        // The cases share one test and have no names, so the arguments are printed to tell which
        // of them failed.
        const std::string context = testing::PrintToString(c.args);
        EXPECT_EQ(compat.exit, c.exit) << context;
        EXPECT_NE(compat.err.find(c.error), std::string::npos) << context << ": " << compat.err;
        // Even with one good layout given, nothing may reach standard output, where it could be
        // taken for a report of differences.
        EXPECT_EQ(compat.out, "") << context;
    }
}

}  // namespace

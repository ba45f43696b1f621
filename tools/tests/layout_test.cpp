// The frozen V1 layout: the built field lists must give exactly
// layout/v1.json, and each way a header edit could break it is caught and
// named; `schema` prints the frozen files, `compat` accepts exactly the
// changes a later version may make.

#include "layout.h"
#include "program.h"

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

namespace aidl::vendor::vantorel::hardware::graphics {

// CropRect as careless edits of its header would leave it.
struct CropRectRetyped {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int64_t value3 = 0;
    int32_t value4 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectRetyped, VANTOREL_GRAPHICS_FIELD(CropRectRetyped, value1),
        VANTOREL_GRAPHICS_FIELD(CropRectRetyped, value2), VANTOREL_GRAPHICS_FIELD(CropRectRetyped, value3),
        VANTOREL_GRAPHICS_FIELD(CropRectRetyped, value4))

struct CropRectSwapped {
    int32_t value1 = 0;
    int32_t value3 = 0;
    int32_t value2 = 0;
    int32_t value4 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectSwapped, VANTOREL_GRAPHICS_FIELD(CropRectSwapped, value1),
        VANTOREL_GRAPHICS_FIELD(CropRectSwapped, value3), VANTOREL_GRAPHICS_FIELD(CropRectSwapped, value2),
        VANTOREL_GRAPHICS_FIELD(CropRectSwapped, value4))

struct CropRectInserted {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t extra = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectInserted, VANTOREL_GRAPHICS_FIELD(CropRectInserted, value1),
        VANTOREL_GRAPHICS_FIELD(CropRectInserted, value2), VANTOREL_GRAPHICS_FIELD(CropRectInserted, extra),
        VANTOREL_GRAPHICS_FIELD(CropRectInserted, value3), VANTOREL_GRAPHICS_FIELD(CropRectInserted, value4))

struct CropRectRemoved {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value4 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectRemoved, VANTOREL_GRAPHICS_FIELD(CropRectRemoved, value1),
        VANTOREL_GRAPHICS_FIELD(CropRectRemoved, value2), VANTOREL_GRAPHICS_FIELD(CropRectRemoved, value4))

struct CropRectAppended {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectAppended, VANTOREL_GRAPHICS_FIELD(CropRectAppended, value1),
        VANTOREL_GRAPHICS_FIELD(CropRectAppended, value2), VANTOREL_GRAPHICS_FIELD(CropRectAppended, value3),
        VANTOREL_GRAPHICS_FIELD(CropRectAppended, value4), VANTOREL_GRAPHICS_FIELD(CropRectAppended, value5))

}  // namespace aidl::vendor::vantorel::hardware::graphics

namespace {

namespace graphics = aidl::vendor::vantorel::hardware::graphics;
using namespace graphics_parcel;
using namespace graphics_parcel_test;
using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

const std::string kFrozenJson = FROZEN_LAYOUT_DIR "/v1.json";
const std::string kFrozenText = FROZEN_LAYOUT_DIR "/v1.txt";


Json frozenJson() { return Json::parse(readFile(kFrozenJson)); }

std::string joined(const Lines& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(FrozenLayout, BuiltFieldListsGiveTheFrozenLayout) {
    EXPECT_EQ(joined(layoutDifferences(layoutFromJson(frozenJson()), builtLayout(), "frozen", "built")), "")
            << "the records' field lists no longer give " << kFrozenJson
            << "; V1 is frozen: append fields or add records in a new version instead";
}

// The built layout with CropRect replaced by one of its edited shapes.
template <typename Shape>
Layout withCropRect() {
    Layout layout = builtLayout();
    RecordLayout shape = layoutOf<Shape>(graphics::CropRect::descriptor);
    shape.name = "CropRect";
    layout.front() = shape;
    return layout;
}

struct Edit {
    const char* name;
    Layout (*layout)();
    Lines differences;  // from the frozen layout
    Lines incompatible;  // what compat reports
};

const char kSizeLine[] = "CropRect: frozen 20 bytes, built ";

void PrintTo(const Edit& edit, std::ostream* os) { *os << edit.name; }

class HeaderEdit : public testing::TestWithParam<Edit> {};

TEST_P(HeaderEdit, IsCaughtAndNamed) {
    const Layout frozen = layoutFromJson(frozenJson());
    const Layout edited = GetParam().layout();
    EXPECT_EQ(layoutDifferences(frozen, edited, "frozen", "built"), GetParam().differences);
    EXPECT_EQ(incompatibleChanges(frozen, edited), GetParam().incompatible);
}

INSTANTIATE_TEST_SUITE_P(
        CropRect, HeaderEdit,
        testing::Values(
                Edit{"Int32ToInt64", withCropRect<graphics::CropRectRetyped>,
                     {kSizeLine + std::string("24 bytes"),
                      "CropRect.value3: frozen value3 int32 @12, built value3 int64 @12",
                      "CropRect.value4: frozen value4 int32 @16, built value4 int32 @20"},
                     {"CropRect.value3: changed from int32 to int64"}},
                Edit{"TwoSwapped", withCropRect<graphics::CropRectSwapped>,
                     {"CropRect.value2: frozen value2 int32 @8, built value3 int32 @8",
                      "CropRect.value3: frozen value3 int32 @12, built value2 int32 @12"},
                     {"CropRect.value2: moved from field 2 to 3", "CropRect.value3: moved from field 3 to 2"}},
                Edit{"Inserted", withCropRect<graphics::CropRectInserted>,
                     {kSizeLine + std::string("24 bytes"),
                      "CropRect.value3: frozen value3 int32 @12, built extra int32 @12",
                      "CropRect.value4: frozen value4 int32 @16, built value3 int32 @16",
                      "CropRect.value4: built value4 int32 @20, not frozen"},
                     {"CropRect.value3: moved from field 3 to 4", "CropRect.value4: moved from field 4 to 5",
                      "CropRect.extra: inserted as field 3; new fields go after the 4 old ones"}},
                Edit{"Removed", withCropRect<graphics::CropRectRemoved>,
                     {kSizeLine + std::string("16 bytes"),
                      "CropRect.value3: frozen value3 int32 @12, built value4 int32 @12",
                      "CropRect.value4: frozen value4 int32 @16, not built"},
                     {"CropRect.value3: field removed", "CropRect.value4: moved from field 4 to 3"}},
                // Not V1 any more, but a change a V2 may make.
                Edit{"Appended", withCropRect<graphics::CropRectAppended>,
                     {kSizeLine + std::string("24 bytes"), "CropRect.value5: built value5 int32 @20, not frozen"},
                     {}}),
        [](const testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

Lines linesOf(const std::string& text) {
    std::istringstream in(text);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "" when equal, else the first line that differs.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    const Lines want = linesOf(expected), got = linesOf(actual);
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string a = i < want.size() ? want[i] : "(end)";
        const std::string b = i < got.size() ? got[i] : "(end)";
        if (a != b) return "line " + std::to_string(i + 1) + ": expected \"" + a + "\", got \"" + b + "\"";
    }
    return expected == actual ? "" : "the same lines, different line ends";
}

TEST(SchemaCommand, PrintsTheFrozenFiles) {
    const Result json = run({"schema", "--json"});
    ASSERT_EQ(json.exit, 0) << json.err;
    EXPECT_EQ(joined(layoutDifferences(layoutFromJson(frozenJson()), layoutFromJson(Json::parse(json.out)), "frozen",
                                       "printed")),
              "");
    EXPECT_EQ(firstDifference(readFile(kFrozenJson), json.out), "");
    const Result text = run({"schema"});
    ASSERT_EQ(text.exit, 0) << text.err;
    EXPECT_EQ(firstDifference(readFile(kFrozenText), text.out), "") << kFrozenText << " is not what `schema` prints";
}

Json& fieldsOf(Json& layout, const std::string& record) {
    for (Json& entry : layout["records"]) {
        if (entry["name"] == record) return entry["fields"];
    }
    throw std::runtime_error("no record " + record);
}

struct Candidate {
    const char* name;
    void (*edit)(Json& layout);
    int exit;
    Lines report;  // for exit 1, every line of it
};

void PrintTo(const Candidate& candidate, std::ostream* os) { *os << candidate.name; }

class CompatCommand : public testing::TestWithParam<Candidate> {};

TEST_P(CompatCommand, AcceptsOnlyAdditions) {
    Json candidate = frozenJson();
    GetParam().edit(candidate);
    const std::string file = scratch("candidate.json");
    std::ofstream(file) << candidate.dump(2);
    const Result compat = run({"compat", kFrozenJson, file});
    EXPECT_EQ(compat.exit, GetParam().exit) << compat.out << compat.err;
    if (GetParam().exit == 0) {
        EXPECT_NE(compat.out.find("keeps every record and field of"), std::string::npos) << compat.out;
    } else if (GetParam().exit == 1) {
        EXPECT_EQ(compat.out, joined(GetParam().report));
    }
}

INSTANTIATE_TEST_SUITE_P(
        FromV1, CompatCommand,
        testing::Values(
                Candidate{"Itself", [](Json&) {}, 0, {}},
                Candidate{"FieldAppended",
                          [](Json& layout) {
                              fieldsOf(layout, "SfInfo").push_back(
                                      {{"name", "value11"}, {"kind", "int64"}, {"offset", 84}});
                          },
                          0, {}},
                Candidate{"RecordAdded",
                          [](Json& layout) {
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
        const std::string context = testing::PrintToString(c.args);
        EXPECT_EQ(compat.exit, c.exit) << context;
        EXPECT_NE(compat.err.find(c.error), std::string::npos) << context << ": " << compat.err;
        EXPECT_EQ(compat.out, "") << context;
    }
}

}  // namespace

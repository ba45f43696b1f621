// The frozen V1 layout: the built field lists must give exactly
// layout/v1.txt, and each way a header edit could break it is caught and
// named, as is each change a later version may not make.

#include "catalog/registry.h"
#include "introspect/layout_of.h"

#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace aidl::vendor::vantorel::hardware::graphics {

// CropRect as careless edits of its header would leave it.
struct CropRectRetyped {
    int32_t value1 = 0;
    int32_t value2 = 0;
    // The edit is the type: int64 takes eight bytes where int32 took four, so value3 keeps offset
    // 12 but value4 moves from 16 to 20.
    int64_t value3 = 0;
    int32_t value4 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectRetyped, VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2), VANTOREL_GRAPHICS_FIELD(value3),
        VANTOREL_GRAPHICS_FIELD(value4))

struct CropRectSwapped {
    int32_t value1 = 0;
    // Both swapped fields are int32, so the size stays 20 bytes and only the names tell this shape
    // from the frozen one.
    int32_t value3 = 0;
    int32_t value2 = 0;
    int32_t value4 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectSwapped, VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value3), VANTOREL_GRAPHICS_FIELD(value2),
        VANTOREL_GRAPHICS_FIELD(value4))

struct CropRectInserted {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t extra = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectInserted, VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2), VANTOREL_GRAPHICS_FIELD(extra),
        VANTOREL_GRAPHICS_FIELD(value3), VANTOREL_GRAPHICS_FIELD(value4))

struct CropRectRemoved {
    int32_t value1 = 0;
    int32_t value2 = 0;
    // With value3 gone, value4 takes over offset 12 and the record shrinks by four bytes to 16.
    int32_t value4 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectRemoved, VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2), VANTOREL_GRAPHICS_FIELD(value4))

struct CropRectAppended {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    // Follows the old fields, so their offsets stay as they were and the new one starts at 20, the
    // old size.
    int32_t value5 = 0;
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};
VANTOREL_GRAPHICS_FIELD_LIST(CropRectAppended, VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2), VANTOREL_GRAPHICS_FIELD(value3),
        VANTOREL_GRAPHICS_FIELD(value4), VANTOREL_GRAPHICS_FIELD(value5))

}  // namespace aidl::vendor::vantorel::hardware::graphics

namespace {

namespace graphics = aidl::vendor::vantorel::hardware::graphics;
using namespace graphics_introspect;
using Lines = std::vector<std::string>;

const std::string kFrozenText = FROZEN_LAYOUT_DIR "/v1.txt";

// A file that cannot be opened gives an empty string rather than an error, so a caller that needs
// to tell must check for it. Binary mode keeps line ends as they are for an exact comparison.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Layout frozenLayout() { return layoutFromText(readFile(kFrozenText)); }

// No differences give an empty string, so a test can compare with "" and a failure prints the
// differences one to a line.
std::string joined(const Lines& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// The frozen file is read back whole: what layoutText prints of it is the file.
TEST(FrozenLayout, FileReadsBackAsItIsWritten) {
    const std::string text = readFile(kFrozenText);
    // Stops here for a missing file, since an empty text could otherwise come back as itself and
    // pass.
    ASSERT_NE(text, "") << kFrozenText << " is missing or empty";
    EXPECT_EQ(layoutText(layoutFromText(text)), text);
}

TEST(FrozenLayout, BuiltFieldListsGiveTheFrozenLayout) {
    EXPECT_EQ(joined(layoutDifferences(frozenLayout(), graphics_catalog::builtLayout(), "frozen", "built")), "")
            << "the records' field lists no longer give " << kFrozenText
            << "; V1 is frozen: append fields or add records in a new version instead";
}

// The built layout with CropRect replaced by one of its edited shapes.
template <typename Shape>
Layout withCropRect() {
    Layout layout = graphics_catalog::builtLayout();
    // The shape borrows CropRect's own descriptor and then its name, so that the only differences
    // left are in the fields and the size.
    RecordLayout shape = layoutOf<Shape>(graphics::CropRect::descriptor);
    shape.name = "CropRect";
    // Relies on CropRect being the first record of the built layout; with another record in front,
    // that one would be overwritten and CropRect would stay unedited.
    layout.front() = shape;
    return layout;
}

struct Edit {
    const char* name;
    // A function rather than a finished layout, so each shape's layout is built only when its test
    // runs.
    Layout (*layout)();
    Lines differences;  // from the frozen layout
    Lines incompatible;  // what compat reports
};

// The frozen size is the four-byte size header plus four int32 fields, 4 + 4 * 4 = 20.
const char kSizeLine[] = "CropRect: frozen 20 bytes, built ";

// GoogleTest finds this by argument-dependent lookup and prints the edit's name instead of the raw
// bytes of the struct.
void PrintTo(const Edit& edit, std::ostream* os) { *os << edit.name; }

class HeaderEdit : public testing::TestWithParam<Edit> {};

TEST_P(HeaderEdit, IsCaughtAndNamed) {
    const Layout frozen = frozenLayout();
    const Layout edited = GetParam().layout();
    // Compares the fields place by place, so one inserted field shows up as a difference at every
    // later place.
    EXPECT_EQ(layoutDifferences(frozen, edited, "frozen", "built"), GetParam().differences);
    // Judges fields by name against what a later version may do, so a field added at the end
    // passes here although it differs above.
    EXPECT_EQ(incompatibleChanges(frozen, edited), GetParam().incompatible);
}

// The size line appears only where the size changes, so TwoSwapped has none. In Inserted, extra
// takes the third place, which is headed by its frozen name value3, and the fifth place has no
// frozen field, so it is reported as built only. Removed is the mirror image: its fourth place has
// no built field.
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

}  // namespace

// Hex text as people paste it into the inspector: dumps, log lines with
// text before the bytes, escapes, Python literals, separators and either
// case; what the inspector says about what it skipped, where it stops on
// what is not bytes, and hex text far longer than the bytes it holds.

#include "program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// CropRect{-1, 2, 3, 4}, its first value all ones, as the tree shows it.
const std::string kCropRectTree = "CropRect @0: frame size 20\n  value1 @4: int32 = -1\n  value2 @8: int32 = 2\n"
                                  "  value3 @12: int32 = 3\n  value4 @16: int32 = 4\n";

struct PasteCase {
    const char* name;
    std::string text;
    std::vector<std::string> notes;  // lines of standard error, after "graphics-parcel: note: --hex input: "
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

const PasteCase kPastes[] = {
        // Upper-case digits are as good as lower-case ones.
        {"UpperCase", "14000000 FFFFFFFF 02000000 03000000 04000000\n", {}},
        {"HexdumpCanonical",
         "00000000  14 00 00 00 ff ff ff ff  02 00 00 00 03 00 00 00  |................|\n"
         "00000010  04 00 00 00                                       |....|\n"
         "00000014\n",
         {"skipped the hexdump offset on 3 lines (1 to 3)", "skipped the hexdump text column on 2 lines (1 to 2)"}},
        {"LogLineWithTextBeforeTheBytes",
         "12-21 07:15:08.123  1234  5678 D HwcDump: parcel(20 bytes): 14 00 00 00 ff ff ff ff 02 00 00 00 03 00 "
         "00 00 04 00 00 00\n",
         {"skipped the logcat timestamp, level and tag on line 1",
          "skipped the text before the bytes on line 1: \"parcel(20 bytes):\""}},
        {"BackslashEscapes", "\\x14\\x00\\x00\\x00\\xFF\\xff\\xff\\xff\\x02\\x00\\x00\\x00\\x03\\x00\\x00\\x00"
                             "\\x04\\x00\\x00\\x00\n",
         {}},
        {"PythonBytesLiteral", "b'\\x14\\x00\\x00\\x00\\xff\\xff\\xff\\xff\\x02\\x00\\x00\\x00\\x03\\x00\\x00\\x00"
                               "\\x04\\x00\\x00\\x00'\n",
         {}},
        {"ColonsAndDashes", "14:00:00:00:ff:ff:ff:ff\n02-00-00-00-03-00-00-00-04-00-00-00\n", {}},
};

class Paste : public testing::TestWithParam<PasteCase> {};

TEST_P(Paste, DecodesAndSaysWhatItSkipped) {
    const PasteCase& c = GetParam();
    const Result result = run({"decode", "CropRect", "--hex"}, c.text);
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out, kCropRectTree);
    std::string notes;
    for (const std::string& note : c.notes) notes += "graphics-parcel: note: --hex input: " + note + "\n";
    EXPECT_EQ(result.err, notes);
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Paste, testing::ValuesIn(kPastes),
                         [](const testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

// What is not bytes is named by line and column, in every command that
// reads hex text, and nothing is written.
TEST(GraphicsParcel, PasteThatIsNotBytesIsNamedByLineAndColumn) {
    const std::string text = "14000000 ffffffff\nparcel: 02000000 03000000 0400O000\n";
    const std::string message =
            "graphics-parcel: --hex input: line 2, column 31: 'O' is not a hex digit\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"decode", "CropRect", "--hex"}, {"identify", "--hex"}, {"view", "CropRect", "--hex"}}) {
        const Result result = run(args, text);
        EXPECT_EQ(result.exit, 2) << args[0];
        EXPECT_EQ(result.err, message) << args[0];
        EXPECT_EQ(result.out, "") << args[0];
    }
}

// The limit counts bytes, so a log whose lines carry long prefixes may be
// far longer than the 16 MiB of bytes: here 130 MiB of text for 16 MiB.
TEST(GraphicsParcel, HexTextLongerThanEightTimesItsBytesIsRead) {
    const std::string line =
            "12-21 07:15:08.123  1234  5678 D HwcDump: capture continues, bytes: " + std::string(16, '0') + "\n";
    const std::string file = scratch("long.log");
    {
        std::ofstream out(file, std::ios::binary);
        const std::string block = [&] {
            std::string lines;
            for (int i = 0; i < 4096; ++i) lines += line;
            return lines;
        }();
        // 8 bytes a line: 16 MiB of bytes.
        for (size_t bytes = 0; bytes < (size_t{16} << 20); bytes += 8 * 4096) out << block;
    }
    const Result result = run({"decode", "CropRect", "--hex", file});
    EXPECT_EQ(result.exit, 1) << result.err;
    EXPECT_NE(result.err.find("size header 0 is below 4"), std::string::npos) << result.err;
    std::remove(file.c_str());
}

}  // namespace

// Input as it reaches the inspector from logs and careless hands: hex text
// in the forms logs and dumps print it, binary input that is really text,
// the size limit on the bytes rather than their text, JSON nested without
// end, and a machine that runs out of memory.

#include "tools/tests/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// CropRect{1, 2, 3, 4} as the tree shows it read back.
const std::string kCropRectRead = "  value1 @4: int32 = 1\n  value2 @8: int32 = 2\n  value3 @12: int32 = 3\n"
                                  "  value4 @16: int32 = 4\n";

// One way of writing the same 20 bytes. The notes are compared whole and in order, so an empty
// list means that standard error must be empty.
struct HexFormCase {
    const char* name;
    std::string text;
    std::vector<std::string> notes;  // lines of standard error, after "graphics-parcel: note: --hex input: "
};

void PrintTo(const HexFormCase& c, std::ostream* os) { *os << c.name; }

// Each text stands for a little-endian size header, 14000000 = 0x14 = 20, and the four int32
// values 1 to 4. A new form has to spell these same bytes, because the test compares every case
// with one tree.
const HexFormCase kHexForms[] = {
        {"Words", "14000000 01000000 02000000 03000000 04000000\n", {}},
        {"BytesWithCommasAndCrLf", "14,00,00,00, 01,00,00,00,\r\n02,00,00,00,03,00,00,00,04,00,00,00\r\n", {}},
        {"ZeroXBytes", "0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0X02 0x00 0x00 0x00\n"
                       "0x03,0x00,0x00,0x00,0x04,0x00,0x00,0x00\n",
         {}},
        // The text column holds hex digits ("abcd") that must not be read as bytes.
        {"Xxd",
         "00000000: 1400 0000 0100 0000 0200 0000 0300 0000  ....abcd........\n"
         "00000010: 0400 0000                                ....\n",
         {"skipped the xxd offset on 2 lines (1 to 2)", "skipped the xxd text column on 2 lines (1 to 2)"}},
        {"XxdOfSingleBytes", "00000000: 14 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00  ....ab..........\n"
                             "00000010: 04 00 00 00                                      ....\n",
         {"skipped the xxd offset on 2 lines (1 to 2)", "skipped the xxd text column on 2 lines (1 to 2)"}},
        {"LogcatThreadtime",
         "12-21 07:15:08.123  1234  5678 D GraphicsHal: 14000000 01000000 02000000\n"
         "12-21 07:15:08.124  1234  5678 D GraphicsHal: 03000000 04000000\n",
         {"skipped the logcat timestamp, level and tag on 2 lines (1 to 2)"}},
        {"LogcatTime", "12-21 07:15:08.123 D/GraphicsHal( 1234): 14000000 01000000 02000000 03000000 04000000\n",
         {"skipped the logcat timestamp, level and tag on line 1"}},
        {"LogcatBrief", "D/GraphicsHal( 1234): 14000000 01000000 02000000 03000000\nD/GraphicsHal( 1234): 04000000\n",
         {"skipped the logcat level and tag on 2 lines (1 to 2)"}},
};

class HexForm : public testing::TestWithParam<HexFormCase> {};

// Only the notes differ from case to case: a form that lost, added or reordered a byte would
// change the tree or the exit status.
TEST_P(HexForm, ReadsTheBytesAndSaysWhatItSkipped) {
    const HexFormCase& c = GetParam();
    const Result result = run({"decode", "CropRect", "--hex"}, c.text);
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out, "CropRect @0: frame size 20\n" + kCropRectRead);
    std::string notes;
    for (const std::string& note : c.notes) notes += "graphics-parcel: note: --hex input: " + note + "\n";
    EXPECT_EQ(result.err, notes);
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, HexForm, testing::ValuesIn(kHexForms),
                         [](const testing::TestParamInfo<HexFormCase>& info) { return info.param.name; });

struct UnreadableCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string error;  // all of standard error after "graphics-parcel: "
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

// Lines and columns count from 1, and a column counts characters of the text, not bytes decoded.
// In "01000000 0200x000" the first item takes columns 1 to 8, the space 9 and "0200" 10 to 13,
// which puts the 'x' at 14.
const UnreadableCase kUnreadable[] = {
        {"LetterOnALaterLine", {"decode", "CropRect", "--hex"}, "14000000\n01000000 0200x000\n",
         "--hex input: line 2, column 14: 'x' is not a hex digit"},
        {"ControlCharacter", {"decode", "CropRect", "--hex"}, "1400\x01", "--hex input: line 1, column 5: byte 0x01 is not a hex digit"},
        {"ZeroXWord", {"decode", "CropRect", "--hex"}, "0x14 0x00000001\n",
         "--hex input: line 1, column 6: 0x00000001 is not a byte: a 0x-prefixed item has one or two hex digits; with "
         "--hex-words, eight are a 32-bit word"},
        {"LogLineWithWordsBeforeTheBytes", {"decode", "CropRect", "--hex"},
         "12-21 07:15:08.123  1234  5678 D GraphicsHal: parcel 14000000\n",
         "--hex input: no bytes; skipped the logcat timestamp, level and tag on line 1; skipped a logcat message that "
         "does not begin with hex on line 1: \"parcel 14000000\""},
        {"HalfAByteAtTheEnd", {"decode", "CropRect", "--hex"}, "14000000 0", 
         "--hex input: line 1, column 10: an odd number of hex digits leaves half a byte at the end"},
        {"DeepJson", {"encode", "CropRect"}, std::string(100000, '[') + std::string(100000, ']'),
         "JSON $" + [] {
             // The outermost array, $, is level 1 and each [0] goes one level deeper, so 32 of
             // them name the array at level 33, the first one refused.
             std::string path;
             for (int i = 0; i < 32; ++i) path += "[0]";
             return path;
         }() + ": nests deeper than 32 levels; no record's JSON nests that deep"},
        {"DeepJsonInsideARecord", {"encode", "SfInfo"}, R"({"cropRect2": )" + std::string(40, '[') + std::string(40, ']') + "}",
         "JSON $.cropRect2" + [] {
             // One index fewer than above, because the record's own object is level 1 and the
             // array in cropRect2 level 2; 31 steps further in is level 33 again.
             std::string path;
             for (int i = 0; i < 31; ++i) path += "[0]";
             return path;
         }() + ": nests deeper than 32 levels; no record's JSON nests that deep"},
};

class Unreadable : public testing::TestWithParam<UnreadableCase> {};

// Standard error is compared whole, so the message has to be the only one, and standard output
// must stay empty even where good bytes came before the bad character, as in LetterOnALaterLine.
TEST_P(Unreadable, SaysWhereAndWritesNothing) {
    const UnreadableCase& c = GetParam();
    const Result result = run(c.args, c.input);
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.err, "graphics-parcel: " + c.error + "\n");
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Unreadable, testing::ValuesIn(kUnreadable),
                         [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

struct TextAsBinaryCase {
    const char* name;
    std::string input;
    std::string warning;  // after "graphics-parcel: warning: "
};

void PrintTo(const TextAsBinaryCase& c, std::ostream* os) { *os << c.name; }

// Kept without the "warning: " prefix because the diff test below expects the same words after a
// file name.
const std::string kTextNotBytes =
        "the input is text, not parcel bytes: it holds no 0 byte and no control character; if it is hex text from a "
        "log or xxd, add --hex";
const std::string kJsonNotBytes =
        "the input is text that looks like JSON, not parcel bytes; `encode TYPE` turns JSON (a record's fields, or a "
        "decode --json report) into parcel bytes";

// These mark the edges of the two warnings: white space before the brace still counts as JSON,
// braces further on in source code do not, and tabs, newlines and UTF-8 letters do not stop an
// input from being text.
const TextAsBinaryCase kTextAsBinary[] = {
        {"Fields", "{\"value1\": 7, \"value2\": 1080}\n", kJsonNotBytes},
        {"DecodeReport", "  {\n  \"type\": \"CropRect\",\n  \"record\": {\"value1\": 1}\n}\n", kJsonNotBytes},
        {"SourceCode", "int main() {\n\treturn 0; // caf\xc3\xa9\n}\n", kTextNotBytes},
        {"XxdDump", "00000000: 1400 0000 0100 0000 0200 0000 0300 0000  ................\n", kTextNotBytes},
};

class TextAsBinary : public testing::TestWithParam<TextAsBinaryCase> {};

TEST_P(TextAsBinary, WarnsAndSaysWhatToDoInstead) {
    const TextAsBinaryCase& c = GetParam();
    const Result result = run({"decode", "CropRect"}, c.input);
    // Searched for rather than compared whole, since decode goes on to read the text as a record
    // and may report that too.
    EXPECT_NE(result.err.find("graphics-parcel: warning: " + c.warning + "\n"), std::string::npos) << result.err;
    // Parcel bytes hold a 0 in every small size header, so they never pass for text.
    const Result bytes = run({"decode", "CropRect"}, std::string("\x14\0\0\0\x31\x32\x33\x34", 8));
    // Half of these bytes are the printable "1234", and the zeros of the header 20 keep them from
    // being text. The explicit length 8 is needed, as a string built from the literal alone would
    // end at its first zero. The record is cut short, so other messages may appear; only the word
    // "text" may not.
    EXPECT_EQ(bytes.err.find("text"), std::string::npos) << bytes.err;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, TextAsBinary, testing::ValuesIn(kTextAsBinary),
                         [](const testing::TestParamInfo<TextAsBinaryCase>& info) { return info.param.name; });

// Hex text is at least twice the bytes it stands for: the 16 MiB limit
// counts the bytes.
TEST(GraphicsParcel, SixteenMiBLimitCountsTheBytesNotTheirHexText) {
    const size_t limit = size_t{16} << 20;
    std::string tenMiB;
    tenMiB.reserve(size_t{20} << 20);
    // Two digits a byte: 10 MiB of data is 20 MiB of text, which a limit on the text's length
    // would refuse.
    for (size_t i = 0; i < (size_t{10} << 20); ++i) tenMiB += "00";
    const Result accepted = run({"decode", "CropRect", "--hex"}, tenMiB);
    // Exit 1 with a complaint about the size header shows that the input got past the limit and
    // reached the decoder, which read the first four zero bytes as a size of 0.
    EXPECT_EQ(accepted.exit, 1) << accepted.err;
    EXPECT_NE(accepted.err.find("size header 0 is below 4"), std::string::npos) << accepted.err;

    // 2 * 16777216 + 2 digits are 16777217 bytes, one more than the limit allows.
    const Result over = run({"identify", "--hex"}, std::string(2 * limit + 2, '0'));
    EXPECT_EQ(over.exit, 2);
    EXPECT_EQ(over.err, "graphics-parcel: the parcel data in the hex text is larger than 16 MiB (16777216 bytes); no "
                        "parcel record is that large\n");
}

// The address space limit would stop an emulator or a sanitizer's runtime
// before the program itself; those builds skip it.
TEST(GraphicsParcel, OutOfMemoryIsAFailureOfTheToolNotAVerdict) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizer runtimes reserve more address space than the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "sanitizer runtimes reserve more address space than the limit";
#endif
#endif
    // Wrapped in std::string to compare the characters, as two literals would compare by address.
    // The macro has to be a string literal, since the message joins it to the text before it.
    if (std::string(GRAPHICS_PARCEL_LAUNCHER) != "") GTEST_SKIP() << "the program runs under " GRAPHICS_PARCEL_LAUNCHER;
    const std::string input = scratch("large"), err = scratch("large.err");
    // Exactly 16 MiB, the most the size limit accepts, so that memory runs out before the input
    // can be refused as too large.
    std::ofstream(input, std::ios::binary) << std::string(size_t{16} << 20, '\x55');
    // ulimit -v counts KiB: 30000 is about 29 MiB, which leaves some 13 MiB beside the input for
    // the program and its libraries. The limit is set in a shell of its own and so does not touch
    // the test process; exec then puts the program in that shell's place.
    const std::string command = "ulimit -v 30000; exec " + quoted(GRAPHICS_PARCEL) + " identify " + quoted(input) +
                                " >/dev/null 2>" + quoted(err);
    // The command holds quoted paths already and is quoted once more as a whole, because the shell
    // that system() starts must pass it to sh -c as one argument.
    const int status = std::system(("sh -c " + quoted(command)).c_str());
    // WEXITSTATUS means something only for a process that exited, so this has to come first and
    // stop the test.
    ASSERT_TRUE(WIFEXITED(status));
    // 4 is set apart from the 1 of a record that fails to decode and the 2 of input that is
    // refused.
    EXPECT_EQ(WEXITSTATUS(status), 4);
    EXPECT_EQ(readFile(err),
              "graphics-parcel: out of memory; the input may need more memory than this machine gives the tool\n");
}

}  // namespace

namespace {

// Two inputs: --hex-a and --hex-b say which is hex text, and every message
// about one of them starts with its file.
TEST(GraphicsParcel, DiffTakesHexPerSideAndNamesTheFileOfEveryMessage) {
    // The two files hold the same CropRect but for value4, 4 in the binary one and 5 in the dump,
    // so the diff has a single line to print.
    const std::string binary = scratch("a.bin"), hex = scratch("b.hex");
    std::ofstream(binary, std::ios::binary) << std::string("\x14\0\0\0\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0", 20);
    std::ofstream(hex) << "00000000: 1400 0000 0100 0000 0200 0000 0300 0000  ................\n"
                          "00000010: 0500 0000                                ....\n";
    // Exit 1 here reports the difference found, not a failure. With --hex-b alone the first file
    // is read as raw bytes.
    const Result mixed = run({"diff", "CropRect", binary, hex, "--hex-b"});
    EXPECT_EQ(mixed.exit, 1) << mixed.err;
    EXPECT_EQ(mixed.out, "value4: 4 -> 5\n");
    EXPECT_EQ(mixed.err, "graphics-parcel: note: " + hex + ": --hex input: skipped the xxd offset on 2 lines (1 to 2)\n"
                         "graphics-parcel: note: " + hex + ": --hex input: skipped the xxd text column on 2 lines (1 to 2)\n");

    // Without --hex-b the dump itself is taken for parcel bytes, and the warning has to name the
    // second file, not the first.
    const Result unread = run({"diff", "CropRect", binary, hex});
    EXPECT_NE(unread.err.find("graphics-parcel: warning: " + hex + ": " + kTextNotBytes + "\n"), std::string::npos)
            << unread.err;

    // The files change places but the option does not: --hex-b goes with the second position, now
    // the binary file, whose first byte 0x14 is no hex digit. The whole of standard error is this
    // one message, so nothing may be said about the dump read as bytes on the first side.
    const Result badHex = run({"diff", "CropRect", hex, binary, "--hex-b"});
    EXPECT_EQ(badHex.exit, 2);
    EXPECT_EQ(badHex.err, "graphics-parcel: " + binary + ": --hex input: line 1, column 1: byte 0x14 is not a hex digit\n");
}

}  // namespace

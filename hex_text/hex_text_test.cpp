// The hex text reader over the forms people paste, what it refuses and
// where, and the map from bytes back to the lines they came from.

#include "hex_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using hex_text::HexText;
using hex_text::readHexText;

// The bytes as bare lower-case hex, for readable failures.
std::string hexOf(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t byte : bytes) out += std::string{digits[byte >> 4], digits[byte & 15]};
    return out;
}

const std::string kCropRect = "1400000001000000020000000300000004000000";

struct FormCase {
    const char* name;
    std::string text;
    std::string bytes;               // as hexOf prints them
    std::vector<std::string> notes;  // every note, in order
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

const FormCase kForms[] = {
        {"UpperCaseDigits", "FFFFFFFF 7FfFfF80 aBcDeF01\n", "ffffffff7fffff80abcdef01", {}},
        {"ColonSeparated", "14:00:00:00:01:00:00:00\n02:00:00:00:03:00:00:00:04:00:00:00", kCropRect, {}},
        {"DashSeparated", "14-00-00-00-01-00-00-00-02-00-00-00-03-00-00-00-04-00-00-00", kCropRect, {}},
        {"BackslashEscapes", "\\x14\\x00\\x00\\x00\\x01\\x00\\x00\\x00\n\\x02\\x00\\x00\\x00 \\x03\\x00\\x00\\x00"
                             "\\x04\\x00\\x00\\x00",
         kCropRect, {}},
        {"PythonBytesLiteral", "b'\\x14\\x00\\x00\\x00T\\x00\\x00\\x00\\n\\t\\\\\\' \"\\0\\177'\n", "1400000054000000"
                                                                                                "0a095c27202200" "7f",
         {}},
        // Up to three digits, the largest \377, as Python reads them.
        {"OctalEscapesUpToAByte", "b'\\377\\0\\7\\77\\1234'", "ff00073f5334", {}},
        {"PythonLiteralsDoubleQuotedAndJoined", "data = (b\"'x\" b'\\xff')\n", "2778ff",
         {"skipped the text before the bytes on line 1: \"data = (\""}},
        // The text column holds hex digits and bars that must not be read as bytes.
        {"HexdumpCanonical",
         "00000000  14 00 00 00 01 00 00 00  02 00 00 00 03 00 00 00  |....ab|d........|\n"
         "00000010  04 00 00 00                                       |....|\n"
         "00000014\n",
         kCropRect, {"skipped the hexdump offset on 3 lines (1 to 3)", "skipped the hexdump text column on 2 lines (1 to 2)"}},
        {"HexdumpRepeatedRows",
         "00000000  01 02 03 04 05 06 07 08  09 0a 0b 0c 0d 0e 0f 10  |................|\n"
         "00000010  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  |................|\n"
         "*\n"
         "00000040  ff ff                                             |..|\n"
         "00000042\n",
         "0102030405060708090a0b0c0d0e0f10" + std::string(96, '0') + "ffff",
         {"skipped the hexdump offset on 4 lines (1 to 5)", "skipped the hexdump text column on 3 lines (1 to 4)",
          "repeated the row before hexdump's * (identical rows) on line 3"}},
        {"LogLineWithALabelBeforeTheBytes",
         "12-21 07:15:08.123  1234  5678 D HwcDump: parcel(20 bytes): 14 00 00 00 01 00 00 00 02 00 00 00\n"
         "12-21 07:15:08.124  1234  5678 D HwcDump: parcel(20 bytes): 03 00 00 00 04 00 00 00\n",
         kCropRect,
         {"skipped the logcat timestamp, level and tag on 2 lines (1 to 2)",
          "skipped the text before the bytes on 2 lines (1 to 2), first \"parcel(20 bytes):\""}},
        {"LabelWithEqualsSign", "payload= 14000000 01000000 02000000 03000000 04000000", kCropRect,
         {"skipped the text before the bytes on line 1: \"payload=\""}},
        {"LogcatWithYear", "2026-12-21 07:15:08.123  1234  5678 I Tag: 14000000 01000000 02000000 03000000 04000000",
         kCropRect, {"skipped the logcat timestamp, level and tag on line 1"}},
        {"HalfBytesAcrossBlanks", "1 4 0 0\n0 0\n", "140000", {}},
};

class Form : public testing::TestWithParam<FormCase> {};

TEST_P(Form, ReadsTheBytesAndNotesWhatItSkipped) {
    const FormCase& c = GetParam();
    const HexText text = readHexText(c.text);
    EXPECT_EQ(hexOf(text.bytes), c.bytes);
    EXPECT_EQ(text.notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(HexText, Form, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

struct RefusedCase {
    const char* name;
    std::string text;
    size_t line;
    size_t column;
    std::string reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase kRefused[] = {
        {"LetterInsideHex", "14000000\n01000000 0200x000\n", 2, 14, "'x' is not a hex digit"},
        // A typo in a line of hex is not taken for text before the bytes.
        {"TypoBeforeLaterBytes", "14000000 01z00000 02000000", 1, 12, "'z' is not a hex digit"},
        {"WordsWithoutALabel", "parcel 14000000", 1, 1, "'p' is not a hex digit"},
        {"TextAfterTheBytes", "tag: 14000000 end", 1, 16, "'n' is not a hex digit"},
        {"ZeroXWord", "0x14 0x00000001\n", 1, 6, "0x00000001 is not a byte: a 0x-prefixed item has two hex digits"},
        {"ShortEscape", "\\x1\\x00", 1, 1, "\\x takes two hex digits"},
        {"DoubledSeparator", "14::00", 1, 3, "':' is not a hex digit"},
        {"OddDigitsAtTheEnd", "14000000\n0", 2, 1, "an odd number of hex digits leaves half a byte at the end"},
        {"UnclosedLiteral", "b'\\x14", 1, 1, "the bytes literal has no closing '"},
        {"NonAsciiInLiteral", "b'caf\xc3\xa9'", 1, 6, "byte 0xc3 cannot stand in a bytes literal, which holds ASCII text only"},
        {"UnknownEscape", "b'\\q'", 1, 3, "\\q is not an escape of a bytes literal"},
        {"OctalEscapeAboveAByte", "b'\\400'", 1, 3, "the octal escape is more than a byte"},
        {"TextAfterALiteral", "b'ab' + x", 1, 7, "'+' follows a bytes literal"},
        {"RepeatToAnOffsetOffTheRows",
         "00000000  01 02 03 04                                       |....|\n*\n00000006\n", 3, 1,
         "hexdump's * on line 2 stands for whole rows like the one before it, which do not end at this offset"},
        {"RepeatWithoutAnOffset", "00000000  01 02 03 04                                       |....|\n*\n", 2, 1,
         "hexdump's * is not followed by the offset it repeats to"},
};

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, NamesTheLineAndColumn) {
    const RefusedCase& c = GetParam();
    try {
        readHexText(c.text);
        FAIL() << "read without error";
    } catch (const hex_text::HexTextError& error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(error.column(), c.column);
        EXPECT_EQ(error.reason(), c.reason);
        EXPECT_EQ(std::string(error.what()),
                  "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": " + c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(HexText, Refused, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Every byte leads back to its line and the text before it there, which
// holds a log line's time and tag.
TEST(HexText, EveryByteLeadsBackToItsLine) {
    const HexText text = readHexText("12-21 07:15:08.123  1234  5678 D Hwc: 14000000 0100\n"
                                     "\n"
                                     "0000 02000000\n"
                                     "12-21 07:15:09.500  1234  5678 D Hwc: id=7: 03\n");
    ASSERT_EQ(text.bytes.size(), 13u);
    ASSERT_EQ(text.lines.size(), 3u);
    EXPECT_EQ(text.lines[0].number, 1u);
    EXPECT_EQ(text.lines[0].before, "12-21 07:15:08.123  1234  5678 D Hwc: ");
    EXPECT_EQ(text.lines[1].number, 3u);
    EXPECT_EQ(text.lines[1].firstByte, 6u);
    EXPECT_EQ(text.lines[1].before, "");
    EXPECT_EQ(text.lines[2].before, "12-21 07:15:09.500  1234  5678 D Hwc: id=7: ");
    EXPECT_EQ(text.lineOf(0)->number, 1u);
    EXPECT_EQ(text.lineOf(5)->number, 1u);
    EXPECT_EQ(text.lineOf(6)->number, 3u);
    EXPECT_EQ(text.lineOf(12)->number, 4u);
    EXPECT_EQ(text.lineOf(13), nullptr);
}

// A byte split across lines belongs to the line of its first digit.
TEST(HexText, ByteSplitAcrossLinesBelongsToWhereItBegins) {
    const HexText text = readHexText("001\n4 22\n");
    EXPECT_EQ(hexOf(text.bytes), "001422");
    EXPECT_EQ(text.lineOf(1)->number, 1u);
    EXPECT_EQ(text.lineOf(2)->number, 2u);
    EXPECT_EQ(text.lineOf(2)->before, "4 ");
}

TEST(HexText, RefusesMoreBytesThanAllowed) {
    EXPECT_EQ(readHexText("00000000", 4).bytes.size(), 4u);
    EXPECT_THROW(readHexText("00000000 00", 4), hex_text::HexTextTooLarge);
    // A repeat counts as much as the rows it stands for.
    EXPECT_THROW(readHexText("00000000  00 00 00 00                                       |....|\n*\nfffffff0\n",
                             1024),
                 hex_text::HexTextTooLarge);
}

struct LogcatCase {
    const char* name;
    std::string line;
    std::string time, pid, tag;
    size_t end;  // where the message begins; 0 for a line that is no logcat line
};

void PrintTo(const LogcatCase& c, std::ostream* os) { *os << c.name; }

const LogcatCase kLogcat[] = {
        {"Threadtime", "12-21 07:15:08.123  1234  5678 D HwcDump : 54 00", "12-21 07:15:08.123", "1234", "HwcDump", 43},
        {"ThreadtimeWithYear", "2026-12-21 07:15:08.123 42 43 I Tag: x", "2026-12-21 07:15:08.123", "42", "Tag", 37},
        {"Time", "12-21 07:15:08.123 W/Hwc Dump( 1234): 54", "12-21 07:15:08.123", "1234", "Hwc Dump", 38},
        {"Brief", "  E/Tag(77): 54", "", "77", "Tag", 13},
        {"NoLevel", "12-21 07:15:08.123  1234  5678 Tag: 54", "", "", "", 0},
        {"TimeWithoutSeconds", "12-21 07:15 D/Tag( 1): 54", "", "", "", 0},
        {"BareHex", "54000000 01000000", "", "", "", 0},
};

class Logcat : public testing::TestWithParam<LogcatCase> {};

TEST_P(Logcat, ReadsTheTimePidAndTag) {
    const LogcatCase& c = GetParam();
    const std::optional<hex_text::LogcatHead> head = hex_text::readLogcatHead(c.line);
    ASSERT_EQ(head.has_value(), c.end != 0);
    if (!head) return;
    EXPECT_EQ(head->time, c.time);
    EXPECT_EQ(head->pid, c.pid);
    EXPECT_EQ(head->tag, c.tag);
    EXPECT_EQ(head->end, c.end);
}

INSTANTIATE_TEST_SUITE_P(HexText, Logcat, testing::ValuesIn(kLogcat),
                         [](const testing::TestParamInfo<LogcatCase>& info) { return info.param.name; });

}  // namespace

// The hex text reader over the forms people paste, what it refuses and
// where, the map from bytes back to the lines they came from, and logs read
// for chosen tags and processes.

#include "hex_text.h"
#include "log_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using hex_text::HexText;
using hex_text::ReadOptions;
using hex_text::readHexText;

// The bytes as bare lower-case hex, for readable failures.
std::string hexOf(const std::vector<uint8_t>& bytes) {
    // The high four bits pick the first digit and the low four the second, so 0x2f becomes "2f"
    // and a byte below 16 keeps its leading zero. The result is always twice as long as the input,
    // which lets expected strings be counted in pairs.
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The braces matter: they build a string of the two listed characters, where parentheses would
    // take the first character as a repeat count.
    for (uint8_t byte : bytes) out += std::string{digits[byte >> 4], digits[byte & 15]};
    return out;
}

// Twenty bytes: the 32-bit numbers 0x14, 1, 2, 3 and 4, each least significant byte first. Rows
// that spell the same bytes in different forms share it, so they differ only in their input.
const std::string kCropRect = "1400000001000000020000000300000004000000";

// One input read with the default options. The name becomes the last part of the test's name, so
// it has to be unique within its table and made of letters and digits.
struct FormCase {
    const char* name;
    std::string text;
    std::string bytes;               // as hexOf prints them
    // Compared as a whole list, so an extra, missing or reordered note fails the case. A note
    // counts its lines and then gives the first and last of them, so "4 lines (1 to 5)" leaves
    // room for one line in between that it does not cover.
    std::vector<std::string> notes;  // every note, in order
};

// googletest finds this overload through the argument's namespace and prints the case by name.
// Without it a failure would show the struct as raw bytes, so it has to stay in the same namespace
// as the type.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// In HexdumpRepeatedRows the rows at 0x00 and 0x10 hold 16 bytes each and the next offset is 0x40,
// so the * stands for the rows at 0x20 and 0x30. With the row at 0x10 that makes 48 zero bytes,
// the 96 zeros expected. In the octal row, \1234 ends after three digits: \123 is 0x53 and the 4
// left over is the character '4', 0x34. HalfBytesAcrossBlanks pairs 1 with 4, while the comma rows
// read a lone 0 as a whole zero byte.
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
        // Between commas a single digit is that byte's value, never half of one.
        {"CommaItemsWithSingleDigits", "0x14, 0, 0, 0x80", "14000080", {}},
        {"CommaItemsWithoutBlanks", "0x14,0,0,0,0x80", "1400000080", {}},
        {"CommaItemsOfWholeBytes", "14,0,a,ff,0000", "14000aff0000", {}},
        {"ZeroXWithOneDigit", "0x0 0x7 0xf", "00070f", {}},
        {"CrLfLineEnds", "14 00 00 00\r\n01 00 00 00\r\n", "1400000001000000", {}},
        {"CrLfLogLines",
         "12-21 07:15:08.123  1234  5678 D HwcDump: 14000000\r\n12-21 07:15:08.124  1234  5678 D HwcDump: 01000000\r\n",
         "1400000001000000", {"skipped the logcat timestamp, level and tag on 2 lines (1 to 2)"}},
        // Read as bytes unless words are asked for: a word's digits then stay in the order printed.
        {"EightDigitItemsAsBytes", "00000014 00000001", "0000001400000001", {}},
};

class Form : public testing::TestWithParam<FormCase> {};

TEST_P(Form, ReadsTheBytesAndNotesWhatItSkipped) {
    const FormCase& c = GetParam();
    // With one argument only the overload taking a byte limit fits, so the text is read with no
    // practical limit, no chosen tags or pids, and eight-digit items as bytes.
    const HexText text = readHexText(c.text);
    EXPECT_EQ(hexOf(text.bytes), c.bytes);
    EXPECT_EQ(text.notes, c.notes);
}

// The generator replaces googletest's numeric suffixes with the case names, giving
// HexText/Form.ReadsTheBytesAndNotesWhatItSkipped/UpperCaseDigits. A row can then be moved or
// inserted without renaming the others.
INSTANTIATE_TEST_SUITE_P(HexText, Form, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// An input that has to be refused, with the place and wording of the error. Line and column count
// from 1, and the column counts bytes.
struct RefusedCase {
    const char* name;
    std::string text;
    size_t line;
    size_t column;
    // Only the part after "line N, column M: ", as reason() returns it. The test puts the prefix
    // together itself.
    std::string reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase kRefused[] = {
        {"LetterInsideHex", "14000000\n01000000 0200x000\n", 2, 14, "'x' is not a hex digit"},
        // A typo in a line of hex is not taken for text before the bytes.
        {"TypoBeforeLaterBytes", "14000000 01z00000 02000000", 1, 12, "'z' is not a hex digit"},
        {"WordsWithoutALabel", "parcel 14000000", 1, 1, "'p' is not a hex digit"},
        {"TextAfterTheBytes", "tag: 14000000 end", 1, 16, "'n' is not a hex digit"},
        {"ZeroXWord", "0x14 0x00000001\n", 1, 6,
         "0x00000001 is not a byte: a 0x-prefixed item has one or two hex digits; with words, eight are a 32-bit word"},
        {"ZeroXThreeDigits", "0x140", 1, 1, "0x140 is not a byte: a 0x-prefixed item has one or two hex digits"},
        {"OddItemBetweenCommas", "0x14, 123, 0", 1, 7,
         "123 has an odd number of hex digits: between commas, one digit is a byte's value and more are whole bytes"},
        {"HalfByteBeforeACommaItem", "1 4 5 6, 7", 1, 5,
         "half a byte is left before an item set off by a comma, which stands alone"},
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
        // The checks sit in the handler, so without this line an input that was read successfully
        // would pass the test unchecked.
        FAIL() << "read without error";
    } catch (const hex_text::HexTextError& error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(error.column(), c.column);
        EXPECT_EQ(error.reason(), c.reason);
        // The message is rebuilt from the three parts, so what() cannot drift away from what the
        // accessors return.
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
    // Sizes are asserted rather than expected, since the lines below index into the vector and a
    // short one would be read out of range.
    ASSERT_EQ(text.bytes.size(), 13u);
    ASSERT_EQ(text.lines.size(), 3u);
    EXPECT_EQ(text.lines[0].line, 1u);
    EXPECT_TRUE(text.lines[0].logcat);
    EXPECT_EQ(text.lines[0].time, "12-21 07:15:08.123");
    EXPECT_EQ(text.lines[0].tag, "Hwc");
    EXPECT_EQ(text.lines[0].pid, "1234");
    EXPECT_EQ(text.lines[1].line, 3u);
    EXPECT_EQ(text.lines[1].firstByte, 6u);
    // A line without a head takes nothing over from the logcat line above it, neither the flag nor
    // the tag.
    EXPECT_FALSE(text.lines[1].logcat);
    EXPECT_EQ(text.lines[1].tag, "");
    EXPECT_EQ(text.lines[2].time, "12-21 07:15:09.500");
    EXPECT_EQ(text.lineOf(0)->line, 1u);
    EXPECT_EQ(text.lineOf(5)->line, 1u);
    EXPECT_EQ(text.lineOf(6)->line, 3u);
    EXPECT_EQ(text.lineOf(12)->line, 4u);
    // Thirteen bytes end at index 12, so index 13 is the first that has no line.
    EXPECT_EQ(text.lineOf(13), nullptr);
}

// A byte split across lines belongs to the line of its first digit.
TEST(HexText, ByteSplitAcrossLinesBelongsToWhereItBegins) {
    // The 1 ending the first line waits for the 4 that opens the second, and together they make
    // byte 1, 0x14. The second line's own first byte is therefore 0x22 at index 2, although its
    // first digit belongs to the byte before.
    const HexText text = readHexText("001\n4 22\n");
    EXPECT_EQ(hexOf(text.bytes), "001422");
    EXPECT_EQ(text.lineOf(1)->line, 1u);
    EXPECT_EQ(text.lineOf(2)->line, 2u);
    EXPECT_EQ(text.lineOf(2)->firstByte, 2u);
}

TEST(HexText, RefusesMoreBytesThanAllowed) {
    // Reaching the limit exactly is allowed; the fifth byte in the next check is the first one
    // refused.
    EXPECT_EQ(readHexText("00000000", 4).bytes.size(), 4u);
    EXPECT_THROW(readHexText("00000000 00", 4), hex_text::HexTextTooLarge);
    // A repeat counts as much as the rows it stands for.
    EXPECT_THROW(readHexText("00000000  00 00 00 00                                       |....|\n*\nfffffff0\n",
                             1024),
                 hex_text::HexTextTooLarge);
}

// One line given straight to readLogcatHead, with no reader around it.
struct LogcatCase {
    const char* name;
    std::string line;
    std::string time, pid, tag;
    size_t end;  // where the message begins; 0 for a line that is no logcat line
};

void PrintTo(const LogcatCase& c, std::ostream* os) { *os << c.name; }

// Each end is an offset from 0 that lies past the colon and the blank after it. In the Threadtime
// row the date and time take 18 characters, the two numbers with their blanks bring it to 30, the
// level to 32, and the tag, blank, colon and blank to 43, where "54" starts. Of the two numbers in
// that format the first is the pid: ThreadtimeWithYear expects 42, not 43. A tag may hold a blank
// inside it, as in "Hwc Dump".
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
    // An end of 0 marks a row that must have no head. This has to be an ASSERT, because the checks
    // further down dereference the head.
    ASSERT_EQ(head.has_value(), c.end != 0);
    if (!head) return;
    EXPECT_EQ(head->time, c.time);
    EXPECT_EQ(head->pid, c.pid);
    EXPECT_EQ(head->tag, c.tag);
    EXPECT_EQ(head->end, c.end);
}

INSTANTIATE_TEST_SUITE_P(HexText, Logcat, testing::ValuesIn(kLogcat),
                         [](const testing::TestParamInfo<LogcatCase>& info) { return info.param.name; });

// A logcat line in the threadtime format, as `adb logcat` prints it.
std::string logcat(const std::string& time, const std::string& pid, const std::string& tag, const std::string& message) {
    // The pid is printed twice because the threadtime format has a process and a thread column;
    // here both are the same. The date is fixed and has no year, and there is no line end, which
    // joined() adds.
    return "12-21 " + time + "  " + pid + "  " + pid + " D " + tag + ": " + message;
}

// Puts the line end after every line, the last one too. A case that needs a log broken off in
// mid-line appends the unfinished line to the result itself.
std::string joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// An empty list leaves that side unrestricted; when both are given, a line has to match one of the
// tags and one of the pids.
ReadOptions chosen(std::vector<std::string> tags, std::vector<std::string> pids = {}) {
    ReadOptions options;
    options.tags = std::move(tags);
    options.pids = std::move(pids);
    // Pinned because 0 would mean the current year, and the expected milliseconds would then
    // change with the date the tests run on.
    options.year = 2026;
    return options;
}

// A device's log: our dumps among other tags' and processes' messages.
const std::vector<std::string> kDeviceLog = {
        "--------- beginning of main",
        logcat("07:15:08.123", "1234", "HwcDump", "14000000 01000000"),
        logcat("07:15:08.124", "999", "ActivityManager", "Start proc 4321:com.example/u0a12 for activity"),
        logcat("07:15:08.125", "1234", "HwcDump", "02000000"),
        logcat("07:15:08.126", "77", "HwcDump", "0a0b0c0d"),
        logcat("07:15:08.127", "1234", "HwcDump", "capture 2 done"),
        logcat("07:15:08.128", "999", "Other", "ff"),
};

// A log read with options of its own, checked for its bytes, for the lines they came from and for
// the notes.
struct LogCase {
    const char* name;
    std::string text;
    ReadOptions options;
    std::string bytes;
    // Counted from 1 over the whole text, skipped lines included, so the numbers may have gaps:
    // choosing the tag HwcDump from the device log gives 2, 4 and 5.
    std::vector<size_t> lines;  // the number of each line that holds bytes
    std::vector<std::string> notes;
};

void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

// The year stays 0, so times read with these options depend on the current date. Cases using them
// must not compare milliseconds.
ReadOptions asWords() {
    ReadOptions options;
    options.words = true;
    return options;
}

const LogCase kLogs[] = {
        {"ChosenTag", joined(kDeviceLog), chosen({"HwcDump"}), "1400000001000000020000000a0b0c0d", {2, 4, 5},
         {"skipped the logcat timestamp, level and tag on 4 lines (2 to 6)",
          "skipped the message of another tag or pid on 2 lines (3 to 7)",
          "skipped text that is no logcat message on line 1: \"--------- beginning of main\"",
          "skipped a logcat message that does not begin with hex on line 6: \"capture 2 done\""}},
        {"ChosenPid", joined(kDeviceLog), chosen({}, {"1234"}), "140000000100000002000000", {2, 4},
         {"skipped the logcat timestamp, level and tag on 3 lines (2 to 6)",
          "skipped the message of another tag or pid on 3 lines (3 to 7)",
          "skipped text that is no logcat message on line 1: \"--------- beginning of main\"",
          "skipped a logcat message that does not begin with hex on line 6: \"capture 2 done\""}},
        {"ChosenTagsAndPids", joined(kDeviceLog), chosen({"HwcDump", "Other"}, {"77", "999"}), "0a0b0c0dff", {5, 7},
         {"skipped the logcat timestamp, level and tag on 2 lines (5 to 7)",
          "skipped the message of another tag or pid on 4 lines (2 to 6)",
          "skipped text that is no logcat message on line 1: \"--------- beginning of main\""}},
        // Without a choice every logcat message is read; one that does not begin with hex is passed over.
        {"EveryTag", joined({kDeviceLog.begin() + 1, kDeviceLog.end()}), ReadOptions{},
         "1400000001000000020000000a0b0c0dff", {1, 3, 4, 6},
         {"skipped the logcat timestamp, level and tag on 6 lines (1 to 6)",
          "skipped a logcat message that does not begin with hex on 2 lines (2 to 5), first \"Start proc "
          "4321:com.example/u0a12 for activity\""}},
        {"CrLfLineEnds", joined(kDeviceLog, "\r\n"), chosen({"HwcDump"}, {"1234"}), "140000000100000002000000", {2, 4},
         {"skipped the logcat timestamp, level and tag on 3 lines (2 to 6)",
          "skipped the message of another tag or pid on 3 lines (3 to 7)",
          "skipped text that is no logcat message on line 1: \"--------- beginning of main\"",
          "skipped a logcat message that does not begin with hex on line 6: \"capture 2 done\""}},
        // A log cut while it was written: in the middle of a line's head, or of its bytes.
        {"CutInTheHead", joined({kDeviceLog[1]}) + "12-21 07:15:0", chosen({"HwcDump"}), "1400000001000000", {1},
         {"skipped the logcat timestamp, level and tag on line 1",
          "skipped text that is no logcat message on line 2: \"12-21 07:15:0\""}},
        {"CutInTheBytes", joined({kDeviceLog[1]}) + logcat("07:15:09.000", "1234", "HwcDump", "0200"),
         chosen({"HwcDump"}), "14000000010000000200", {1, 2},
         {"skipped the logcat timestamp, level and tag on 2 lines (1 to 2)"}},
        // Words as a "%08x" log and `od -tx4` print them.
        {"WordsInALog", joined({logcat("07:15:08.123", "1234", "HwcDump", "00000014 00000001 0x00000002")}),
         asWords(), "140000000100000002000000", {1}, {"skipped the logcat timestamp, level and tag on line 1"}},
        {"WordsOfOd", "0000000 00000014 00000001 00000002 00000003\n0000020 00000004\n0000024\n", asWords(),
         "1400000001000000020000000300000004000000", {1, 2}, {"skipped the od offset on 3 lines (1 to 3)"}},
        {"WordsBesideBytes", "00000014 01 00 00 00", asWords(), "1400000001000000", {1}, {}},
};

class Log : public testing::TestWithParam<LogCase> {};

TEST_P(Log, ReadsTheChosenLinesAndCountsTheRest) {
    const LogCase& c = GetParam();
    const HexText text = readHexText(c.text, c.options);
    EXPECT_EQ(hexOf(text.bytes), c.bytes);
    std::vector<size_t> lines;
    // Reduced to the line numbers, so that a failure prints two short lists to compare.
    for (const hex_text::SourceLine& line : text.lines) lines.push_back(line.line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(text.notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(HexText, Log, testing::ValuesIn(kLogs),
                         [](const testing::TestParamInfo<LogCase>& info) { return info.param.name; });

// A fault after a message's bytes have begun is an error, not a message skipped.
TEST(HexText, BadCharacterInAChosenLineIsReported) {
    // The second message starts with a good item, 02000000, and breaks in the next one. That good
    // start is what separates it from "capture 2 done", which is skipped with a note.
    const std::string text = joined({kDeviceLog[1], logcat("07:15:09.000", "1234", "HwcDump", "02000000 0z000000")});
    try {
        readHexText(text, chosen({"HwcDump"}));
        FAIL() << "read without error";
    } catch (const hex_text::HexTextError& error) {
        EXPECT_EQ(error.line(), 2u);
        EXPECT_EQ(error.reason(), "'z' is not a hex digit");
    }
}

TEST(HexText, LinesKeepTheirSourceAndTime) {
    const HexText text = readHexText(joined(kDeviceLog), chosen({"HwcDump"}));
    ASSERT_EQ(text.lines.size(), 3u);
    const hex_text::SourceLine& other = text.lines[2];
    EXPECT_EQ(other.time, "12-21 07:15:08.126");
    EXPECT_EQ(other.pid, "77");
    EXPECT_EQ(other.tag, "HwcDump");
    // Milliseconds since 1970 with the log's time taken as UTC: 2026-12-21 is day 20808, and 20808
    // * 86400 plus 26108 seconds for 07:15:08 gives 1797837308, followed by the .126.
    EXPECT_EQ(other.millis, std::optional<int64_t>(1797837308126));
}

// A record read across these spans would hold bytes of two processes or tags.
TEST(HexText, FindsASpanThatCrossesToAnotherSource) {
    const HexText text = readHexText(joined({logcat("07:15:08.123", "1234", "HwcDump", "14000000 01000000 02000000"),
                                             logcat("07:15:08.124", "999", "HwcDump", "03000000"),
                                             logcat("07:15:08.125", "1234", "Other", "04000000"),
                                             logcat("07:15:08.126", "1234", "Other", "05000000"),
                                             "06000000"}));
    struct Span {
        size_t begin, end;
        size_t other;  // the line of another source, 0 for none
    };
    const Span spans[] = {{0, 12, 0}, {0, 13, 2}, {4, 20, 2}, {12, 16, 0}, {13, 20, 3}, {16, 24, 0}, {16, 28, 5}};
    for (const Span& span : spans) {
        const hex_text::SourceLine* other = hex_text::otherSourceIn(text.lines, span.begin, span.end);
        // Lines are numbered from 1, which leaves 0 free to mean that no other source was found.
        EXPECT_EQ(other ? other->line : 0, span.other) << span.begin << " to " << span.end;
    }
}

// What is kept of a line does not grow with the text before its bytes.
TEST(HexText, KeepsABoundedPartOfEachLine) {
    // 65536 characters, none of them a hex digit, so on the plain lines the run can only be a
    // label.
    const std::string padding(64 << 10, 'x');
    std::string text;
    for (int line = 0; line < 64; ++line) text += padding + ": 04000000\n";
    // Here the long run stands where the tag goes, which tests the cut of a stored field and not
    // just of a skipped label.
    text += "12-21 07:15:08.123  1234  5678 D " + padding + ": 04000000\n";
    const HexText read = readHexText(text);
    ASSERT_EQ(read.lines.size(), 65u);
    size_t kept = 0;
    for (const hex_text::SourceLine& line : read.lines) kept += line.time.size() + line.tag.size() + line.pid.size();
    EXPECT_EQ(read.lines.back().tag.size(), hex_text::kMaxLogField);
    // The 64 plain lines keep no time, tag or pid. The last keeps 18 bytes of time, 4 of pid and
    // 128 of tag, 150 in all and well below the 256 allowed.
    EXPECT_LE(kept, 2 * hex_text::kMaxLogField);
    // Notes quote skipped text, so they need a bound of their own; otherwise the 64 KiB label
    // would come back in full.
    for (const std::string& note : read.notes) EXPECT_LT(note.size(), 200u) << note;
}

// A note quotes the text it skipped up to a character, never into one.
TEST(HexText, NoteCutsTheSkippedTextBetweenCharacters) {
    // The first two-byte character takes bytes 59 and 60, counted from 0. A cut after 60 bytes
    // would split it, so the quote has to fall back to the 59 letters before it.
    const std::string label = std::string(59, 'a') + "\xc3\xa9\xc3\xa9 label:";
    const HexText text = readHexText(label + " 14000000");
    ASSERT_EQ(text.notes.size(), 1u);
    EXPECT_EQ(text.notes[0], "skipped the text before the bytes on line 1: \"" + std::string(59, 'a') + "...\"");
}

// A dump's "*" up to a far offset is refused before its rows are made.
TEST(HexText, RefusesAFarRepeatBeforeHoldingIt) {
    // One row of 16 bytes and a *, left without the closing offset so that each check can add its
    // own.
    const std::string dump = "00000000  14 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  |................|\n*\n";
    // The offset 0x40000000 asks for 1 GiB against a limit of 16 MiB.
    EXPECT_THROW(readHexText(dump + "0000000040000000\n", size_t{16} << 20), hex_text::HexTextTooLarge);
    // 0x1010 is 4112, one row of 16 bytes past the limit of 4096. The next check ends at 0x1000,
    // which is 4096 exactly: the row given and 255 repeats of it.
    EXPECT_THROW(readHexText(dump + "00001010\n", 4096), hex_text::HexTextTooLarge);
    EXPECT_EQ(readHexText(dump + "00001000\n", 4096).bytes.size(), 4096u) << "the limit itself is allowed";
}

// The two lists run in parallel and need the same length, since the test indexes both by the
// position in times.
struct ClockCase {
    const char* name;
    int year;
    std::vector<std::string> times;             // read in turn by one clock
    std::vector<std::optional<int64_t>> millis;  // what each reads as
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

// FullDateAsWritten passes 2020 to show that a written year wins over the caller's. In NewYear the
// two times are 6 ms apart, so the clock has to move to 2027 rather than jump back a year. Digits
// past the third are cut, not rounded: .1239 is 123 ms, while .1 is 100 ms. NotADate tries a 13th
// month, a 31st of April, hour 24, missing seconds and a point with no digits after it.
const ClockCase kClock[] = {
        {"YearLessTakesTheCallersYear", 2026, {"12-21 07:15:08.123"}, {1797837308123}},
        {"FullDateAsWritten", 2020, {"2026-12-21 07:15:08.123"}, {1797837308123}},
        {"NewYear", 2026, {"12-31 23:59:59.999", "01-01 00:00:00.005"}, {1798761599999, 1798761600005}},
        // A line a second out of order stays in its year.
        {"SlightlyBackwards", 2026, {"12-21 07:15:09.123", "12-21 07:15:08.123"}, {1797837309123, 1797837308123}},
        {"LeapDayInALeapYear", 2028, {"02-29 12:00:00.000", "03-01 00:00:00"}, {1835438400000, 1835481600000}},
        // Never moved to 03-01: outside a leap year the day has no time.
        {"LeapDayOutsideALeapYear", 2026, {"02-29 12:00:00.000", "03-01 10:00:00"}, {std::nullopt, 1772359200000}},
        {"FractionsBeyondMilliseconds", 2026, {"12-21 07:15:08.1239", "12-21 07:15:08.1"},
         {1797837308123, 1797837308100}},
        {"NotADate", 2026, {"13-01 00:00:00", "04-31 00:00:00", "12-21 24:00:00", "12-21 07:15", "12-21 07:15:08."},
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
};

class Clock : public testing::TestWithParam<ClockCase> {};

TEST_P(Clock, ReadsEachTimeOnOneAxis) {
    const ClockCase& c = GetParam();
    // One clock serves the whole row and reads it in order, because the year it gives a date
    // depends on the times read before. A new clock for each time would not see New Year pass.
    hex_text::LogClock clock(c.year);
    for (size_t i = 0; i < c.times.size(); ++i) EXPECT_EQ(clock.millis(c.times[i]), c.millis[i]) << c.times[i];
}

INSTANTIATE_TEST_SUITE_P(HexText, Clock, testing::ValuesIn(kClock),
                         [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

}  // namespace

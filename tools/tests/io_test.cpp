// graphics-parcel end to end, its input and output: what it refuses and how
// it says so, input size, output files, hex, output that cannot be written
// and file names that are not text.

#include "tools/tests/bytes.h"
#include "tools/tests/program.h"
#include "tools/tests/record_images.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// Puts `last` after `zeros` zeros, so the array has zeros + 1 elements: jsonArray(63, "true") has
// 64, the bad one at index 63. In bytes that is 2 per zero, the length of `last` and 2 brackets:
// jsonArray(20000, "[]") is 40000 + 2 + 2 = 40004, the size a refusal below must quote.
std::string jsonArray(size_t zeros, const std::string& last) {
    std::string out = "[";
    for (size_t i = 0; i < zeros; ++i) out += "0,";
    return out + last + "]";
}

// One command line that must fail. `input` is handed to the program along with the arguments, and
// stays empty where the command is refused before it matters or reads a named file.
struct RefusalCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    std::string input;
    // In the table 1 means that nothing decoded, 2 that the arguments or the input were refused,
    // and 3 that a file could not be opened or read. The value also decides whether standard
    // output is checked.
    int exit;
    std::string error;  // must appear in standard error
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name;
// otherwise a failure would show the struct as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// A whole CropRect of 20 bytes in little-endian words: 14000000 is 0x14 = 20, the size with the
// header itself counted, then the values 1 to 4. It must stay above the tables that copy it,
// because objects of one source file are initialized in the order they are defined.
const std::string kCropRectHex = "14000000 01000000 02000000 03000000 04000000";

// The numeric cases sit on the edges of their types, where rounding to a double would hide the
// error: -9223372036854775809 and 9223372036854775807.5 both round to a magnitude of 2^63.
// Messages must therefore quote the number as typed, 2.50 and not 2.5. Long quotations stop after
// 80 bytes and give the full size: 100000 x's with their two quotes make 100002 bytes, shown as
// one quote and 79 x's. For the long key, "$." takes the first two bytes and leaves room for 78
// k's.
const RefusalCase kRefusals[] = {
        {"NoCommand", {}, "", 2, "a command is required"},
        {"UnknownCommand", {"explain"}, "", 2, "unknown command explain; the commands are list, sample, decode"},
        {"MissingType", {"decode"}, "", 2, "TYPE is required"},
        {"UnknownType", {"decode", "CropRectangle"}, "", 2, "unknown record type CropRectangle"},
        {"UnknownTypeThatIsNotText", {"decode", "Crop\xff\x1bRect"}, "", 2, "unknown record type Crop\\xff\\x1bRect;"},
        {"SeedThatIsNotText", {"sample", "CropRect", "--seed", "1\xff"}, "", 2, "--seed 1\\xff: expected"},
        {"UnknownOption", {"decode", "CropRect", "--verbose"}, "", 2, "--verbose"},
        {"BadColorChoice", {"--color=sometimes", "list"}, "", 2, "sometimes"},
        {"SeedNotANumber", {"sample", "CropRect", "--seed", "x"}, "", 2, "--seed"},
        {"MissingFile", {"decode", "CropRect", "/nonexistent/parcel"}, "", 3, "cannot open /nonexistent/parcel"},
        {"DirectoryAsInput", {"identify", "/"}, "", 3, "cannot read /: Is a directory"},
        {"MissingJsonFile", {"encode", "CropRect", "/nonexistent/json"}, "", 3, "cannot open /nonexistent/json"},
        {"SecondDiffFileMissing", {"diff", "CropRect", "-", "/nonexistent/b"}, "", 3, "cannot open /nonexistent/b"},
        {"NotHex", {"decode", "CropRect", "--hex"}, "14 0z", 2, "line 1, column 5: 'z' is not a hex digit"},
        {"HalfAByteOfHex", {"decode", "CropRect", "--hex"}, "14 0", 2, "odd number of hex digits"},
        {"OffsetBeyondTheInput", {"decode", "CropRect", "--hex", "--offset", "21"}, kCropRectHex, 2,
         "--offset 21 lies outside the input's 20 bytes"},
        {"NegativeOffset", {"identify", "--hex", "--offset", "-1"}, kCropRectHex, 2, "--offset -1 lies outside"},
        {"NothingDecodes", {"identify", "--hex"}, "01000000", 1, "no record type decodes these bytes"},
        {"JsonSyntax", {"encode", "CropRect"}, "{\"value1\": ", 2, "the input is not valid JSON"},
        {"JsonNotAnObject", {"encode", "CropRect"}, "[1, 2]", 2, "$: expected an object (CropRect)"},
        {"JsonUnknownField", {"encode", "HwcInfoV1"}, R"({"sfInfo": {"cropRect3": {"value5": 1}}})", 2,
         "$.sfInfo.cropRect3.value5: CropRect has no such field"},
        {"JsonWrongType", {"encode", "CropRect"}, R"({"value1": "1"})", 2,
         "$.value1: expected an integer from -2147483648 to 2147483647 (int32), got \"1\""},
        {"JsonFraction", {"encode", "FrameNumberInfo"}, R"({"frameNumber": 1.5})", 2, "$.frameNumber: expected an integer"},
        {"JsonOutOfEightBits", {"encode", "DolbyFaceBeautyData"}, R"({"value1": 300})", 2,
         "$.value1: 300 is out of range for int8: expected an integer from -128 to 127"},
        {"JsonOutOfSixtyFourBits", {"encode", "FrameNumberInfo"}, R"({"frameNumber": 9223372036854775808})", 2,
         "$.frameNumber: 9223372036854775808 is out of range"},
        {"JsonArrayTooShort", {"encode", "NnModelInfo"}, R"({"array15": [1, 2]})", 2,
         "$.array15: expected 64 elements, got 2"},
        {"JsonBadArrayElement", {"encode", "NnModelInfo"}, "{\"array15\": " + jsonArray(63, "true") + "}", 2,
         "$.array15[63]: expected an integer from -128 to 127 (int8), got true"},
        {"JsonBadElementField", {"encode", "IspStatisticsBatch"}, R"({"entries": [{}, {"bins": []}, {}, {}]})", 2,
         "$.entries[1].bins: IspStatistics has no such field"},
        {"JsonBeyondInt32AsTyped", {"encode", "CropRect"}, R"({"value2": 1e23})", 2,
         "$.value2: 1e23 is out of range for int32: expected an integer from -2147483648 to 2147483647"},
        {"JsonBeyondSixtyFourBitsAsTyped", {"encode", "CropRect"}, R"({"value3": 99999999999999999999})", 2,
         "$.value3: 99999999999999999999 is out of range for int32"},
        {"JsonBeyondInt64AsTyped", {"encode", "FrameNumberInfo"}, R"({"frameNumber": -9.3e18})", 2,
         "$.frameNumber: -9.3e18 is out of range for int64"},
        {"JsonBelowInt64AsTyped", {"encode", "FrameNumberInfo"}, R"({"frameNumber": -9223372036854775809})", 2,
         "$.frameNumber: -9223372036854775809 is out of range for int64"},
        {"JsonFarBelowInt64AsTyped", {"encode", "FrameNumberInfo"}, R"({"frameNumber": -9223372036854775900})", 2,
         "$.frameNumber: -9223372036854775900 is out of range for int64"},
        {"JsonHalfAboveInt64AsTyped", {"encode", "FrameNumberInfo"}, R"({"frameNumber": 9223372036854775807.5})", 2,
         "$.frameNumber: 9223372036854775807.5 is out of range for int64"},
        {"JsonHalfAboveInt32AsTyped", {"encode", "CropRect"}, R"({"value1": 2147483647.5})", 2,
         "$.value1: 2147483647.5 is out of range for int32"},
        {"JsonLowestInt64WrittenAsAFraction", {"encode", "FrameNumberInfo"}, R"({"frameNumber": -9223372036854775808.0})",
         2, "$.frameNumber: expected an integer from -9223372036854775808 to 9223372036854775807 (int64), got "
            "-9223372036854775808.0"},
        {"JsonBeyondADouble", {"encode", "CropRect"}, R"({"value2": 1e400})", 2,
         "JSON $.value2: 1e400 is out of range: beyond any number a double holds"},
        {"JsonHugeValueQuotedInPart", {"encode", "CropRect"}, "{\"value1\": \"" + std::string(100000, 'x') + "\"}", 2,
         "got \"" + std::string(79, 'x') + "... (100002 bytes)"},
        {"JsonHugeNestedValueQuotedInPart", {"encode", "CropRect"}, "{\"value1\": " + jsonArray(20000, "[]") + "}", 2,
         "got " + jsonArray(20000, "[]").substr(0, 80) + "... (40004 bytes)"},
        {"JsonHugeKeyQuotedInPart", {"encode", "CropRect"}, "{\"" + std::string(100000, 'k') + "\": 1}", 2,
         "JSON $." + std::string(78, 'k') + "... (100002 bytes): CropRect has no such field"},
        {"JsonFractionAsTyped", {"encode", "CropRect"}, R"({"value1": 2.50})", 2,
         "$.value1: expected an integer from -2147483648 to 2147483647 (int32), got 2.50"},
        {"JsonDuplicateKey", {"encode", "CropRect"}, R"({"value1": 1, "value1": 2})", 2,
         "JSON $.value1: the key appears twice in its object"},
        {"JsonDuplicateNestedKey", {"encode", "SfInfo"}, R"({"cropRect2": {"value4": 1, "value4": 1}})", 2,
         "$.cropRect2.value4: the key appears twice"},
        {"JsonReportOfAnotherType", {"encode", "CropRect"}, R"({"type": "SfInfo", "record": {}})", 2,
         "$.type: \"SfInfo\" is not CropRect"},
        {"SeedNegative", {"sample", "CropRect", "--seed", "-1"}, "", 2,
         "--seed -1: expected a whole number from 0 to 18446744073709551615"},
        {"SeedBeyondSixtyFourBits", {"sample", "CropRect", "--seed", "18446744073709551616"}, "", 2,
         "--seed 18446744073709551616: expected a whole number"},
        {"OffsetBeyondSixtyFourBits", {"decode", "CropRect", "--hex", "--offset", "99999999999999999999"}, kCropRectHex,
         2, "--offset 99999999999999999999 lies outside the input's 20 bytes"},
        {"OffsetNotANumber", {"decode", "CropRect", "--hex", "--offset", "4k"}, kCropRectHex, 2,
         "--offset 4k: expected a byte offset"},
        {"DiffWithBothFromStandardInput", {"diff", "CropRect", "-", "-"}, "", 2, "at most one of them may be standard input"},
        {"DiffNeedsTwoCaptures", {"diff", "CropRect", "a"}, "", 2, "B is required"},
        {"PlotOfARecordWithoutArrays", {"plot", "CropRect", "--hex"}, kCropRectHex, 2, "CropRect has no integer arrays to plot"},
        {"PlotOfAnUnknownField", {"plot", "AiPqInfo", "--field", "array3"}, "", 2, "--field array3: no integer array"},
        {"UnknownCharset", {"decode", "CropRect", "--charset", "latin1"}, "", 2, "latin1"},
};

// Holds no state of its own; it only ties the table's rows to the test body below through
// GetParam().
class Refusal : public testing::TestWithParam<RefusalCase> {};

// Runs once per row. The expectations don't stop the test, so a wrong exit code still lets the
// message be checked, and each failure about the message prints what the program really wrote.
TEST_P(Refusal, ExitsWithAMessageNamingTheProblemAndWritesNothing) {
    const RefusalCase& c = GetParam();
    const Result result = run(c.args, c.input);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    // rfind with start 0 can match only at position 0, which makes this a test for the prefix: the
    // message must open with the program's name, with nothing before it.
    EXPECT_EQ(result.err.rfind("graphics-parcel: ", 0), 0u) << result.err;
    // NothingDecodes is the one row with exit 1, and its standard output is left unchecked. From 2
    // up the command was refused or could not read its input, and a script must not find half a
    // result there.
    if (c.exit >= 2) {
        EXPECT_EQ(result.out, "");
    }
}

// The lambda replaces GoogleTest's running index with the row's name, giving tests such as
// GraphicsParcel/Refusal.(test)/NotHex that can be picked by a filter and keep their names when
// rows are added.
INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Refusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Tests both sides of the limit with one byte between them, so that a comparison off by one fails
// on one side or the other.
TEST(GraphicsParcel, InputUpTo16MiBIsReadAndLargerInputRefused) {
    // 16 shifted left by 20 is 16777216 bytes.
    const size_t limit = size_t{16} << 20;
    // Zeros are no valid record, so success can't be expected here. The complaint about the size
    // header shows that the input passed the size check and reached the decoder, which then ends
    // with 1.
    const Result atLimit = run({"decode", "CropRect"}, std::string(limit, '\0'));
    EXPECT_EQ(atLimit.exit, 1);
    EXPECT_NE(atLimit.err.find("size header 0 is below 4"), std::string::npos) << atLimit.err;

    // One byte more must be refused for its size, with exit 2, before anything is decoded or
    // printed.
    const Result over = run({"identify"}, std::string(limit + 1, '\0'));
    EXPECT_EQ(over.exit, 2);
    EXPECT_NE(over.err.find("input is larger than 16 MiB"), std::string::npos) << over.err;
    EXPECT_EQ(over.out, "");
}

TEST(GraphicsParcel, OutputFileGetsTheBytesAndFailedEncodeLeavesNoFile) {
    const std::string file = scratch("written");
    // A file left by an earlier run must not stand in for the one this run has to write.
    std::remove(file.c_str());
    // Leaves out value2 and value3, which must come out as 0; with the size in front the words are
    // 20, 1, 0, 0, -1.
    const Result encoded = run({"encode", "CropRect", "-o", file}, R"({"value1": 1, "value4": -1})");
    ASSERT_EQ(encoded.exit, 0) << encoded.err;
    // With -o the bytes go to the file alone, and standard output stays empty.
    EXPECT_EQ(encoded.out, "");
    EXPECT_EQ(readFile(file), text(words({20, 1, 0, 0, -1})));

    // The good file has to go first, or the last check would find it and couldn't tell whether the
    // failed command had made a file.
    std::remove(file.c_str());
    // CropRect has no value5, so the JSON is refused with 2. The output file must not have been
    // created by then, not even an empty one.
    EXPECT_EQ(run({"encode", "CropRect", "-o", file}, R"({"value5": 1})").exit, 2);
    EXPECT_FALSE(std::ifstream(file).good());
}

TEST(GraphicsParcel, HexInputAndOutput) {
    // Hex output is one line of four-byte groups in memory order, so the size 20 reads 14000000
    // and not 00000014.
    const Result encoded = run({"encode", "CropRect", "--hex"}, R"({"value1": 1})");
    EXPECT_EQ(encoded.out, "14000000 01000000 00000000 00000000 00000000\n");
    // Spaces, a tab and a line break fall inside words here, since white space may stand between
    // any two bytes: "1400 0000" is still the size 20, and "0100\t0000" is value1 = 1.
    const Result decoded = run({"decode", "CropRect", "--hex"}, "1400 0000\n0100\t0000 00000000 00000000 00000000");
    EXPECT_EQ(decoded.exit, 0) << decoded.err;
    // value1 starts at byte 4, right after the four-byte size header.
    EXPECT_NE(decoded.out.find("  value1 @4: int32 = 1\n"), std::string::npos) << decoded.out;
}

// Standard output to a full device, or -o to one or to a directory: every
// command checks its output and fails with the I/O code.
struct OutputFailureCase {
    // Used as the test's name, under the same limits as in RefusalCase.
    const char* name;
    std::vector<std::string> args;
    std::string input;
    // Where standard output is sent; empty in the rows whose -o option names the failing
    // destination instead.
    std::string stdoutTarget;
};

void PrintTo(const OutputFailureCase& c, std::ostream* os) { *os << c.name; }

// On Linux /dev/full opens normally but fails each write with "no space left", so the error may
// surface only when buffered output is flushed; a command that ignored that would report success.
// The directory fails already when it is opened. Arguments and input are valid in every row, which
// leaves the output as the only thing that can go wrong.
const OutputFailureCase kOutputFailures[] = {
        {"SampleToAFullDisk", {"sample", "HwcInfoV1"}, "", "/dev/full"},
        {"SampleHexToAFullDisk", {"sample", "CropRect", "--hex"}, "", "/dev/full"},
        {"DecodeJsonToAFullDisk", {"decode", "CropRect", "--json", "--hex"}, kCropRectHex, "/dev/full"},
        {"DecodeTreeToAFullDisk", {"decode", "CropRect", "--hex"}, kCropRectHex, "/dev/full"},
        {"EncodeHexToAFullDisk", {"encode", "CropRect", "--hex"}, "{}", "/dev/full"},
        {"ListToAFullDisk", {"list"}, "", "/dev/full"},
        {"IdentifyToAFullDisk", {"identify", "--hex"}, kCropRectHex, "/dev/full"},
        {"PlotToAFullDisk", {"plot", "AiPqInfo"}, text(aiPqCounting()), "/dev/full"},
        {"OutputOptionToAFullDisk", {"sample", "CropRect", "-o", "/dev/full"}, "", ""},
        {"OutputOptionToADirectory", {"encode", "CropRect", "-o", "/"}, "{}", ""},
};

class OutputFailure : public testing::TestWithParam<OutputFailureCase> {};

// The code and the start of the message are the same for all rows. What follows "cannot write " is
// not compared, as it depends on the destination.
TEST_P(OutputFailure, ExitsWithTheIoCodeAndSaysWhy) {
    const OutputFailureCase& c = GetParam();
    const Result result = run(c.args, c.input, "", c.stdoutTarget);
    EXPECT_EQ(result.exit, 3) << result.err;
    EXPECT_EQ(result.err.rfind("graphics-parcel: cannot write ", 0), 0u) << result.err;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, OutputFailure, testing::ValuesIn(kOutputFailures),
                         [](const testing::TestParamInfo<OutputFailureCase>& info) { return info.param.name; });

// -o through links: a symbolic link, dangling or not, is followed to the file
// it names, which is made when missing; a file of several hard links keeps
// them, all of its names seeing the new content.
TEST(GraphicsParcel, OutputFollowsSymbolicLinksAndKeepsHardLinks) {
    // All three names must be free at the start, because symlink() and link() fail with EEXIST on
    // a name already taken.
    const std::string target = scratch("link-target"), link = scratch("link"), other = scratch("other-name");
    for (const std::string& file : {target, link, other}) std::remove(file.c_str());
    // Relative, as `ln -s` makes it: it names a file in the link's own folder.
    ASSERT_EQ(symlink(target.substr(target.rfind('/') + 1).c_str(), link.c_str()), 0);
    // The link dangles at this point: its target was removed above, so this run has to create the
    // file the link names.
    const Result throughLink = run({"encode", "CropRect", "-o", link}, R"({"value1": 1})");
    ASSERT_EQ(throughLink.exit, 0) << throughLink.err;
    struct stat status;
    // lstat looks at the link itself, where stat would follow it. Writing a new file and renaming
    // it over the link would leave a regular file here and fail the next check.
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(readFile(target), text(words({20, 1, 0, 0, 0})));

    // The :: is needed because the local string `link` hides the system function of that name.
    ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
    const Result hardLinked = run({"encode", "CropRect", "-o", target}, R"({"value1": 2})");
    ASSERT_EQ(hardLinked.exit, 0) << hardLinked.err;
    // Read through the other name: it shows value1 = 2 only if the existing file was rewritten in
    // place. A replacement put under `target` would leave the old 1 here.
    EXPECT_EQ(readFile(other), text(words({20, 2, 0, 0, 0})));
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    // The two names are `target` and `other`; a symbolic link is a file of its own and adds
    // nothing to the count.
    EXPECT_EQ(status.st_nlink, 2u);
    for (const std::string& file : {target, link, other}) std::remove(file.c_str());
}

// A reader that closes the pipe early, as `head` does: exit status 3, the
// documented one for output that could not be written, and no message.
struct ClosedPipeCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const ClosedPipeCase& c, std::ostream* os) { *os << c.name; }

// Each row reads the whole stream with --all, so there is still output to write when the reader
// has gone. The input file's name is added by the test.
const ClosedPipeCase kClosedPipes[] = {
        {"JsonLines", {"decode", "CropRect", "--all", "--json"}},
        {"Trees", {"decode", "CropRect", "--all"}},
        {"StreamPage", {"view", "CropRect", "--all"}},
};

class ClosedPipe : public testing::TestWithParam<ClosedPipeCase> {};

// Builds the pipeline by hand and passes it to the shell, since it needs the status of the program
// on the left side of the pipe.
TEST_P(ClosedPipe, EndsWithTheIoStatusQuietly) {
    Bytes records;
    // 4000 records of 20 bytes are 80000 bytes of input. The output has to outgrow the pipe's
    // buffer, 64 KiB by default on Linux; a short one could fit in it whole, and the program would
    // end with 0 before `head` closed its end.
    for (int i = 0; i < 4000; ++i) records = records + words({20, i, 0, 0, 0});
    const std::string in = scratch("closed-pipe-in"), err = scratch("closed-pipe-err"), status = scratch("closed-pipe-status");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the shell starts the program.
    std::ofstream(in, std::ios::binary) << text(records);
    // The launcher stands unquoted so that the shell splits it into words; the program's path and
    // each argument are quoted to stay whole.
    std::string program = GRAPHICS_PARCEL_LAUNCHER " " + quoted(GRAPHICS_PARCEL);
    for (const std::string& arg : GetParam().args) program += " " + quoted(arg);
    // A pipeline's status is that of its last command, here `head`, so the subshell saves the
    // program's own status in a file. `head -c 1` leaves after one byte, which closes the pipe.
    const std::string pipeline = "(" + program + " " + quoted(in) + " 2>" + quoted(err) + "; echo $? >" +
                                 quoted(status) + ") | head -c 1 >/dev/null";
    ASSERT_EQ(std::system(pipeline.c_str()), 0);
    // The newline comes from `echo`. A program killed by SIGPIPE would give 141 (128 + 13)
    // instead, so 3 shows that it noticed the failed write and ended by itself.
    EXPECT_EQ(readFile(status), "3\n");
    EXPECT_EQ(readFile(err), "");
    for (const std::string& file : {in, err, status}) std::remove(file.c_str());
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, ClosedPipe, testing::ValuesIn(kClosedPipes),
                         [](const testing::TestParamInfo<ClosedPipeCase>& info) { return info.param.name; });

// A file name is bytes: what is not UTF-8 and what controls a terminal is
// shown as \xNN wherever the name goes, in JSON, SVG and messages alike.
TEST(GraphicsParcel, FileNamesThatAreNotTextAreShownEscaped) {
    // The first name holds 0xff, which occurs nowhere in UTF-8, and the control byte 0x01; the
    // second holds the escape sequence that clears a terminal's screen.
    const std::string a = scratch("capture-\xff\x01"), b = scratch("capture-\x1b[2J");
    std::ofstream(a, std::ios::binary) << text(sampleOf("AiPqInfo"));
    std::ofstream(b, std::ios::binary) << text(sampleOf("AiPqInfo"));
    // In a raw string \xff is four plain characters, the form a reader should see.
    const std::string shownA = scratch(R"(capture-\xff\x01)");

    // In JSON the backslash of \xNN is escaped in turn.
    const Result diff = run({"diff", "AiPqInfo", a, b, "--json"});
    EXPECT_EQ(diff.exit, 0) << diff.err;
    // The quote at the end of the name is part of the text searched for, so nothing may follow the
    // escaped bytes.
    EXPECT_NE(diff.out.find(R"("file": ")" + scratch(R"(capture-\\xff\\x01")")), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find(R"("file": ")" + scratch(R"(capture-\\x1b[2J")")), std::string::npos) << diff.out;

    const std::string svg = scratch("named.svg");
    const Result plot = run({"plot", "AiPqInfo", a, "-o", svg});
    EXPECT_EQ(plot.exit, 0) << plot.err;
    // A backslash has no special meaning in XML, so here the name appears with single ones, unlike
    // in JSON.
    EXPECT_NE(readFile(svg).find("AiPqInfo from " + shownA + "</text>"), std::string::npos);
    // XML 1.0 forbids the character 0x01 even as a reference, and 0xff would break the encoding,
    // so a raw name anywhere in the file would make xmllint fail.
    EXPECT_EQ(std::system((quoted(XMLLINT) + " --noout " + quoted(svg)).c_str()), 0) << "not well-formed XML";

    // No file has this longer name, so opening it fails with 3 and the name reaches the error
    // message, which must escape it as well.
    const Result missing = run({"decode", "AiPqInfo", a + "-gone"});
    EXPECT_EQ(missing.exit, 3);
    EXPECT_NE(missing.err.find("cannot open " + shownA + "-gone: "), std::string::npos) << missing.err;
}

}  // namespace

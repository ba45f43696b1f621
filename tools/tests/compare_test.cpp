// graphics-parcel end to end, comparing: `identify` ranking the types bytes
// could be, and `diff` listing where two records differ, two streams record
// by record, or records chosen by their number.

#include "tools/tests/bytes.h"
#include "tools/tests/program.h"
#include "tools/tests/record_images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// One run of `identify` on `input`. An exit of 1 also makes the test check how the error message
// begins.
struct IdentifyCase {
    const char* name;
    Bytes input;
    int exit;
    std::vector<std::string> lines;  // each must appear as a whole line, in this order
    std::vector<std::string> absent;  // no line may start with these
};

// GoogleTest finds this through the parameter's namespace and prints the case's name; without it,
// it would print the raw bytes of the struct.
void PrintTo(const IdentifyCase& c, std::ostream* os) { *os << c.name; }

// Bytes no writer produced, the same on every run.
Bytes noise(size_t size) {
    Bytes bytes(size);
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (uint8_t& byte : bytes) {
        // A linear congruential step in wrapping 64-bit arithmetic, from a fixed start.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        byte = static_cast<uint8_t>(state >> 56);
    }
    return bytes;
}


// The numbers in the expected lines follow from the inputs. A first word of 28 over five words, 20
// bytes, puts the frame's end 8 bytes beyond the input. A first word of 20 over six words leaves
// the last one unexplained, so CropRect explains 20 of 24. Cutting HwcInfoV1 at 200 leaves nothing
// for the int64 that starts there, and one extra word in front of a whole record moves it to
// offset 4.
const IdentifyCase kIdentifyCases[] = {
        {"HwcInfoCutShortIsTheClosest", prefix(sampleOf("HwcInfoV1"), 200), 1,
         {"types that decode completely:", "  (none)", "types that decode with skipped or missing fields:",
          "  (none)", "closest types that do not fit:",
          "  HwcInfoV1: reads 200 of 200 bytes, then decode failed: STATUS_NOT_ENOUGH_DATA (-61) at "
          "HwcInfoV1.aiPqInfo.value1, byte 200: the int64 could not be read: it needs 8 bytes from @200, 0 are there"},
         {"  CropRect"}},
        {"SixteenMiBOfNoiseMatchesNothing", noise(size_t{16} << 20), 1,
         {"types that decode completely:", "  (none)", "types that decode with skipped or missing fields:",
          "  (none)"},
         {}},
        {"FrameBeyondTheInputIsNoMatch", words({28, 1, 2, 3, 4}), 1,
         {"types that decode completely:", "  (none)", "types that decode with skipped or missing fields:",
          "  (none)", "closest types that do not fit:",
          "  CropRect: reads 20 of 20 bytes, then CropRect: frame ends @28, 8 bytes beyond the end of the input"},
         {}},
        // Types that explain only a prefix share one line, the most explained first.
        {"RankedByBytesExplained", words({20, 1, 2, 3, 4, 5}), 1,
         {"types that decode with skipped or missing fields:", "  (none)",
          "types that explain only a prefix of the 24 bytes, with the bytes each explains: CropRect 20, "
          "IspStatisticsBasicInfo 20, BasicBufferInfo 20, NnModelInfo 20, TimestampInfo 20, DolbyFacialAttribute 20, "
          "DolbySkinColorInfo 20, IspStatistics 20, IspStatistics1024Bin 20, IspStatistics128Bin 20, "
          "FrameNumberInfo 12, DataspaceInfo 8, FbtCacheInfo 8, PqQpSumInfo 8"},
         {"  CropRect", "    "}},
        {"LeadingPresenceFlagSuggestsAnOffset", words({1}) + sampleOf("HwcInfoV1"), 1,
         {"hint: the input starts with a presence flag 1 at @0, and from @4 on it decodes as HwcInfoV1; try --offset 4"},
         {}},
};

class Identify : public testing::TestWithParam<IdentifyCase> {};

TEST_P(Identify, RanksByBytesExplainedAndShowsTheClosestFailures) {
    const IdentifyCase& c = GetParam();
    const Result result = run({"identify"}, text(c.input));
    EXPECT_EQ(result.exit, c.exit) << result.err;
    expectLines(result.out, c.lines, c.absent);
    if (c.exit == 1) {
        // rfind() with position 0 can only match at the very start, so a result of 0 means the
        // message begins with this text.
        EXPECT_EQ(result.err.rfind("graphics-parcel: no record type ", 0), 0u) << result.err;
    }
}

// The case's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Identify, testing::ValuesIn(kIdentifyCases),
                         [](const testing::TestParamInfo<IdentifyCase>& info) { return info.param.name; });

// One run of `diff` on two files. Without `args`, `out` is the whole of standard output; with
// them, it is a fragment that must appear in it. In `out`, "B: " at the head of a failure stands
// for the path of the second file.
struct DiffCase {
    const char* name;
    const char* type;
    Bytes a;
    Bytes b;
    std::vector<std::string> args;
    int exit;
    std::string out;
};

void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.name; }

// withWord() takes byte offsets, and byte 0 holds the size word, so offset 4 is the first field.
// Differences are expected in the record's order, not in the order of the edits. In ArrayElements,
// 12 + 4 * 19 is byte 88, where element 18 holds 19. LeafNeverRead and OneSideFailsToDecode hold
// the same 12 bytes in B apart from the size word: 12 ends the record there, so the last fields
// are merely not read, while 20 promises more and makes the read fail.
const DiffCase kDiffCases[] = {
        {"Equal", "HwcInfoV1", sampleOf("HwcInfoV1"), sampleOf("HwcInfoV1"), {}, 0, ""},
        {"EveryDifferingLeaf", "SfInfo", sampleOf("SfInfo"), withWord(withWord(sampleOf("SfInfo"), 16, 5), 4, 9), {}, 1,
         "value1: -2147483648 -> 9\ncropRect2.value1: 2147483647 -> 5\n"},
        {"ArrayElements", "AiPqInfo", aiPqCounting(), withWord(aiPqCounting(), 12 + 4 * 19, 0), {}, 1,
         "array2[18]: 19 -> 0\n"},
        {"LeafNeverRead", "CropRect", words({20, 1, 2, 3, 4}), words({12, 1, 2}), {}, 1,
         "value3: 3 -> not read\nvalue4: 4 -> not read\n"},
        {"OneSideFailsToDecode", "CropRect", words({20, 1, 2, 3, 4}), words({20, 1, 2}), {}, 1,
         "value3: 3 -> not read\nvalue4: 4 -> not read\n"
         "B: decode failed: STATUS_NOT_ENOUGH_DATA (-61) at CropRect.value3, byte 12: the int32 could not be read: "
         "it needs 4 bytes from @12, 0 are there\n"},
        {"Json", "CropRect", words({20, 1, 2, 3, 4}), words({20, 1, 2, 3, 7}), {"--json"}, 1,
         "  \"differences\": [\n    {\n      \"path\": \"value4\",\n      \"old\": 4,\n      \"new\": 7\n    }\n  ]\n"},
};

class Diff : public testing::TestWithParam<DiffCase> {};

TEST_P(Diff, ListsEveryDifferingLeafAndEveryFailure) {
    const DiffCase& c = GetParam();
    const std::string a = scratch("A"), b = scratch("B");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the program opens it.
    std::ofstream(a, std::ios::binary) << text(c.a);
    std::ofstream(b, std::ios::binary) << text(c.b);
    std::vector<std::string> args = {"diff", c.type, a, b};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result result = run(args);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    std::string expected = c.out;
    // Only the letter is replaced, and the search goes on behind the inserted path. A path that
    // itself ends in "B" would otherwise match again, and the loop would not end.
    for (size_t at = expected.find("B: "); at != std::string::npos; at = expected.find("B: ", at + b.size())) {
        expected.replace(at, 1, b);
    }
    // Comparing the whole output also catches an extra line. The other branch expects "equal":
    // false, so a case with arguments must hold records that differ.
    if (c.args.empty()) {
        EXPECT_EQ(result.out, expected);
    } else {
        EXPECT_NE(result.out.find(expected), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\"equal\": false"), std::string::npos) << result.out;
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Diff, testing::ValuesIn(kDiffCases),
                         [](const testing::TestParamInfo<DiffCase>& info) { return info.param.name; });

// CropRect records value1 = i, value2..value4 = 1, 2, 3; with value4 of record `changed` set to 7.
Bytes cropStream(int count, int changed = -1) {
    // Each record is five words, 20 bytes, so record i starts at byte 20 * i. The default of -1
    // equals no index and leaves every record with 3 as its last value.
    Bytes stream;
    for (int i = 0; i < count; ++i) stream = stream + words({20, i, 1, 2, i == changed ? 7 : 3});
    return stream;
}

// One run of `diff` over streams of CropRect records. The cases expect 0 for equal input, 1 for a
// difference or bytes left uncompared, and 2 for a record number the stream does not have.
struct StreamDiffCase {
    const char* name;
    Bytes a;
    Bytes b;  // empty: B is left out
    std::vector<std::string> args;
    int exit;
    std::vector<std::string> lines;  // of standard output, in this order; "A" and "B" stand for the files
};

void PrintTo(const StreamDiffCase& c, std::ostream* os) { *os << c.name; }

// Records are counted from 0, so three records have the numbers 0 to 2 and `--record 3` is past
// the end. Cutting a 60-byte stream at 30 keeps record 0 whole and 10 bytes of record 1: its size,
// value1 and 2 of the 4 bytes of value2 at byte 28. Without `--all` or `--record`, the 40 bytes
// behind the first record are reported, and the exit is 1 although both first records match.
const StreamDiffCase kStreamDiffCases[] = {
        {"RecordByRecord", cropStream(40, 30), cropStream(40), {"--all"}, 1,
         {"record 30: value4: 7 -> 3", "record 30 differs, of the 40 both hold"}},
        {"EqualStreams", cropStream(3), cropStream(3), {"--all"}, 0, {"the 3 records are equal"}},
        {"CountsDiffer", cropStream(3), cropStream(2), {"--all"}, 1,
         {"the 2 records both hold are equal; A has 3 records, B 2: record 2 is only in A"}},
        {"AFailedRecordEndsItsStream", cropStream(3), prefix(cropStream(3), 30), {"--all"}, 1,
         {"B: record 1 @20: decode failed: STATUS_NOT_ENOUGH_DATA (-61) at CropRect.value2, byte 28: the int32 could "
          "not be read: it needs 4 bytes from @28, 2 are there",
          "record 1 differs, of the 2 both hold; A has 3 records, B 2: record 2 is only in A; B ends at record 1, whose "
          "read failed"}},
        // Without --all, the first records are equal but what follows them is not compared: never "equal".
        {"BytesAfterTheFirstRecordAreNotEqual", cropStream(3, 2), cropStream(3), {}, 1,
         {"A: 40 bytes after the record, @20 to @60; they are not compared: with --all, diff compares streams record "
          "by record",
          "B: 40 bytes after the record, @20 to @60; they are not compared: with --all, diff compares streams record "
          "by record"}},
        {"TheSameRecordOfEach", cropStream(3, 2), cropStream(3), {"--record", "2"}, 1, {"value4: 7 -> 3"}},
        {"TwoRecordsOfOneStream", cropStream(3), {}, {"--record", "0", "--record", "2"}, 1, {"value1: 0 -> 2"}},
        {"ARecordPastTheEnd", cropStream(3), cropStream(3), {"--record", "3"}, 2, {}},
};

class StreamDiff : public testing::TestWithParam<StreamDiffCase> {};

TEST_P(StreamDiff, ComparesRecordByRecordAndNeverCallsUncomparedBytesEqual) {
    const StreamDiffCase& c = GetParam();
    const std::string a = scratch("A"), b = scratch("B");
    std::ofstream(a, std::ios::binary) << text(c.a);
    std::ofstream(b, std::ios::binary) << text(c.b);
    std::vector<std::string> args = {"diff", "CropRect", a};
    // With no second file, the two `--record` numbers both choose from A.
    if (!c.b.empty()) args.push_back(b);
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result result = run(args);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    std::vector<std::string> lines;
    for (const std::string& line : c.lines) {
        // The word boundaries confine the replacement to a letter standing alone; the capitals
        // inside STATUS_NOT_ENOUGH_DATA stay as they are.
        lines.push_back(std::regex_replace(std::regex_replace(line, std::regex("\\bA\\b"), a), std::regex("\\bB\\b"), b));
    }
    expectLines(result.out, lines, {});
    if (c.exit == 1) {
        // The same files are compared again as JSON, which must not report equality either, also
        // when the only reason is bytes that were not compared.
        args.push_back("--json");
        EXPECT_NE(run(args).out.find("\"equal\": false"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, StreamDiff, testing::ValuesIn(kStreamDiffCases),
                         [](const testing::TestParamInfo<StreamDiffCase>& info) { return info.param.name; });

}  // namespace

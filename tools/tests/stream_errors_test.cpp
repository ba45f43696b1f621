// Damaged streams end to end: a failed record in the middle and how
// `--errors skip` picks up after it, records cut by the input's end, hex text
// that is not bytes on one line of a log, the log line of a failing byte,
// and a stream longer than one record's limit.

#include "tools/tests/bytes.h"
#include "tools/tests/program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;
using Json = nlohmann::json;

// A CropRect of 20 bytes whose values start at `first`.
Bytes crop(int32_t first) { return words({20, first, first + 1, first + 2, first + 3}); }

// A logcat line of the HwcDump tag holding `hex`.
std::string logLine(int second, const std::string& hex) {
    return "12-21 07:15:" + std::to_string(10 + second) + ".000  1234  5678 D HwcDump: " + hex + "\n";
}

const std::string kCropHex = "14000000 01000000 02000000 03000000 04000000";

// What each JSON line says: where the record began, whether it read, and
// after a failure with --errors skip, the span skipped (from, to).
struct Line {
    int64_t offset;
    bool ok;
    int64_t skippedFrom = -1;
    int64_t skippedTo = -1;
};

struct DamageCase {
    const char* name;
    std::string input;
    std::vector<std::string> args;  // after decode CropRect --all
    int exit;
    std::vector<Line> lines;
    std::string summary;                // the tree's last line
    std::vector<std::string> messages;  // each somewhere on standard error
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const Bytes kDamagedMiddle = crop(1) + crop(5) + words({999, 9, 9, 9, 9}) + crop(9) + crop(13);

const DamageCase kDamageCases[] = {
        {"StopIsTheDefault", text(kDamagedMiddle), {}, 1,
         {{0, true}, {20, true}, {40, false}},
         "2 records read before record 2 failed at byte 100",
         {"record 2 @40: decode failed: STATUS_NOT_ENOUGH_DATA (-61) at CropRect, byte 100: the record's frame ends "
          "@1039, 939 bytes past the input's end @100: a cut record"}},
        {"SkipPicksUpAtTheNextRecordThatReads", text(kDamagedMiddle), {"--errors", "skip"}, 1,
         {{0, true}, {20, true}, {40, false, 40, 60}, {60, true}, {80, true}},
         "5 records, 1 failed, 20 bytes skipped, 100 bytes (@0 to @100)",
         {"record 2 @40: skipped 20 bytes, @40 to @60; records read again from there"}},
        // A short frame reads, so the damaged record's own words hold
        // "records"; only a place where two records of the good size read counts.
        {"SkipPassesOverPlacesThatReadOnlyOnce",
         text(crop(1) + words({-7, 20, 0, 8, 1}) + crop(5) + crop(9)), {"--errors", "skip"}, 1,
         {{0, true}, {20, false, 20, 40}, {40, true}, {60, true}},
         "4 records, 1 failed, 20 bytes skipped, 80 bytes (@0 to @80)", {}},
        // A damaged size header that reads as a longer frame (as a newer
        // writer's would) is one record among the good ones; the size most of
        // them had is the one the stream looks for after the next failure.
        {"SkipLooksForTheSizeMostRecordsHad",
         text(crop(1) + crop(5) + crop(9) + words({40, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1}) + crop(13)),
         {"--errors", "skip"}, 1,
         {{0, true}, {20, true}, {40, true}, {60, true}, {100, false, 100, 104}, {104, true}},
         "6 records, 1 failed, 4 bytes skipped, 124 bytes (@0 to @124)", {}},
        {"DamageToTheEndIsSkippedToTheEnd", text(crop(1) + words({-1, 20, 20, 20})), {"--errors", "skip"}, 1,
         {{0, true}, {20, false, 20, 36}},
         "2 records, 1 failed, 16 bytes skipped, 36 bytes (@0 to @36)",
         {"record 1 @20: skipped 16 bytes, @20 to @36, to the end of the input"}},
        // A frame that claims bytes past the input's end is a cut record,
        // and no summary counts the bytes it claims.
        {"FrameClaimingPastTheEnd", text(crop(1) + withWord(crop(5), 0, 24)), {}, 1,
         {{0, true}, {20, false}},
         "1 records read before record 1 failed at byte 40",
         {"the record's frame ends @44, 4 bytes past the input's end @40: a cut record"}},
        {"OffsetIntoAWord", text(crop(1) + crop(5) + crop(9)), {"--offset", "2"}, 1, {{2, false}},
         "0 records read before record 0 failed at byte 60", {"a cut record"}},
        // Log input picks up at the next line's first byte.
        {"SkipInALogResumesAtTheNextLine",
         logLine(0, kCropHex) + logLine(1, "ffffffff 05000000 06000000 07000000 08000000") + logLine(2, kCropHex) +
                 logLine(3, kCropHex),
         {"--hex", "--errors", "skip"}, 1,
         {{0, true}, {20, false, 20, 40}, {40, true}, {60, true}},
         "4 records, 1 failed, 20 bytes skipped, 80 bytes (@0 to @80)",
         {"record 1 @20, line 2: 12-21 07:15:11.000 HwcDump pid 1234: decode failed"}},
        {"BadHexEndsTheStreamAtItsLine",
         logLine(0, kCropHex) + logLine(1, kCropHex) + logLine(2, "14000000 0100zz00") + logLine(3, kCropHex), {"--hex"}, 1,
         {{0, true}, {20, true}},
         "2 records, 40 bytes (@0 to @40)",
         {"--hex input: line 3, column 56: 'z' is not a hex digit; the stream ends there"}},
        {"BadHexLineIsSkipped",
         logLine(0, kCropHex) + logLine(1, kCropHex) + logLine(2, "14000000 0100zz00") + logLine(3, kCropHex),
         {"--hex", "--errors", "skip"}, 1,
         {{0, true}, {20, true}, {40, true}},
         "3 records, 60 bytes (@0 to @60)",
         {"--hex input: line 3, column 56: 'z' is not a hex digit; the line is left out (--errors skip)"}},
        // The whole byte stays, the half is left out, and the record it begins is cut.
        {"OddDigitCountAtTheEndIsSkipped", logLine(0, kCropHex) + logLine(1, "140"), {"--hex", "--errors", "skip"}, 1,
         {{0, true}, {20, false, 20, 21}},
         "2 records, 1 failed, 1 byte skipped, 21 bytes (@0 to @21)",
         {"line 2, column 45: an odd number of hex digits leaves half a byte at the end; what it leaves unfinished is "
          "left out (--errors skip)"}},
        {"OddDigitCountAtTheEndEndsTheStream", logLine(0, kCropHex) + logLine(1, "140"), {"--hex"}, 1,
         {{0, true}, {20, false}},
         "1 records read before record 1 failed at byte 20",
         {"line 2, column 45: an odd number of hex digits leaves half a byte at the end; the stream ends there"}},
        // A failure names the line of the failing byte beside the record's first line.
        {"FailingByteOnALaterLine",
         logLine(0, kCropHex) + logLine(1, "14000000 05000000") + logLine(2, "06000000 07000000"), {"--hex"}, 1,
         {{0, true}, {20, false}},
         "1 records read before record 1 failed at byte 36",
         {"record 1 @20, line 2: 12-21 07:15:11.000 HwcDump pid 1234: decode failed: STATUS_NOT_ENOUGH_DATA (-61) at "
          "CropRect.value4, byte 36: the int32 could not be read: it needs 4 bytes from @36, 0 are there (byte 36 is "
          "on line 3)"}},
};

class StreamDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(StreamDamage, ReportsEachRecordThenTheSummary) {
    const DamageCase& c = GetParam();
    std::vector<std::string> args = {"decode", "CropRect", "--all"};
    args.insert(args.end(), c.args.begin(), c.args.end());

    std::vector<std::string> json = args;
    json.push_back("--json");
    const Result lines = run(json, c.input);
    EXPECT_EQ(lines.exit, c.exit) << lines.err;
    std::istringstream in(lines.out);
    std::vector<Json> read;
    for (std::string line; std::getline(in, line);) read.push_back(Json::parse(line));
    ASSERT_EQ(read.size(), c.lines.size()) << lines.out;
    for (size_t i = 0; i < read.size(); ++i) {
        const Line& expected = c.lines[i];
        EXPECT_EQ(read[i]["index"], i);
        EXPECT_EQ(read[i]["offset"], expected.offset) << read[i];
        EXPECT_EQ(read[i]["status"] == "STATUS_OK (0)", expected.ok) << read[i];
        // A record never ends past the input.
        EXPECT_LE(read[i]["end"].get<int64_t>(), static_cast<int64_t>(c.input.size())) << read[i];
        if (expected.skippedFrom < 0) {
            EXPECT_FALSE(read[i].contains("skipped")) << read[i];
        } else {
            EXPECT_EQ(read[i]["skipped"], Json({{"from", expected.skippedFrom},
                                                {"to", expected.skippedTo},
                                                {"bytes", expected.skippedTo - expected.skippedFrom}}));
        }
    }
    for (const std::string& message : c.messages) EXPECT_NE(lines.err.find(message), std::string::npos) << lines.err;

    const Result tree = run(args, c.input);
    EXPECT_EQ(tree.exit, c.exit) << tree.err;
    EXPECT_EQ(tree.out.substr(tree.out.rfind('\n', tree.out.size() - 2) + 1), c.summary + "\n") << tree.out;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, StreamDamage, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(GraphicsParcelStream, ErrorsAndFollowAskForAStream) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"decode", "CropRect", "--errors", "skip"},
                                                 std::vector<std::string>{"decode", "CropRect", "--follow", "x.bin"}}) {
        const Result result = run(args, text(crop(1)));
        EXPECT_EQ(result.exit, 2);
        EXPECT_NE(result.err.find("is about a stream of records; add --all"), std::string::npos) << result.err;
    }
}

// Longer than one record's limit: every record is read, and only one is held at a time.
TEST(GraphicsParcelStream, AStreamLongerThan16MiBIsReadToItsEnd) {
    const Result sample = run({"sample", "IspStatistics1024BinBatch4"});
    ASSERT_EQ(sample.exit, 0) << sample.err;
    const size_t records = (size_t{16} << 20) / sample.out.size() + 2;
    const std::string file = scratch("long-stream.bin");
    {
        std::ofstream out(file, std::ios::binary);
        for (size_t i = 0; i < records; ++i) out << sample.out;
    }
    const Result all = run({"decode", "IspStatistics1024BinBatch4", "--all", file});
    std::remove(file.c_str());
    EXPECT_EQ(all.exit, 0) << all.err;
    const size_t bytes = records * sample.out.size();
    EXPECT_NE(all.out.find("\n" + std::to_string(records) + " records, " + std::to_string(bytes) + " bytes (@0 to @" +
                           std::to_string(bytes) + ")\n"),
              std::string::npos)
            << all.out.substr(all.out.size() - 200);
}

}  // namespace

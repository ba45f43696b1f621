// `decode --words`: every word of the input with its offset, hex, decimal
// value and role, from the built program.

#include "catalog/parcel.h"
#include "tools/tests/program.h"
#include "tools/tests/record_images.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// Inputs go to `run` as strings; building one from the range keeps its zero bytes.
std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Packs int32 values little-endian, so 84 is listed as 54000000.
std::string words(std::initializer_list<int32_t> values) {
    const Bytes bytes = graphics_catalog::Parcel::wordBytes(std::vector<int32_t>(values));
    return std::string(bytes.begin(), bytes.end());
}

// Sets the first two and the last two of the 64 bytes, so that both ends of the packed array can
// be checked. The first word holds 80 ff 00 00, which is 65408 as a little-endian int32; the last,
// at 64 + 60 = 124, holds 00 00 01 7f, which is 2130771968.
Bytes byteArrayEnds() {
    return imageWith("NnModelInfo", {{"array15[0]", -128}, {"array15[1]", -1}, {"array15[62]", 1}, {"array15[63]", 127}});
}

// The lines of the listing with their columns' padding reduced to one space.
std::vector<std::string> listing(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // Extraction skips runs of whitespace, so the expected lines do not depend on the widths
        // of the columns.
        std::istringstream columns(line);
        std::string column, joined;
        while (columns >> column) joined += (joined.empty() ? "" : " ") + column;
        lines.push_back(joined);
    }
    return lines;
}

// One run of `decode TYPE --words`. The expected lines may leave out rows of the listing, but
// those given must appear in this order.
struct WordsCase {
    const char* name;
    const char* type;
    // Raw bytes, whose length need not be a multiple of four.
    std::string input;
    std::vector<std::string> args;
    // 0 when the record was read, even with data left over, and 1 when the read failed.
    int exit;
    std::vector<std::string> lines;  // each a whole line of the listing, in this order
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

// A size header counts its own four bytes: a frame of 28 spans @0 to @27, so CropRect's four
// values end at @19, the words at @20 and @24 are skipped and the one at @28 lies beyond. A 64-bit
// value takes two words, low half first: fe ff ff ff and ff ff ff 7f make 0x7ffffffffffffffe, or
// 9223372036854775806. Where the input ends exactly at the failing read, the mark goes on an extra
// row that has no bytes.
const WordsCase kWordsCases[] = {
        {"AbsentRecordMarksTheFlagAsTheFailure", "SfInfo", words({84, 7, 1, 20, 0, 0, 1920, 1080, 0}), {}, 1,
         {"@0 54000000 84 size header of SfInfo", "@4 07000000 7 SfInfo.value1",
          "@8 01000000 1 presence flag of SfInfo.cropRect2", "@12 14000000 20 size header of SfInfo.cropRect2",
          "@24 80070000 1920 SfInfo.cropRect2.value3",
          "@32 00000000 0 presence flag of SfInfo.cropRect3 <- the read failed here"}},
        {"LongFrameSkippedThenBeyond", "CropRect", words({28, 1, 2, 3, 4, 5, 6, 7}), {}, 0,
         {"@16 04000000 4 CropRect.value4", "@20 05000000 5 unknown data skipped in the frame of CropRect",
          "@24 06000000 6 unknown data skipped in the frame of CropRect", "@28 07000000 7 beyond the record's frame"}},
        {"OffsetLeavesWordsBeforeTheRecord", "CropRect", words({-1, 20, 1, 2, 3, 4}), {"--offset", "4"}, 0,
         {"@0 ffffffff -1 before the record (--offset)", "@4 14000000 20 size header of CropRect",
          "@8 01000000 1 CropRect.value1"}},
        {"OffsetOffTheGridGivesAShortWordBefore", "CropRect", "\x01\x02" + words({20, 1, 2, 3, 4}), {"--offset", "2"},
         0, {"@0 0102 - before the record (--offset)", "@2 14000000 20 size header of CropRect"}},
        {"TruncatedWordIsMarkedWhereTheReadFailed", "CropRect", words({20, 1}) + "\x02", {}, 1,
         {"@4 01000000 1 CropRect.value1", "@8 02 - never read: the read failed before it <- the read failed here"}},
        {"FailureAtTheEndOfTheInput", "CropRect", words({20, 1}), {}, 1,
         {"@4 01000000 1 CropRect.value1", "@8 - end of the input <- the read failed here"}},
        {"RefusedCountThenNothingRead", "NnModelInfo",
         words({72, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3, 0}), {}, 1,
         {"@56 0e000000 14 NnModelInfo.value14",
          "@60 03000000 3 array count of NnModelInfo.array15 <- the read failed here",
          "@64 00000000 0 never read: the read failed before it"}},
        // The frame says where the record ends, also when the read failed inside it.
        {"FailedReadLeavesWhatLiesBeyondTheFrameBeyond", "DolbyFaceBeautyData", words({12, 1, 2, 3, 4}), {}, 1,
         {"@8 02000000 2 array count of DolbyFaceBeautyData.faceDetections <- the read failed here",
          "@12 03000000 3 beyond the record's frame", "@16 04000000 4 beyond the record's frame"}},
        {"UnreadableSizeHeaderOfTheRoot", "CropRect", std::string("\x14\x00", 2), {}, 1,
         {"@0 1400 - never read: the read failed before it <- the read failed here"}},
        {"BadSizeHeaderIsAHeaderAndTheFailure", "SfInfo", words({84, 1, 1, 3, 9}), {}, 1,
         {"@8 01000000 1 presence flag of SfInfo.cropRect2",
          "@12 03000000 3 size header of SfInfo.cropRect2 <- the read failed here",
          "@16 09000000 9 never read: the read failed before it"}},
        {"AbsentElementOfARecordArray", "IspStatisticsBatch", words({64, 4, 0, 5}), {}, 1,
         {"@4 04000000 4 array count of IspStatisticsBatch.entries",
          "@8 00000000 0 presence flag of IspStatisticsBatch.entries[0] <- the read failed here"}},
        {"Int64HalvesAndPrimitiveElements", "SmvrInfo", text(imageWith("SmvrInfo")), {}, 0,
         {"@4 00000000 0 SmvrInfo.value1", "@8 20000000 32 array count of SmvrInfo.array2",
          "@12 00000000 0 SmvrInfo.array2[0] (low word of 0)", "@16 00000000 0 SmvrInfo.array2[0] (high word of 0)",
          "@20 00000000 0 SmvrInfo.array2[1] (low word of 0)"}},
        {"ByteArrayWordsHoldFourElements", "NnModelInfo", text(byteArrayEnds()), {}, 0,
         {"@60 40000000 64 array count of NnModelInfo.array15",
          "@64 80ff0000 65408 NnModelInfo.array15[0..3] = -128, -1, 0, 0",
          "@124 0000017f 2130771968 NnModelInfo.array15[60..63] = 0, 0, 1, 127"}},
        {"Int64ValueNamedInBothHalves", "FrameNumberInfo", words({12, -2, 0x7fffffff}), {}, 0,
         {"@4 feffffff -2 FrameNumberInfo.frameNumber (low word of 9223372036854775806)",
          "@8 ffffff7f 2147483647 FrameNumberInfo.frameNumber (high word of 9223372036854775806)"}},
        {"ElementsOfNestedRecordArrays", "IspStatistics128BinBatch2", text(imageWith("IspStatistics128BinBatch2")),
         {}, 0,
         {"@4 02000000 2 array count of IspStatistics128BinBatch2.entries",
          "@8 01000000 1 presence flag of IspStatistics128BinBatch2.entries[0]",
          "@12 30020000 560 size header of IspStatistics128BinBatch2.entries[0]",
          "@40 00000000 0 IspStatistics128BinBatch2.entries[0].value7 (low word of 0)",
          "@56 80000000 128 array count of IspStatistics128BinBatch2.entries[0].bins",
          "@60 00000000 0 IspStatistics128BinBatch2.entries[0].bins[0]"}},
};

class Words : public testing::TestWithParam<WordsCase> {};

TEST_P(Words, ListsEveryWordWithItsRole) {
    const WordsCase& c = GetParam();
    std::vector<std::string> args = {"decode", c.type, "--words"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result result = run(args, c.input);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    const std::vector<std::string> lines = listing(result.out);
    // Where the search for the next line starts. It moves past each match, so one row cannot serve
    // two expected lines and a row out of order is not found.
    auto from = lines.begin();
    for (const std::string& line : c.lines) {
        const auto found = std::find(from, lines.end(), line);
        EXPECT_NE(found, lines.end()) << line << "\nin order in\n" << result.out;
        // After a miss the search resumes from the same place, so the remaining lines are still
        // checked. The guard also keeps end() from being advanced.
        if (found != lines.end()) from = found + 1;
    }
}

// Names each test after its case; gtest needs these names to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Words, testing::ValuesIn(kWordsCases),
                         [](const testing::TestParamInfo<WordsCase>& info) { return info.param.name; });

// A writer's complete record: every word is a header, flag, count or value
// of the record, one line per word, in input order.
TEST(Words, EveryWordOfEveryCompleteRecordBelongsToIt) {
    // Goes through the catalog's own list, so a record type added there is covered without a
    // change here.
    for (const graphics_catalog::RecordEntry* entry : graphics_catalog::recordEntries()) {
        const std::string name = entry->name();
        const std::string bytes = text(entry->sample(0));
        const Result result = run({"decode", name, "--words", "--json"}, bytes);
        // A failed assertion returns from the test, so the first record to break one leaves the
        // rest unchecked.
        ASSERT_EQ(result.exit, 0) << name << result.err;
        const nlohmann::json report = nlohmann::json::parse(result.out);
        const nlohmann::json& list = report.at("words");
        // A short last word would be listed too and make the list one longer than size / 4, so
        // this also demands whole words.
        ASSERT_EQ(list.size(), bytes.size() / 4) << name;
        for (size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& word = list[i];
            // Word i must begin at 4 * i, which rules out gaps, overlaps and a changed order.
            EXPECT_EQ(word.at("offset"), 4 * i) << name;
            EXPECT_EQ(word.at("path").get<std::string>().rfind(name, 0), 0u) << name << " " << word;
            const std::string role = word.at("role");
            // The roles that a record's own words can have; a word with the role `unread`, for
            // one, fails here.
            EXPECT_TRUE(role == "header" || role == "flag" || role == "count" || role == "value") << name << " " << word;
            // The key must be missing altogether; a value of false would fail too.
            EXPECT_FALSE(word.contains("failure")) << name;
        }
    }
}

// The input is nine bytes: the header, value1 and a single byte of value2.
TEST(Words, JsonReportCarriesTheWordsWithTheFailure) {
    const Result result = run({"decode", "CropRect", "--words", "--json"}, words({20, 1}) + "\x02");
    ASSERT_EQ(result.exit, 1) << result.err;
    const nlohmann::json report = nlohmann::json::parse(result.out);
    // The failing read began after two whole words, at 2 * 4 = 8.
    EXPECT_EQ(report.at("failure").at("byte"), 8);
    // value2 is null because its read began and failed; the fields after it were never reached and
    // have no key.
    EXPECT_EQ(report.at("record"), nlohmann::json({{"value1", 1}, {"value2", nullptr}}));
    // The lists are compared whole, so an extra word or key fails. The last word has one byte, too
    // few for an int32, so its decimal is null.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"offset": 0, "size": 4, "hex": "14000000", "decimal": 20, "role": "header", "path": "CropRect",
         "meaning": "size header of CropRect"},
        {"offset": 4, "size": 4, "hex": "01000000", "decimal": 1, "role": "value", "path": "CropRect.value1",
         "meaning": "CropRect.value1"},
        {"offset": 8, "size": 1, "hex": "02", "decimal": null, "role": "unread", "path": "",
         "meaning": "never read: the read failed before it", "failure": true}])");
    EXPECT_EQ(report.at("words"), expected);
}

}  // namespace

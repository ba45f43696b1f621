// `view --all` end to end without a browser: the page of a stream embeds the
// bytes once, each record's place, and one layout per distinct record, and
// exits as a read of every record does. What a browser shows is checked by
// view_browser_test.py.

#include "tools/tests/page_data.h"
#include "tools/tests/program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

std::string sample(const std::string& type) {
    const Result result = run({"sample", type});
    EXPECT_EQ(result.exit, 0) << result.err;
    return result.out;
}

std::string repeated(const std::string& record, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += record;
    return out;
}

void setWord(std::string& bytes, size_t at, int32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i) & 0xff);
}

TEST(ViewStream, RecordsAlikeShareOneLayoutAndTheBytesAreEmbeddedOnce) {
    const std::string record = sample("CropRect");
    const std::string input = "\xff\xff\xff\xff" + repeated(record, 3);
    const Result page = run({"view", "CropRect", "--all", "--offset", "4"}, input);
    EXPECT_EQ(page.exit, 0) << page.err;
    EXPECT_EQ(page.err, "");
    const nlohmann::json data = embedded(page.out);
    const auto size = static_cast<int64_t>(record.size());
    EXPECT_EQ(data.at("records"), nlohmann::json::parse("[[4, 24, 0], [24, 44, 0], [44, 64, 0]]"));
    ASSERT_EQ(size, 20);
    EXPECT_EQ(data.at("layouts").size(), 1u);
    EXPECT_EQ(data.at("bytes").at("at"), 4);
    EXPECT_EQ(embeddedBytes(data), input.substr(4));
    EXPECT_EQ(data.at("stream").at("warnings"), 0);
    EXPECT_FALSE(data.at("stream").contains("failure"));
}

// A healthy record, one with a presence flag of 2, a healthy one again, and
// a truncated last one: each kind has its layout, the failure its index.
TEST(ViewStream, EachDistinctRecordHasItsLayoutAndTheFailureNamesItsRecord) {
    const std::string record = sample("SfInfo");
    std::string flagged = record;
    setWord(flagged, 8, 2);  // cropRect2's presence flag
    const std::string input = record + flagged + record + record.substr(0, 40);
    const auto size = static_cast<int64_t>(record.size());

    for (const char* strict : {"", "--strict"}) {
        std::vector<std::string> args = {"view", "SfInfo", "--all"};
        if (*strict != '\0') args.push_back(strict);
        const Result page = run(args, input);
        EXPECT_EQ(page.exit, 1) << page.err;
        EXPECT_NE(page.err.find("record 3 @" + std::to_string(3 * size) + ": decode failed"), std::string::npos)
                << page.err;
        EXPECT_NE(page.err.find("warning: record 1 @" + std::to_string(size) + ": SfInfo.cropRect2: presence flag 2"),
                  std::string::npos)
                << page.err;
        const nlohmann::json data = embedded(page.out);
        const nlohmann::json& records = data.at("records");
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(records[0][2], 0);
        EXPECT_EQ(records[1][2], 1);
        EXPECT_EQ(records[2][2], 0);
        EXPECT_EQ(records[3][2], 2);
        EXPECT_EQ(records[3][0], 3 * size);
        EXPECT_EQ(records[3][1], static_cast<int64_t>(input.size()));
        EXPECT_EQ(data.at("layouts").size(), 3u);
        EXPECT_EQ(data.at("stream").at("failure"), 3);
        EXPECT_EQ(data.at("stream").at("warnings"), 1);
        EXPECT_TRUE(data.at("layouts")[2].at("failed"));

        // The failing record's layout counts from its start: moved to the
        // record, its verdict is the failure `decode` reports there.
        const Result decode = run({"decode", "SfInfo", "--json", "--offset", std::to_string(3 * size)}, input);
        const nlohmann::json failure = nlohmann::json::parse(decode.out).at("failure");
        const std::string verdict = data.at("layouts")[2].at("verdict");
        const int64_t byte = failure.at("byte").get<int64_t>() - 3 * size;
        EXPECT_NE(verdict.find("at " + failure.at("path").get<std::string>() + ", byte " + std::to_string(byte)),
                  std::string::npos)
                << verdict;
    }
}

TEST(ViewStream, CountStopsTheStreamAndSaysWhatItLeft) {
    const std::string record = sample("CropRect");
    const Result page = run({"view", "CropRect", "--count", "2"}, repeated(record, 3));
    EXPECT_EQ(page.exit, 0) << page.err;
    const nlohmann::json data = embedded(page.out);
    EXPECT_EQ(data.at("records"), nlohmann::json::parse("[[0, 20, 0], [20, 40, 0]]"));
    EXPECT_EQ(data.at("stream").at("left"), "@40 to @60 (20 bytes) after them not read (--count)");
    EXPECT_EQ(embeddedBytes(data), repeated(record, 2));
}

TEST(ViewStream, EachRecordOfALogNamesTheLineOfItsFirstByte) {
    const std::string log =
            "12-21 07:15:08.123  1234  5678 D GraphicsHal: 14000000 01000000 02000000 03000000 04000000\n"
            "12-21 07:15:09.500  1234  5679 I GraphicsHal: 14000000 05000000\n"
            "12-21 07:15:09.501  1234  5679 I GraphicsHal: 06000000 07000000 08000000 04000000 04000000\n";
    const Result page = run({"view", "CropRect", "--all", "--hex"}, log);
    EXPECT_EQ(page.exit, 0) << page.err;
    const nlohmann::json data = embedded(page.out);
    const nlohmann::json& records = data.at("records");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(data.at("logLines").at(records[0][3].get<size_t>()), "line 1: 12-21 07:15:08.123 GraphicsHal pid 1234");
    EXPECT_EQ(data.at("logLines").at(records[1][3].get<size_t>()), "line 2: 12-21 07:15:09.500 GraphicsHal pid 1234");
    // Records that start on one line share its heading, embedded once.
    EXPECT_EQ(data.at("logLines").at(records[2][3].get<size_t>()), "line 3: 12-21 07:15:09.501 GraphicsHal pid 1234");
    EXPECT_EQ(records[3][3], records[2][3]);
    EXPECT_EQ(data.at("logLines").size(), 3u);
}

// A frame that claims more than the input holds: the page embeds the input
// and nothing after it, and no record reaches past its end.
TEST(ViewStream, APageHoldsTheInputsBytesWhateverAFrameClaims) {
    for (const int32_t claimed : {0x10000, 0x10000000}) {
        SCOPED_TRACE(claimed);
        std::string input = sample("CropRect");
        setWord(input, 0, claimed);
        const Result page = run({"view", "CropRect", "--all"}, input);
        const nlohmann::json data = embedded(page.out);
        const std::string bytes = embeddedBytes(data);
        ASSERT_EQ(bytes.size(), input.size());
        EXPECT_EQ(bytes, input);
        for (const nlohmann::json& record : data.at("records")) {
            EXPECT_LE(record[1].get<int64_t>(), static_cast<int64_t>(input.size())) << record;
        }
    }
}

// The page stays below 3 MiB and 12 bytes for each byte of the input, also
// when every record differs from the one before (each presence flag
// another number, so each record another layout), when records are as
// short as a frame can be, and when a log's long lines hold many records.
TEST(ViewStream, ThePageStaysWithinItsSizeWhateverTheRecordsHold) {
    std::string flags;
    std::string record = sample("SfInfo");
    for (int32_t flag = 2; flag < 2002; ++flag) {
        setWord(record, 8, flag);  // cropRect2's presence flag
        flags += record;
    }
    const std::string line = "12-21 07:15:08.123  1234  5678 D " + std::string(128, 'T') + ": " +
                             repeated("04000000 ", 100) + "\n";
    const struct {
        const char* name;
        std::string type;
        std::string input;
        bool hex;
    } cases[] = {
            {"each record with a flag of its own", "SfInfo", flags, false},
            {"frames of 4 bytes", "CropRect", repeated(std::string("\x04\0\0\0", 4), 2000), false},
            {"a log of long tags", "CropRect", repeated(line, 40), true},
    };
    for (const auto& [name, type, input, hex] : cases) {
        SCOPED_TRACE(name);
        std::vector<std::string> args = {"view", type, "--all"};
        if (hex) args.push_back("--hex");
        const Result page = run(args, input);
        EXPECT_LE(page.out.size(), (size_t{3} << 20) + 12 * input.size());
        const nlohmann::json data = embedded(page.out);
        for (const nlohmann::json& entry : data.at("records")) {
            EXPECT_LT(entry[2].get<size_t>(), data.at("layouts").size());
        }
    }
}

// --record N reads the stream as --all does and shows record N alone: the
// same record on decode's report and on view's page, from its own offset.
TEST(ViewStream, RecordPicksOneRecordOfTheStreamOnDecodeAndView) {
    const std::string record = sample("SfInfo");
    std::string flagged = record;
    setWord(flagged, 8, 2);  // cropRect2's presence flag
    const std::string input = record + flagged + record;
    const auto size = static_cast<int64_t>(record.size());
    const Result decode = run({"decode", "SfInfo", "--json", "--record", "1"}, input);
    EXPECT_EQ(decode.exit, 0) << decode.err;
    const nlohmann::json report = nlohmann::json::parse(decode.out);
    EXPECT_EQ(report.at("offset"), size);
    EXPECT_EQ(report.at("end"), 2 * size);
    EXPECT_EQ(report.at("warnings").size(), 1u);
    const Result page = run({"view", "SfInfo", "--record", "1"}, input);
    EXPECT_EQ(page.exit, 0) << page.err;
    const nlohmann::json data = embedded(page.out);
    EXPECT_EQ(data.at("offset"), size);
    EXPECT_EQ(data.at("warnings"), report.at("warnings"));

    const Result beyond = run({"decode", "SfInfo", "--record", "3"}, input);
    EXPECT_EQ(beyond.exit, 2);
    EXPECT_EQ(beyond.err, "graphics-parcel: --record 3: no such record of SfInfo; it has records 0 to 2\n");
}

TEST(ViewStream, AnInputEndingAtTheOffsetHasNoRecord) {
    const Result page = run({"view", "CropRect", "--all", "--offset", "20"}, sample("CropRect"));
    EXPECT_EQ(page.exit, 0) << page.err;
    const nlohmann::json data = embedded(page.out);
    EXPECT_EQ(data.at("records"), nlohmann::json::array());
    EXPECT_EQ(data.at("stream").at("verdict"), "no record: the input ends at @20");
}

// The page of 1, 100 and 10,000 records: past the first record each one adds
// its bytes in base64 and its place, not a tree of its own.
TEST(ViewStream, ThePageGrowsWithTheBytesNotWithTheRecords) {
    const std::string record = sample("IspStatistics128Bin");
    std::vector<size_t> sizes;
    for (const size_t count : {1, 100, 10000}) {
        const Result page = run({"view", "IspStatistics128Bin", "--all"}, repeated(record, count));
        ASSERT_EQ(page.exit, 0) << page.err;
        sizes.push_back(page.out.size());
        std::cout << count << " records of " << record.size() << " bytes: a page of " << page.out.size() << " bytes\n";
    }
    const double perRecord = static_cast<double>(sizes[2] - sizes[0]) / (10000 - 1);
    EXPECT_LT(perRecord, 1.5 * static_cast<double>(record.size()));
    EXPECT_LT(static_cast<double>(sizes[1] - sizes[0]) / 99, 1.5 * static_cast<double>(record.size()));
}

}  // namespace

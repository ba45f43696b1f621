// `encode` takes back `decode --json` of a failed read: the bytes it writes
// decode to the same report, so a report is a fixture for its failure.

#include "program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// One failed read to take through `decode --json`, `encode` and `decode` again. `failure` serves
// twice: it is the path the report must name and, where `hex` is empty, the place at which the
// test spoils a sample.
struct FailedReadCase {
    const char* name;
    const char* type;
    std::string hex;      // the capture whose read fails
    std::string failure;  // the report's failure path
};

void PrintTo(const FailedReadCase& c, std::ostream* os) { *os << c.name; }

// In the first capture the words are little-endian: frame size 84, value1 7, flag 1, then a
// 20-byte cropRect2 frame from byte 12 to 32, where a zero flag marks cropRect3 absent. The last
// one promises 20 bytes and stops after 12, just where value3 would begin.
const FailedReadCase kFailedReads[] = {
        {"EmbeddedRecordMarkedAbsent", "SfInfo",
         "54000000 07000000 01000000 14000000 00000000 00000000 80070000 38040000 00000000",
         "SfInfo.cropRect3"},
        {"NestedRecordMarkedAbsent", "HwcInfoV1", "", "HwcInfoV1.sfInfo.cropRect2"},
        {"ElementMarkedAbsent", "IspStatistics128BinBatch4", "", "IspStatistics128BinBatch4.entries[1]"},
        {"ScalarCutShort", "CropRect", "14000000 01000000 02000000", "CropRect.value3"},
};

// A sample of `type` with the presence flag at the failure's path set to 0.
std::string withAbsentRecord(const std::string& type, const std::string& path) {
    const Result sample = run({"sample", type, "--hex"});
    EXPECT_EQ(sample.exit, 0) << sample.err;
    const Result tree = run({"decode", type, "--hex"}, sample.out);
    // The tree shows "  cropRect2 @12: CropRect, flag 1, ..." and "    [1] @572: IspStatistics128Bin, flag 1, ...".
    const std::string last = path.substr(path.find_last_of('.') + 1);
    // Only the path's last part is looked for, as `cropRect2 @` or `[1] @`, and the first match in
    // the tree wins. A new case therefore needs a path whose last part does not occur earlier in
    // the type's tree.
    const std::string lookFor = (last.find('[') == std::string::npos ? last : last.substr(last.find('['))) + " @";
    const size_t line = tree.out.find(lookFor);
    EXPECT_NE(line, std::string::npos) << tree.out;
    const size_t offset = std::stoul(tree.out.substr(line + lookFor.size()));
    std::string hex;
    for (char c : sample.out) {
        if (c != ' ' && c != '\n') hex += c;
    }
    // With the white space gone, byte n starts at digit 2n: offset 12 is digit 24, and the flag's
    // four bytes are eight digits.
    hex.replace(offset * 2, 8, "00000000");
    return hex;
}

class FailedRead : public testing::TestWithParam<FailedReadCase> {};

TEST_P(FailedRead, EncodedReportDecodesToTheSameReport) {
    const FailedReadCase& c = GetParam();
    const std::string capture = c.hex.empty() ? withAbsentRecord(c.type, c.failure) : c.hex;
    const Result report = run({"decode", c.type, "--hex", "--json"}, capture);
    ASSERT_EQ(report.exit, 1) << report.err;
    // Without this check a read that fails at some other field could still make the round trip and
    // pass.
    ASSERT_NE(report.out.find("\"path\": \"" + c.failure + "\""), std::string::npos) << report.out;

    const Result encoded = run({"encode", c.type, "--hex"}, report.out);
    ASSERT_EQ(encoded.exit, 0) << encoded.err;
    const Result again = run({"decode", c.type, "--hex", "--json"}, encoded.out);
    EXPECT_EQ(again.exit, 1);
    // The two reports are compared, on both streams, and not `encoded.out` with the capture: the
    // encoder need only reproduce the failure.
    EXPECT_EQ(again.out, report.out);
    EXPECT_EQ(again.err, report.err);
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, FailedRead, testing::ValuesIn(kFailedReads),
                         [](const testing::TestParamInfo<FailedReadCase>& info) { return info.param.name; });

struct BadReportCase {
    const char* name;
    std::string record;  // the report's "record"
    std::string error;   // standard error after "graphics-parcel: JSON "
};

void PrintTo(const BadReportCase& c, std::ostream* os) { *os << c.name; }

const BadReportCase kBadReports[] = {
        {"TwoNulls", R"({"cropRect2": null, "cropRect3": null})",
         "$.record.cropRect3: null after cropRect2 was null already; a failed read stops at one field"},
        {"NullThatIsNoField", R"({"cropRect9": null})",
         "$.record.cropRect9: SfInfo has no such field; did you mean cropRect2 or cropRect3?"},
};

class BadReport : public testing::TestWithParam<BadReportCase> {};

TEST_P(BadReport, IsRefusedNamingThePlace) {
    const BadReportCase& c = GetParam();
    const Result result = run({"encode", "SfInfo"}, R"({"type": "SfInfo", "failure": {}, "record": )" + c.record + "}");
    // Exit 2 sets input that `encode` refuses apart from the 1 of a failed decode, and nothing may
    // reach standard output before the refusal.
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.err, "graphics-parcel: JSON " + c.error + "\n");
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, BadReport, testing::ValuesIn(kBadReports),
                         [](const testing::TestParamInfo<BadReportCase>& info) { return info.param.name; });

}  // namespace

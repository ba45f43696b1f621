// graphics-parcel end to end, on records: every type sampled, decoded and
// encoded back, the list, the decoded tree with its notes and warnings, the
// JSON report and the summaries of long arrays.

#include "tools/tests/bytes.h"
#include "tools/tests/program.h"
#include "tools/tests/record_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <sstream>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// Every record type, with the library's own bytes for a filled record.
struct TypeCase {
    std::string name;
    // Gives the wire bytes the library writes for a record filled from `seed`. The same seed must
    // give the same bytes, since the tests compare them with a separate run of the program.
    std::function<Bytes(uint64_t seed)> sample;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

std::vector<TypeCase> allTypes() {
    std::vector<TypeCase> types;
    for (const graphics_catalog::RecordEntry* entry : graphics_catalog::recordEntries()) {
        // The closure copies the pointer, not the entry, and gtest calls it long after this loop
        // has ended, so the catalog's entries must live until the tests are done.
        types.push_back({entry->name(), [entry](uint64_t seed) { return entry->sample(seed); }});
    }
    return types;
}

class EveryType : public testing::TestWithParam<TypeCase> {};

// Compares both ends of the chain with the library's bytes: `sample` must write them, and `encode`
// must get them back from the JSON alone. A value that `decode` changes on the way shows in the
// last comparison.
TEST_P(EveryType, SampleDecodeJsonEncodeGivesTheSameBytes) {
    const TypeCase& type = GetParam();
    // The command below gives no --seed, so this also holds its default to 0.
    const Bytes bytes = type.sample(0);
    const Result sample = run({"sample", type.name});
    ASSERT_EQ(sample.exit, 0) << sample.err;
    EXPECT_EQ(sample.out, text(bytes));

    const Result json = run({"decode", type.name, "--json"}, sample.out);
    ASSERT_EQ(json.exit, 0) << json.err;
    const Result encoded = run({"encode", type.name}, json.out);
    ASSERT_EQ(encoded.exit, 0) << encoded.err;
    EXPECT_EQ(encoded.out, text(bytes));
}

TEST_P(EveryType, SeedGivesTheLibrarysBytesForThatSeed) {
    const Result sample = run({"sample", GetParam().name, "--seed", "5"});
    ASSERT_EQ(sample.exit, 0) << sample.err;
    EXPECT_EQ(sample.out, text(GetParam().sample(5)));
}

TEST_P(EveryType, IdentifyListsTheTypeAsComplete) {
    const Result identify = run({"identify"}, text(GetParam().sample(0)));
    ASSERT_EQ(identify.exit, 0) << identify.err;
    // Cuts the output before the second list, so a type that decodes only with skipped data does
    // not count. If that heading is missing, find gives npos and substr keeps the whole output.
    const std::string complete = identify.out.substr(0, identify.out.find("types that decode with skipped"));
    // Alone on its line, or among the types of the same wire layout.
    const std::string& name = GetParam().name;
    // In a shared line such as `  A, B, C: the same wire layout` the last three patterns match the
    // first, middle and last place. Each ends in a delimiter, since a bare name would also match
    // longer ones: IspStatistics is the start of IspStatistics128Bin.
    const bool listed = complete.find("\n  " + name + "\n") != std::string::npos ||
                        complete.find("\n  " + name + ", ") != std::string::npos ||
                        complete.find(", " + name + ", ") != std::string::npos ||
                        complete.find(", " + name + ": the same wire layout") != std::string::npos;
    EXPECT_TRUE(listed) << identify.out;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, EveryType, testing::ValuesIn(allTypes()),
                         [](const testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

// What `list` must say of each record, written down apart from the catalog
// the program lists from: a record lost, moved to another family or resized
// shows here.
struct ListedRecord {
    std::string name;
    std::string family;
    // The whole frame with its 4-byte size header: CropRect is 4 + 4 * 4 = 20, and
    // IspStatistics128BinBatch2 is 4 + 4 for the array length + 2 * (4 for a flag + 560) = 1136.
    int bytes;
    std::string contains;
    // EXPECT_EQ on the two vectors needs this. A column added to the struct has to be added here
    // too, or differences in it go unnoticed.
    bool operator==(const ListedRecord& other) const {
        return name == other.name && family == other.family && bytes == other.bytes && contains == other.contains;
    }
};

void PrintTo(const ListedRecord& r, std::ostream* os) {
    *os << r.name << " " << r.family << " " << r.bytes << " " << r.contains;
}

// The order counts: the test compares the whole vector, so a new record's row goes where `list`
// prints it.
const std::vector<ListedRecord> kListedRecords = {
        {"CropRect", "hwc", 20, "-"},
        {"DataspaceInfo", "hwc", 8, "-"},
        {"FbtCacheInfo", "hwc", 8, "-"},
        {"FrameNumberInfo", "hwc", 12, "-"},
        {"PqQpSumInfo", "hwc", 8, "-"},
        {"BasicBufferInfo", "hwc", 68, "-"},
        {"SfInfo", "hwc", 84, "CropRect, CropRect"},
        {"AiPqInfo", "hwc", 100, "-"},
        {"NnModelInfo", "hwc", 128, "-"},
        {"HwcInfoV1", "hwc", 440, "BasicBufferInfo, SfInfo, FrameNumberInfo, FbtCacheInfo, AiPqInfo, NnModelInfo, PqQpSumInfo"},
        {"CustomizedVideoData", "video", 4180, "-"},
        {"SmvrInfo", "video", 276, "-"},
        {"TimestampInfo", "video", 72, "-"},
        {"DolbyFaceDetection", "face", 32, "-"},
        {"DolbyFaceContour", "face", 628, "-"},
        {"DolbyFacialAttribute", "face", 28, "-"},
        {"DolbySkinColorInfo", "face", 40, "-"},
        {"DolbyFaceBeautyData", "face", 3972, "DolbyFaceDetection[15], DolbyFaceContour[5], DolbyFacialAttribute[5], DolbySkinColorInfo[2]"},
        {"IspStatisticsBasicInfo", "isp", 20, "-"},
        {"IspStatistics", "isp", 4148, "-"},
        {"IspStatistics1024Bin", "isp", 4144, "-"},
        {"IspStatistics128Bin", "isp", 560, "-"},
        {"IspStatistics1024BinBatch2", "isp", 8304, "IspStatistics1024Bin[2]"},
        {"IspStatistics1024BinBatch4", "isp", 16600, "IspStatistics1024Bin[4]"},
        {"IspStatistics128BinBatch2", "isp", 1136, "IspStatistics128Bin[2]"},
        {"IspStatistics128BinBatch4", "isp", 2264, "IspStatistics128Bin[4]"},
        {"IspStatisticsBatch", "isp", 16620, "IspStatistics[4]"},
};

TEST(GraphicsParcel, ListShowsEveryRecordsFamilySizeDescriptorAndContents) {
    const Result list = run({"list"});
    ASSERT_EQ(list.exit, 0) << list.err;
    std::istringstream lines(list.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("TYPE ", 0), 0u) << "a heading first: " << line;
    std::vector<ListedRecord> listed;
    while (std::getline(lines, line)) {
        std::istringstream columns(line);
        ListedRecord record;
        std::string descriptor;
        // The first four columns hold no spaces, but the last one may, as in `CropRect, CropRect`:
        // ws skips the padding and getline takes the rest of the line.
        columns >> record.name >> record.family >> record.bytes >> descriptor >> std::ws;
        std::getline(columns, record.contains);
        // The descriptor follows from the name, so it is checked here and has no column in
        // kListedRecords.
        EXPECT_EQ(descriptor, "vendor.vantorel.hardware.graphics." + record.name);
        listed.push_back(record);
    }
    EXPECT_EQ(listed, kListedRecords);
}

// Where HwcInfoV1 keeps the presence flag of sfInfo.cropRect3: its own size
// header, the flag and frame of basicBufferInfo, sfInfo's flag, size header
// and value1, then cropRect2's flag and frame.
size_t cropRect3FlagOffset() {
    // 4 + 4 + 68 + 4 + 4 + 4 + 4 + 20 = 112. On the way, 76 is sfInfo's flag, 80 its frame and 88
    // cropRect2's flag, the offsets that PresenceFlagZeroDeepInHwcInfo expects in the tree.
    return 4 + 4 + entryOf("BasicBufferInfo").wireSize() + 4 + 4 + 4 + 4 + entryOf("CropRect").wireSize();
}

Bytes hwcInfoWithCropRect3Absent() {
    Bytes bytes = sampleOf("HwcInfoV1");
    // Only the flag is zeroed; cropRect3's frame stays behind it, so the read fails for the flag
    // and not for want of bytes.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(cropRect3FlagOffset()), 4, 0);
    return bytes;
}

// A run of `decode` on binary input and what must come of it. Exit 0 covers frames with a note or
// a warning as well; 1 is for a read that fails.
struct DecodeCase {
    const char* name;
    const char* type;
    Bytes input;
    std::vector<std::string> args;
    int exit;
    std::vector<std::string> lines;  // each must appear as a whole line of the tree
    std::string error;               // the start of standard error, after the program's name
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

const std::string kProgram = "graphics-parcel: ";

// A field is read when it starts before the frame's end: with size 10, value2 at 8 is read whole
// up to 12, 2 bytes past, and value3 at 12 keeps its default. A wrong array length fails with a
// status that depends on it: 3 gives STATUS_NO_MEMORY; INT32_MAX, more than the input holds,
// STATUS_NOT_ENOUGH_DATA; INT32_MIN, STATUS_BAD_VALUE. In TruncatedInsideAnArray the input is 18
// words, 72 bytes, so 8 are left from @64.
const DecodeCase kDecodeCases[] = {
        {"CompleteRecord", "CropRect", words({20, 1, 2, 3, 4}), {}, 0,
         {"CropRect @0: frame size 20", "  value1 @4: int32 = 1", "  value4 @16: int32 = 4"}, ""},
        {"ShortFrameKeepsDefaults", "CropRect", words({12, 1, 2}), {}, 0,
         {"  value2 @8: int32 = 2", "  (frame ends @12 before value3, value4: they keep their defaults)"}, ""},
        {"LongFrameSkipsUnknownData", "CropRect", words({28, 1, 2, 3, 4, 5, 6}), {}, 0,
         {"  value4 @16: int32 = 4", "  (8 bytes of unknown data skipped, @20 to @28)"}, ""},
        {"FieldRunsPastTheFramesEnd", "CropRect", words({10, 1, 2, 3, 4}), {}, 0,
         {"  value2 @8: int32 = 2", "  (frame ends @10 before value3, value4: they keep their defaults)",
          "  (the last field runs 2 bytes past the frame's end @10; reading goes on from there)"},
         "warning: CropRect: the last field runs 2 bytes past the frame's end @10"},
        {"FrameClaimsMoreThanTheInput", "CropRect", words({28, 1, 2, 3, 4}), {}, 0,
         {"  (frame ends @28, 8 bytes beyond the end of the input)"},
         "warning: CropRect: frame ends @28, 8 bytes beyond the end of the input\n"},
        {"TrailingData", "CropRect", words({20, 1, 2, 3, 4, 5}), {}, 0, {"(4 bytes after the record, @20 to @24)"},
         ""},
        {"OffsetsCountFromTheInputsStart", "CropRect", words({-1, 20, 1, 2, 3, 4}), {"--offset", "4"}, 0,
         {"CropRect @4: frame size 20", "  value1 @8: int32 = 1"}, ""},
        {"LongArrayShortened", "AiPqInfo", aiPqCounting(), {}, 0,
         {"  array2 @12: int32[20] = [1, 2, 3, 4, 5, 6, 7, 8, ... 12 more; --full shows all]"}, ""},
        {"LongArrayInFull", "AiPqInfo", aiPqCounting(), {"--full"}, 0,
         {"  array2 @12: int32[20] = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20]"}, ""},
        {"PresenceFlagZeroDeepInHwcInfo", "HwcInfoV1", hwcInfoWithCropRect3Absent(), {}, 1,
         {"  sfInfo @76: SfInfo, flag 1, frame @80 size 84", "    cropRect2 @88: CropRect, flag 1, frame @92 size 20",
          "    cropRect3 @" + std::to_string(cropRect3FlagOffset()) + ": CropRect, flag 0: absent"},
         "decode failed: STATUS_UNEXPECTED_NULL (-2147483640) at HwcInfoV1.sfInfo.cropRect3, byte " +
                 std::to_string(cropRect3FlagOffset()) + ": presence flag 0: the record is marked absent\n"},
        {"RefusedPrimitiveArrayLength", "NnModelInfo", words({72, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3, 0}),
         {}, 1,
         {"  value14 @56: int32 = 14", "  array15 @60: int8[64], array length 3 refused: it must be 64"},
         "decode failed: STATUS_NO_MEMORY (-12) at NnModelInfo.array15, byte 60: array length 3 refused: it must be 64\n"},
        {"RefusedRecordArrayLength", "IspStatistics128BinBatch2", words({64, 3, 1}), {}, 1,
         {"  entries @4: IspStatistics128Bin[2], array length 3 refused: it must be 2"},
         "decode failed: STATUS_NO_MEMORY (-12) at IspStatistics128BinBatch2.entries, byte 4"},
        {"PrimitiveLengthBeyondTheInput", "NnModelInfo",
         words({72, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, INT32_MAX, 0}), {}, 1,
         {"  array15 @60: int8[64], array length 2147483647 refused: it must be 64"},
         "decode failed: STATUS_NOT_ENOUGH_DATA (-61) at NnModelInfo.array15, byte 60: array length 2147483647 "
         "refused: it must be 64\n"},
        {"RecordArrayLengthBelowMinusOne", "IspStatistics128BinBatch2", words({64, INT32_MIN}), {}, 1,
         {"  entries @4: IspStatistics128Bin[2], array length -2147483648 refused: it must be 2"},
         "decode failed: STATUS_BAD_VALUE (-22) at IspStatistics128BinBatch2.entries, byte 4"},
        {"AbsentArrayElement", "IspStatisticsBatch", words({64, 4, 0}), {}, 1,
         {"  entries @4: IspStatistics[4], length 4", "    [0] @8: IspStatistics, flag 0: absent"},
         "decode failed: STATUS_UNEXPECTED_NULL (-2147483640) at IspStatisticsBatch.entries[0], byte 8"},
        {"TruncatedInsideAField", "CropRect", words({20, 1}) + Bytes{2, 0}, {}, 1,
         {"  value1 @4: int32 = 1", "  value2 @8: int32, not readable"},
         "decode failed: STATUS_NOT_ENOUGH_DATA (-61) at CropRect.value2, byte 8: the int32 could not be read: "
         "it needs 4 bytes from @8, 2 are there\n"},
        {"TruncatedInsideAnArray", "NnModelInfo", words({128, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 64, 0, 0}),
         {}, 1, {"  array15 @60: int8[64], elements not readable"},
         "decode failed: STATUS_NOT_ENOUGH_DATA (-61) at NnModelInfo.array15, byte 60: the array's 64 elements could "
         "not be read: it needs 64 bytes from @64, 8 are there\n"},
        {"TruncatedInsideAnInt64", "FrameNumberInfo", words({12, 1}), {}, 1, {},
         "decode failed: STATUS_NOT_ENOUGH_DATA (-61) at FrameNumberInfo.frameNumber, byte 4: the int64 could not be "
         "read: it needs 8 bytes from @4, 4 are there\n"},
        {"EmptyInput", "CropRect", {}, {}, 1, {"CropRect @0: frame: the size header could not be read"},
         "decode failed: STATUS_NOT_ENOUGH_DATA (-61) at CropRect, byte 0"},
        {"SizeHeaderBelowFour", "SfInfo", words({12, 1, 1, 3}), {}, 1,
         {"  cropRect2 @8: CropRect, flag 1, frame @12 size 3: size header 3 is below 4"},
         "decode failed: STATUS_BAD_VALUE (-22) at SfInfo.cropRect2, byte 12: size header 3 is below 4\n"},
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ShowsNamesOffsetsAndNotes) {
    const DecodeCase& c = GetParam();
    std::vector<std::string> args = {"decode", c.type};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result result = run(args, text(c.input));
    EXPECT_EQ(result.exit, c.exit) << result.err;
    for (const std::string& line : c.lines) {
        // A newline in front of both lets the first line of the tree match and keeps a line from
        // matching as the tail of a longer one. The order of the lines is not checked.
        EXPECT_NE(("\n" + result.out).find("\n" + line + "\n"), std::string::npos) << line << "\nin\n" << result.out;
    }
    if (c.error.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        // Only the start is compared. An entry that ends in a newline fixes its whole first line;
        // one without leaves the wording after it open.
        EXPECT_EQ(result.err.substr(0, kProgram.size() + c.error.size()), kProgram + c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Decode, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// Frames the library accepts and no healthy writer produces: the read
// succeeds, the inspector warns on standard error in the tree and the JSON
// views, and --strict turns the warning into a failure.
struct WarningCase {
    const char* name;
    const char* type;
    Bytes input;
    std::vector<std::string> args;
    // It is also searched for in quotes in the JSON output, so the text must hold nothing that
    // JSON escapes, such as a quote or a backslash.
    std::string warning;  // a line of standard error, after "graphics-parcel: warning: "
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

// A CropRect of 1, 2, 3, 4 with its size 20, as hex text. It must stand before kWarningCases,
// whose entries copy it while they are initialized: such objects in one file are initialized in
// the order they are defined.
const std::string kCropRectHexText = "14000000 01000000 02000000 03000000 04000000\n";

// Read as binary, the text's first four characters `1400` are the bytes 31 34 30 30, a
// little-endian size of 808465457; less the 45 characters there, that is 808465412 beyond the end.
// INT32_MAX on a 440-byte HwcInfoV1 gives 2147483207 the same way. In InnerFrameBeyondItsContainer
// the inner frame ends at 12 + 40 = 52, 20 past the outer end at 32, so no outer field after it is
// read.
const WarningCase kWarningCases[] = {
        {"HexTextReadAsBinary", "CropRect", Bytes(kCropRectHexText.begin(), kCropRectHexText.end()), {},
         "CropRect: frame ends @808465457, 808465412 bytes beyond the end of the input"},
        {"HexTextWithoutTheHexOption", "CropRect", Bytes(kCropRectHexText.begin(), kCropRectHexText.end()), {},
         "the input holds only hex digits and white space; if it is hex text, add --hex"},
        {"SizeHeaderAtInt32Max", "HwcInfoV1", withWord(sampleOf("HwcInfoV1"), 0, INT32_MAX), {},
         "HwcInfoV1: frame ends @2147483647, 2147483207 bytes beyond the end of the input"},
        {"InnerFrameBeyondItsContainer", "SfInfo", words({32, 7, 1, 40, 1, 2, 3, 4, 5, 6, 7, 8}), {},
         "SfInfo.cropRect2: frame @12 size 40 ends @52, 20 bytes beyond the frame that holds it, which ends @32; so "
         "cropRect3, value4, value5, value6, value7, value8, value9, value10 of that frame are never read"},
        {"PresenceFlagTwo", "SfInfo", withWord(sampleOf("SfInfo"), 8, 2), {},
         "SfInfo.cropRect2: presence flag 2 where a writer sends 1; the library reads it as present"},
        {"NegativeElementFlag", "IspStatistics128BinBatch2",
         withWord(sampleOf("IspStatistics128BinBatch2"), 8, -1), {},
         "IspStatistics128BinBatch2.entries[0]: presence flag -1 where a writer sends 1; the library reads it as present"},
        {"LastFieldPastTheFrame", "CropRect", words({10, 1, 2, 3, 4}), {},
         "CropRect: the last field runs 2 bytes past the frame's end @10; reading goes on from there"},
        {"OffsetOffTheWordGrid", "CropRect", Bytes{0, 0} + words({20, 1, 2, 3, 4}), {"--offset", "2"},
         "--offset 2 is not a multiple of 4; a writer puts every record at a multiple of 4"},
};

class Warning : public testing::TestWithParam<WarningCase> {};

// Runs each case four times: as tree and as JSON, each without and with --strict. The option
// changes the exit code and adds a line, but must not hide the warning.
TEST_P(Warning, AcceptedByTheLibraryAndWarnedAboutStrictlyAFailure) {
    const WarningCase& c = GetParam();
    const std::string line = "graphics-parcel: warning: " + c.warning + "\n";
    // `tree` is only a label for the messages, as the default view takes no option; `--json` is
    // label and option in one.
    for (const char* view : {"tree", "--json"}) {
        std::vector<std::string> args = {"decode", c.type};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (std::string(view) == "--json") args.push_back(view);
        const Result result = run(args, text(c.input));
        EXPECT_EQ(result.exit, 0) << view << "\n" << result.err;
        // Searched for, not compared whole, since one input can raise several warnings: the hex
        // text gives both the frame's end and the --hex hint.
        EXPECT_NE(result.err.find(line), std::string::npos) << view << "\n" << result.err;
        EXPECT_NE(result.err.find("the library reads these bytes without error (STATUS_OK (0))"), std::string::npos)
                << result.err;
        if (std::string(view) == "--json") {
            EXPECT_NE(result.out.find("\"status\": \"STATUS_OK (0)\""), std::string::npos) << result.out;
            EXPECT_NE(result.out.find("\"" + c.warning + "\""), std::string::npos) << result.out;
        }
        args.push_back("--strict");
        const Result strict = run(args, text(c.input));
        EXPECT_EQ(strict.exit, 1) << view;
        EXPECT_NE(strict.err.find(line), std::string::npos) << strict.err;
        EXPECT_NE(strict.err.find("graphics-parcel: --strict: "), std::string::npos) << strict.err;
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Warning, testing::ValuesIn(kWarningCases),
                         [](const testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

// The counterpart of the warning cases: a check that is too eager speaks up on some filled record
// here. Under --strict a false warning costs the exit code as well as a line on standard error.
TEST(GraphicsParcel, HealthyRecordsGiveNoWarningEvenWhenStrict) {
    for (const TypeCase& type : allTypes()) {
        const Result result = run({"decode", type.name, "--strict"}, text(type.sample(3)));
        EXPECT_EQ(result.exit, 0) << type.name << "\n" << result.err;
        EXPECT_EQ(result.err, "") << type.name;
    }
}

TEST(GraphicsParcel, JsonReportShowsOnlyWhatWasReadWithStatusAndNotes) {
    // The frame ends at byte 12, where value3 would start, so value1 and value2 are read and the
    // other two are missing from `record`, not shown as 0.
    const Result shortFrame = run({"decode", "CropRect", "--json"}, text(words({12, 1, 2})));
    EXPECT_EQ(shortFrame.exit, 0) << shortFrame.err;
    // Compared whole, so key order, indentation and the empty `warnings` list are fixed too. A
    // short frame is a note, not a warning.
    EXPECT_EQ(shortFrame.out,
              "{\n"
              "  \"type\": \"CropRect\",\n"
              "  \"offset\": 0,\n"
              "  \"end\": 12,\n"
              "  \"status\": \"STATUS_OK (0)\",\n"
              "  \"notes\": [\n"
              "    \"CropRect: frame ends @12 before value3, value4: they keep their defaults\"\n"
              "  ],\n"
              "  \"warnings\": [],\n"
              "  \"record\": {\n"
              "    \"value1\": 1,\n"
              "    \"value2\": 2\n"
              "  }\n"
              "}\n");

    // value1 is 7 and the zero at byte 8 is cropRect2's flag, so the read stops there. The field
    // that failed is null and later ones are left out, which lets `encode` tell a failed field
    // from one that was not reached.
    const Result failed = run({"decode", "SfInfo", "--json"}, text(words({84, 7, 0})));
    EXPECT_EQ(failed.exit, 1);
    EXPECT_NE(failed.out.find("\"status\": \"STATUS_UNEXPECTED_NULL (-2147483640)\""), std::string::npos) << failed.out;
    EXPECT_NE(failed.out.find("\"path\": \"SfInfo.cropRect2\""), std::string::npos) << failed.out;
    EXPECT_NE(failed.out.find("\"cropRect2\": null"), std::string::npos) << failed.out;
    EXPECT_EQ(failed.out.find("cropRect3"), std::string::npos) << failed.out;
    EXPECT_EQ(failed.err.rfind("graphics-parcel: decode failed: STATUS_UNEXPECTED_NULL", 0), 0u) << failed.err;

    // The report goes back to the same bytes, as the bare record does.
    const Result again = run({"encode", "CropRect"}, shortFrame.out);
    EXPECT_EQ(again.exit, 0) << again.err;
    // A full 20-byte frame comes back, not the 12 bytes read: `encode` writes the fields missing
    // from the report as 0.
    EXPECT_EQ(again.out, text(words({20, 1, 2, 0, 0})));
}

// This seed, 2 to the 64th minus 1, fits neither a signed 64-bit integer nor, exactly, a double,
// so a program that parsed it through either would not sample from the number typed.
TEST(GraphicsParcel, LargestSeedIsTakenAsTyped) {
    const Result sample = run({"sample", "CropRect", "--seed", "18446744073709551615"});
    ASSERT_EQ(sample.exit, 0) << sample.err;
    EXPECT_EQ(sample.out, text(sampleOf("CropRect", UINT64_MAX)));
}

}  // namespace

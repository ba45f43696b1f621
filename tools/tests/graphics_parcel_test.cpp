// graphics-parcel end to end: the built program run with arguments, input
// and terminal or pipe, its output and exit status checked.

#include "catalog/catalog.h"
#include "catalog/parcel.h"
#include "catalog/samples.h"
#include "program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace graphics = aidl::vendor::vantorel::hardware::graphics;
using Bytes = std::vector<uint8_t>;
using namespace graphics_parcel_test;

// A pseudo-terminal for the program's standard output.
class Terminal {
  public:
    Terminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) name_ = ptsname(master_);
        // Kept open so that what the program wrote stays readable after it exits.
        if (!name_.empty()) slave_ = open(name_.c_str(), O_RDWR | O_NOCTTY);
    }
    ~Terminal() {
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    bool ready() const { return slave_ >= 0; }

    // Reads the terminal while the program runs, so that output larger than
    // the terminal's buffer cannot block it.
    Result run(const std::vector<std::string>& args, const std::string& env) {
        const std::string in = scratch("in"), err = scratch("err");
        std::ofstream(in, std::ios::binary) << "";
        const std::string command = commandLine(args, env, in, name_, err);
        Result result;
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (child < 0) return result;
        int status = 0;
        bool exited = false;
        while (!exited) {
            exited = waitpid(child, &status, WNOHANG) == child;
            // Once the program has exited, what it wrote is read to the end.
            while (readChunk(result.out, exited ? 0 : 100)) {
            }
        }
        result.exit = exitCode(status);
        result.err = readFile(err);
        return result;
    }

  private:
    // Appends what the terminal holds, waiting up to `waitMs` for it; false
    // when nothing came.
    bool readChunk(std::string& out, int waitMs) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, waitMs) <= 0 || !(ready.revents & POLLIN)) return false;
        char chunk[4096];
        const ssize_t got = read(master_, chunk, sizeof chunk);
        if (got <= 0) return false;
        out.append(chunk, static_cast<size_t>(got));
        return true;
    }

    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

template <typename Record>
Bytes bytesOf(const Record& record) {
    graphics_catalog::Parcel parcel;
    EXPECT_EQ(record.writeToParcel(parcel), STATUS_OK);
    return parcel.bytes();
}

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes words(std::initializer_list<int32_t> values) {
    return graphics_catalog::Parcel::wordBytes(std::vector<int32_t>(values));
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every record type, with the library's own bytes for a filled record.
struct TypeCase {
    std::string name;
    std::function<Bytes(uint64_t seed)> sample;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

std::vector<TypeCase> allTypes() {
    std::vector<TypeCase> types;
    graphics_catalog::forEachRecordType([&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        const std::string descriptor = Record::descriptor;
        types.push_back({descriptor.substr(descriptor.rfind('.') + 1),
                         [](uint64_t seed) { return bytesOf(graphics_catalog::distinctRecord<Record>(seed)); }});
    });
    return types;
}

class EveryType : public testing::TestWithParam<TypeCase> {};

TEST_P(EveryType, SampleDecodeJsonEncodeGivesTheSameBytes) {
    const TypeCase& type = GetParam();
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
    const std::string complete = identify.out.substr(0, identify.out.find("types that decode with skipped"));
    // Alone on its line, or among the types of the same wire layout.
    const std::string& name = GetParam().name;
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
    int bytes;
    std::string contains;
    bool operator==(const ListedRecord& other) const {
        return name == other.name && family == other.family && bytes == other.bytes && contains == other.contains;
    }
};

void PrintTo(const ListedRecord& r, std::ostream* os) {
    *os << r.name << " " << r.family << " " << r.bytes << " " << r.contains;
}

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
        columns >> record.name >> record.family >> record.bytes >> descriptor >> std::ws;
        std::getline(columns, record.contains);
        EXPECT_EQ(descriptor, "vendor.vantorel.hardware.graphics." + record.name);
        listed.push_back(record);
    }
    EXPECT_EQ(listed, kListedRecords);
}

// Where HwcInfoV1 keeps the presence flag of sfInfo.cropRect3: its own size
// header, the flag and frame of basicBufferInfo, sfInfo's flag, size header
// and value1, then cropRect2's flag and frame.
size_t cropRect3FlagOffset() {
    return 4 + 4 + bytesOf(graphics::BasicBufferInfo{}).size() + 4 + 4 + 4 + 4 + bytesOf(graphics::CropRect{}).size();
}

Bytes hwcInfoWithCropRect3Absent() {
    Bytes bytes = bytesOf(graphics_catalog::distinctRecord<graphics::HwcInfoV1>());
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(cropRect3FlagOffset()), 4, 0);
    return bytes;
}

Bytes aiPqCounting() {
    graphics::AiPqInfo record;
    for (int32_t i = 0; i < 20; ++i) record.array2[static_cast<size_t>(i)] = i + 1;
    return bytesOf(record);
}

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
        EXPECT_NE(("\n" + result.out).find("\n" + line + "\n"), std::string::npos) << line << "\nin\n" << result.out;
    }
    if (c.error.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_EQ(result.err.substr(0, kProgram.size() + c.error.size()), kProgram + c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Decode, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

std::string jsonArray(size_t zeros, const std::string& last) {
    std::string out = "[";
    for (size_t i = 0; i < zeros; ++i) out += "0,";
    return out + last + "]";
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int exit;
    std::string error;  // must appear in standard error
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const std::string kCropRectHex = "14000000 01000000 02000000 03000000 04000000";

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

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ExitsWithAMessageNamingTheProblemAndWritesNothing) {
    const RefusalCase& c = GetParam();
    const Result result = run(c.args, c.input);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_EQ(result.err.rfind("graphics-parcel: ", 0), 0u) << result.err;
    if (c.exit >= 2) {
        EXPECT_EQ(result.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Refusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(GraphicsParcel, InputUpTo16MiBIsReadAndLargerInputRefused) {
    const size_t limit = size_t{16} << 20;
    const Result atLimit = run({"decode", "CropRect"}, std::string(limit, '\0'));
    EXPECT_EQ(atLimit.exit, 1);
    EXPECT_NE(atLimit.err.find("size header 0 is below 4"), std::string::npos) << atLimit.err;

    const Result over = run({"identify"}, std::string(limit + 1, '\0'));
    EXPECT_EQ(over.exit, 2);
    EXPECT_NE(over.err.find("input is larger than 16 MiB"), std::string::npos) << over.err;
    EXPECT_EQ(over.out, "");
}

TEST(GraphicsParcel, HelpForTheProgramAndEachCommand) {
    for (const char* command : {"", "list", "sample", "decode", "encode", "identify", "diff", "plot"}) {
        std::vector<std::string> args = {"--help"};
        if (*command != '\0') args.insert(args.begin(), command);
        const Result help = run(args);
        EXPECT_EQ(help.exit, 0) << command;
        EXPECT_NE(help.out.find("Usage:"), std::string::npos) << command;
    }
}

TEST(GraphicsParcel, OutputFileGetsTheBytesAndFailedEncodeLeavesNoFile) {
    const std::string file = scratch("written");
    std::remove(file.c_str());
    const Result encoded = run({"encode", "CropRect", "-o", file}, R"({"value1": 1, "value4": -1})");
    ASSERT_EQ(encoded.exit, 0) << encoded.err;
    EXPECT_EQ(encoded.out, "");
    EXPECT_EQ(readFile(file), text(words({20, 1, 0, 0, -1})));

    std::remove(file.c_str());
    EXPECT_EQ(run({"encode", "CropRect", "-o", file}, R"({"value5": 1})").exit, 2);
    EXPECT_FALSE(std::ifstream(file).good());
}

TEST(GraphicsParcel, HexInputAndOutput) {
    const Result encoded = run({"encode", "CropRect", "--hex"}, R"({"value1": 1})");
    EXPECT_EQ(encoded.out, "14000000 01000000 00000000 00000000 00000000\n");
    const Result decoded = run({"decode", "CropRect", "--hex"}, "1400 0000\n0100\t0000 00000000 00000000 00000000");
    EXPECT_EQ(decoded.exit, 0) << decoded.err;
    EXPECT_NE(decoded.out.find("  value1 @4: int32 = 1\n"), std::string::npos) << decoded.out;
}

struct TerminalCase {
    const char* name;
    std::vector<std::string> args;
    std::string env;
    int exit;
    bool colored;
    std::string error;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

const TerminalCase kTerminalCases[] = {
        {"BinaryRefused", {"sample", "CropRect"}, "", 2, false, "add --hex for hex text, or -o FILE"},
        {"EncodedBinaryRefused", {"encode", "CropRect"}, "", 2, false, "add --hex"},
        {"HexAllowed", {"sample", "CropRect", "--hex"}, "", 0, false, ""},
        {"TreeInColour", {"decode", "CropRect", "--hex", "/dev/null"}, "", 1, true, ""},
        {"NoColorHonoured", {"decode", "CropRect", "--hex", "/dev/null"}, "NO_COLOR=1", 1, false, ""},
        {"EmptyNoColorIgnored", {"decode", "CropRect", "--hex", "/dev/null"}, "NO_COLOR=", 1, true, ""},
        {"ColourNever", {"--color=never", "decode", "CropRect", "--hex", "/dev/null"}, "", 1, false, ""},
};

class OnTerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(OnTerminal, RefusesBinaryAndColoursTheTree) {
    const TerminalCase& c = GetParam();
    Terminal terminal;
    if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal available";
    const Result result = terminal.run(c.args, c.env);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    EXPECT_EQ(result.out.find("\x1b[") != std::string::npos, c.colored) << result.out;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, OnTerminal, testing::ValuesIn(kTerminalCases),
                         [](const testing::TestParamInfo<TerminalCase>& info) { return info.param.name; });

TEST(GraphicsParcel, ColourOnRequestEvenIntoAPipe) {
    EXPECT_NE(run({"decode", "CropRect", "--color=always"}).out.find("\x1b["), std::string::npos);
    EXPECT_EQ(run({"decode", "CropRect"}).out.find("\x1b["), std::string::npos);
}


// Standard output to a full device, or -o to one or to a directory: every
// command checks its output and fails with the I/O code.
struct OutputFailureCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string stdoutTarget;
};

void PrintTo(const OutputFailureCase& c, std::ostream* os) { *os << c.name; }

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

TEST_P(OutputFailure, ExitsWithTheIoCodeAndSaysWhy) {
    const OutputFailureCase& c = GetParam();
    const Result result = run(c.args, c.input, "", c.stdoutTarget);
    EXPECT_EQ(result.exit, 3) << result.err;
    EXPECT_EQ(result.err.rfind("graphics-parcel: cannot write ", 0), 0u) << result.err;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, OutputFailure, testing::ValuesIn(kOutputFailures),
                         [](const testing::TestParamInfo<OutputFailureCase>& info) { return info.param.name; });

Bytes withWord(Bytes bytes, size_t offset, int32_t word) {
    std::memcpy(bytes.data() + offset, &word, sizeof word);
    return bytes;
}

Bytes sampleOf(const std::string& type) {
    for (const TypeCase& c : allTypes()) {
        if (c.name == type) return c.sample(0);
    }
    ADD_FAILURE() << "no type " << type;
    return {};
}

// Frames the library accepts and no healthy writer produces: the read
// succeeds, the inspector warns on standard error in the tree and the JSON
// views, and --strict turns the warning into a failure.
struct WarningCase {
    const char* name;
    const char* type;
    Bytes input;
    std::vector<std::string> args;
    std::string warning;  // a line of standard error, after "graphics-parcel: warning: "
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

const std::string kCropRectHexText = "14000000 01000000 02000000 03000000 04000000\n";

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

TEST_P(Warning, AcceptedByTheLibraryAndWarnedAboutStrictlyAFailure) {
    const WarningCase& c = GetParam();
    const std::string line = "graphics-parcel: warning: " + c.warning + "\n";
    for (const char* view : {"tree", "--json"}) {
        std::vector<std::string> args = {"decode", c.type};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (std::string(view) == "--json") args.push_back(view);
        const Result result = run(args, text(c.input));
        EXPECT_EQ(result.exit, 0) << view << "\n" << result.err;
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

TEST(GraphicsParcel, HealthyRecordsGiveNoWarningEvenWhenStrict) {
    for (const TypeCase& type : allTypes()) {
        const Result result = run({"decode", type.name, "--strict"}, text(type.sample(3)));
        EXPECT_EQ(result.exit, 0) << type.name << "\n" << result.err;
        EXPECT_EQ(result.err, "") << type.name;
    }
}

TEST(GraphicsParcel, JsonReportShowsOnlyWhatWasReadWithStatusAndNotes) {
    const Result shortFrame = run({"decode", "CropRect", "--json"}, text(words({12, 1, 2})));
    EXPECT_EQ(shortFrame.exit, 0) << shortFrame.err;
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
    EXPECT_EQ(again.out, text(words({20, 1, 2, 0, 0})));
}

struct IdentifyCase {
    const char* name;
    Bytes input;
    int exit;
    std::vector<std::string> lines;  // each must appear as a whole line, in this order
    std::vector<std::string> absent;  // no line may start with these
};

void PrintTo(const IdentifyCase& c, std::ostream* os) { *os << c.name; }

// Bytes no writer produced, the same on every run.
Bytes noise(size_t size) {
    Bytes bytes(size);
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (uint8_t& byte : bytes) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        byte = static_cast<uint8_t>(state >> 56);
    }
    return bytes;
}

Bytes prefix(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)); }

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
        EXPECT_EQ(result.err.rfind("graphics-parcel: no record type ", 0), 0u) << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Identify, testing::ValuesIn(kIdentifyCases),
                         [](const testing::TestParamInfo<IdentifyCase>& info) { return info.param.name; });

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
    std::ofstream(a, std::ios::binary) << text(c.a);
    std::ofstream(b, std::ios::binary) << text(c.b);
    std::vector<std::string> args = {"diff", c.type, a, b};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result result = run(args);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    std::string expected = c.out;
    for (size_t at = expected.find("B: "); at != std::string::npos; at = expected.find("B: ", at + b.size())) {
        expected.replace(at, 1, b);
    }
    if (c.args.empty()) {
        EXPECT_EQ(result.out, expected);
    } else {
        EXPECT_NE(result.out.find(expected), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\"equal\": false"), std::string::npos) << result.out;
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Diff, testing::ValuesIn(kDiffCases),
                         [](const testing::TestParamInfo<DiffCase>& info) { return info.param.name; });

const std::string kCountingSummary = "    count 20, min 1, max 20, sum 210, non-zero 20  ";
const std::string kAscii = "_...---::===+++***##";
const std::string kBlocks = "▁▂▂▂▃▃▃▄▄▅▅▅▆▆▆▇▇▇██";

struct SparklineCase {
    const char* name;
    std::vector<std::string> args;
    std::string env;
    bool terminal;
    const std::string& sparkline;
};

void PrintTo(const SparklineCase& c, std::ostream* os) { *os << c.name; }

const SparklineCase kSparklineCases[] = {
        {"AsciiIntoAPipe", {}, "LANG=C.UTF-8", false, kAscii},
        {"BlocksOnAUtf8Terminal", {}, "-u LC_ALL -u LC_CTYPE LANG=C.UTF-8", true, kBlocks},
        {"LcAllOverridesLang", {}, "LANG=C.UTF-8 LC_ALL=C", true, kAscii},
        {"LcCtypeBeforeLang", {}, "-u LC_ALL LANG=C LC_CTYPE=en_US.utf8", true, kBlocks},
        {"NoLocaleIsAscii", {}, "-u LANG -u LC_ALL -u LC_CTYPE", true, kAscii},
        {"Utf8OnRequest", {"--charset=utf-8"}, "", false, kBlocks},
        {"AsciiOnRequest", {"--charset=ascii"}, "-u LC_ALL -u LC_CTYPE LANG=C.UTF-8", true, kAscii},
};

class Sparkline : public testing::TestWithParam<SparklineCase> {};

TEST_P(Sparkline, SummarisesLongArraysInTheCharsetTheOutputTakes) {
    const SparklineCase& c = GetParam();
    const std::string input = scratch("counting");
    std::ofstream(input, std::ios::binary) << text(aiPqCounting());
    std::vector<std::string> args = {"--color=never", "decode", "AiPqInfo", input};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Terminal terminal;
    if (c.terminal && !terminal.ready()) GTEST_SKIP() << "no pseudo-terminal available";
    Result result = c.terminal ? terminal.run(args, c.env) : run(args, "", c.env);
    EXPECT_EQ(result.exit, 0) << result.err;
    // A terminal turns line ends into \r\n.
    result.out.erase(std::remove(result.out.begin(), result.out.end(), '\r'), result.out.end());
    EXPECT_NE(result.out.find("\n" + kCountingSummary + c.sparkline + "\n"), std::string::npos)
            << result.out;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Sparkline, testing::ValuesIn(kSparklineCases),
                         [](const testing::TestParamInfo<SparklineCase>& info) { return info.param.name; });

TEST(GraphicsParcel, LargestSeedIsTakenAsTyped) {
    const Result sample = run({"sample", "CropRect", "--seed", "18446744073709551615"});
    ASSERT_EQ(sample.exit, 0) << sample.err;
    EXPECT_EQ(sample.out, text(bytesOf(graphics_catalog::distinctRecord<graphics::CropRect>(UINT64_MAX))));
}

TEST(GraphicsParcel, VersionAndExitCodesInHelp) {
    const Result version = run({"--version"});
    EXPECT_EQ(version.exit, 0);
    EXPECT_EQ(version.out.rfind("graphics-parcel ", 0), 0u) << version.out;
    const Result help = run({"--help"});
    EXPECT_NE(help.out.find("3 input or output failed"), std::string::npos) << help.out;
}

struct CommandHelpCase {
    const char* command;
    std::vector<std::string> options;
};

void PrintTo(const CommandHelpCase& c, std::ostream* os) { *os << c.command; }

const CommandHelpCase kCommandHelp[] = {
        {"list", {"-o,--output"}},
        {"sample", {"-o,--output", "--hex", "--seed"}},
        {"encode", {"-o,--output", "--hex"}},
        {"decode", {"-o,--output", "--color", "--hex", "--offset", "--full", "--json", "--charset", "--strict"}},
        {"identify", {"-o,--output", "--hex", "--offset", "--strict"}},
        {"diff", {"-o,--output", "--hex", "--offset", "--json", "--strict"}},
        {"plot", {"-o,--output", "--hex", "--offset", "--field", "--strict"}},
};

class CommandHelp : public testing::TestWithParam<CommandHelpCase> {};

TEST_P(CommandHelp, ShowsTheOptionsThatApplyAndTheExitCodes) {
    const Result help = run({GetParam().command, "--help"});
    EXPECT_EQ(help.exit, 0);
    for (const std::string& option : GetParam().options) {
        EXPECT_NE(help.out.find("  " + option), std::string::npos) << option << "\n" << help.out;
    }
    EXPECT_NE(help.out.find("3 input or output failed"), std::string::npos) << help.out;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, CommandHelp, testing::ValuesIn(kCommandHelp),
                         [](const testing::TestParamInfo<CommandHelpCase>& info) { return info.param.command; });


// The picture's width and height, from the PNG's header chunk.
struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

PngSize pngSize(const std::string& png) {
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(png[at + i]);
        return value;
    };
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) return {};
    return {word(16), word(20)};
}

// Renders with the host's rsvg-convert; an empty string when it fails.
std::string rendered(const std::string& svg, const char* name) {
    const std::string png = scratch(name);
    std::remove(png.c_str());
    const std::string command = quoted(RSVG_CONVERT) + " " + quoted(svg) + " -o " + quoted(png) + " 2>/dev/null";
    return std::system(command.c_str()) == 0 ? readFile(png) : std::string();
}

struct PlotCase {
    const char* name;
    const char* type;
    std::vector<std::string> args;
    uint32_t width;
    uint32_t height;
    std::vector<std::string> panels;  // each panel's label
};

void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

const PlotCase kPlotCases[] = {
        {"OneArray", "AiPqInfo", {}, 480, 276, {"array2 (20 values)"}},
        {"EveryArrayOfNestedRecords", "HwcInfoV1", {}, 960, 276,
         {"aiPqInfo.array2 (20 values)", "nnModelInfo.array15 (64 values)"}},
        {"BatchAsSmallMultiples", "IspStatistics128BinBatch4", {}, 960, 516,
         {"entries[0].bins (128 values)", "entries[1].bins (128 values)", "entries[2].bins (128 values)",
          "entries[3].bins (128 values)"}},
        {"OneFieldOfABatch", "IspStatistics1024BinBatch4", {"--field", "entries[2].bins"}, 480, 276,
         {"entries[2].bins (1024 values)"}},
        {"ArraysOfSixtyFourBits", "SmvrInfo", {}, 480, 276, {"array2 (32 values)"}},
};

class Plot : public testing::TestWithParam<PlotCase> {};

TEST_P(Plot, DrawsValidSvgThatRendersToAPictureOfItsSize) {
    const PlotCase& c = GetParam();
    const std::string svg = scratch("plot.svg");
    std::vector<std::string> args = {"plot", c.type, "-o", svg};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result result = run(args, text(sampleOf(c.type)));
    ASSERT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string drawing = readFile(svg);
    EXPECT_NE(drawing.find("width=\"" + std::to_string(c.width) + "\" height=\"" + std::to_string(c.height) + "\""),
              std::string::npos);
    size_t panels = 0;
    for (size_t at = drawing.find("<g transform"); at != std::string::npos; at = drawing.find("<g transform", at + 1)) {
        ++panels;
    }
    EXPECT_EQ(panels, c.panels.size());
    for (const std::string& label : c.panels) {
        const size_t at = drawing.find(">" + label + "</text>");
        ASSERT_NE(at, std::string::npos) << label;
        // Each panel marks its minimum and maximum.
        const size_t end = drawing.find("</g>", at);
        EXPECT_NE(drawing.substr(at, end - at).find(">min "), std::string::npos) << label;
        EXPECT_NE(drawing.substr(at, end - at).find(">max "), std::string::npos) << label;
    }

    EXPECT_EQ(std::system((quoted(XMLLINT) + " --noout " + quoted(svg)).c_str()), 0) << "not well-formed XML";
    const std::string png = rendered(svg, "plot.png");
    const PngSize size = pngSize(png);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);

    // A white canvas of the same size compresses to a fraction of a drawing.
    const std::string blankSvg = scratch("blank.svg");
    const std::string w = std::to_string(c.width), h = std::to_string(c.height);
    std::ofstream(blankSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                            << "\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/></svg>\n";
    const std::string blank = rendered(blankSvg, "blank.png");
    ASSERT_FALSE(blank.empty());
    EXPECT_GT(png.size(), 4 * blank.size()) << "the picture looks blank";
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Plot, testing::ValuesIn(kPlotCases),
                         [](const testing::TestParamInfo<PlotCase>& info) { return info.param.name; });

// More than a pseudo-terminal buffers: the program finishes only because the
// terminal is read while it writes.
TEST(GraphicsParcel, LargeOutputToATerminalArrivesWhole) {
    Terminal terminal;
    if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal available";
    const std::string capture = scratch("batch.bin");
    std::ofstream(capture, std::ios::binary) << text(sampleOf("IspStatisticsBatch"));
    const Result result = terminal.run({"plot", "IspStatisticsBatch", capture}, "");
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_GT(result.out.size(), size_t{1} << 17);
    EXPECT_NE(result.out.rfind("</svg>"), std::string::npos);
}

TEST(GraphicsParcel, PlotOfAFailedReadDrawsWhatWasReadAndFails) {
    // Cut inside the third histogram: the first two were read.
    const Bytes cut = prefix(sampleOf("IspStatistics128BinBatch4"), 1500);
    const Result result = run({"plot", "IspStatistics128BinBatch4"}, text(cut));
    EXPECT_EQ(result.exit, 1);
    EXPECT_NE(result.out.find(">entries[1].bins (128 values)</text>"), std::string::npos);
    EXPECT_EQ(result.out.find("entries[2].bins"), std::string::npos);
    EXPECT_EQ(result.err.rfind("graphics-parcel: decode failed: STATUS_NOT_ENOUGH_DATA", 0), 0u) << result.err;
}

// A file name is bytes: what is not UTF-8 and what controls a terminal is
// shown as \xNN wherever the name goes, in JSON, SVG and messages alike.
TEST(GraphicsParcel, FileNamesThatAreNotTextAreShownEscaped) {
    const std::string a = scratch("capture-\xff\x01"), b = scratch("capture-\x1b[2J");
    std::ofstream(a, std::ios::binary) << text(sampleOf("AiPqInfo"));
    std::ofstream(b, std::ios::binary) << text(sampleOf("AiPqInfo"));
    const std::string shownA = scratch(R"(capture-\xff\x01)");

    // In JSON the backslash of \xNN is escaped in turn.
    const Result diff = run({"diff", "AiPqInfo", a, b, "--json"});
    EXPECT_EQ(diff.exit, 0) << diff.err;
    EXPECT_NE(diff.out.find(R"("file": ")" + scratch(R"(capture-\\xff\\x01")")), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find(R"("file": ")" + scratch(R"(capture-\\x1b[2J")")), std::string::npos) << diff.out;

    const std::string svg = scratch("named.svg");
    const Result plot = run({"plot", "AiPqInfo", a, "-o", svg});
    EXPECT_EQ(plot.exit, 0) << plot.err;
    EXPECT_NE(readFile(svg).find("AiPqInfo from " + shownA + "</text>"), std::string::npos);
    EXPECT_EQ(std::system((quoted(XMLLINT) + " --noout " + quoted(svg)).c_str()), 0) << "not well-formed XML";

    const Result missing = run({"decode", "AiPqInfo", a + "-gone"});
    EXPECT_EQ(missing.exit, 3);
    EXPECT_NE(missing.err.find("cannot open " + shownA + "-gone: "), std::string::npos) << missing.err;
}

}  // namespace

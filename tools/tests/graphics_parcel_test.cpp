// graphics-parcel end to end: the built program run with arguments, input
// and terminal or pipe, its output and exit status checked.

#include "catalog/catalog.h"
#include "catalog/parcel.h"
#include "catalog/samples.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace graphics = aidl::vendor::vantorel::hardware::graphics;
using Bytes = std::vector<uint8_t>;

struct Result {
    int exit = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Per process, so that tests may run in parallel.
std::string scratch(const char* name) {
    return testing::TempDir() + "graphics_parcel_" + std::to_string(getpid()) + "_" + name;
}

// Runs the program with `input` on standard input; standard output goes to
// `stdoutTarget`, a file unless a test names a terminal.
Result run(const std::vector<std::string>& args, const std::string& input = "", const std::string& env = "",
           const std::string& stdoutTarget = "") {
    const std::string in = scratch("in"), out = scratch("out"), err = scratch("err");
    std::ofstream(in, std::ios::binary) << input;
    std::string command = "env " + env + " " GRAPHICS_PARCEL_LAUNCHER " " + quoted(GRAPHICS_PARCEL);
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " <" + quoted(in) + " >" + quoted(stdoutTarget.empty() ? out : stdoutTarget) + " 2>" + quoted(err);
    std::remove(out.c_str());
    const int status = std::system(command.c_str());
    Result result;
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(out);
    result.err = readFile(err);
    return result;
}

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

    Result run(const std::vector<std::string>& args, const std::string& env) {
        Result result = ::run(args, "", env, name_);
        pollfd ready{master_, POLLIN, 0};
        char chunk[4096];
        while (poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN)) {
            const ssize_t got = read(master_, chunk, sizeof chunk);
            if (got <= 0) break;
            result.out.append(chunk, static_cast<size_t>(got));
        }
        return result;
    }

  private:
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
    std::string descriptor;
    std::function<Bytes(uint64_t seed)> sample;
    size_t wireSize;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

std::vector<TypeCase> allTypes() {
    std::vector<TypeCase> types;
    graphics_catalog::forEachRecordType([&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        const std::string descriptor = Record::descriptor;
        types.push_back({descriptor.substr(descriptor.rfind('.') + 1), descriptor,
                         [](uint64_t seed) { return bytesOf(graphics_catalog::distinctRecord<Record>(seed)); },
                         bytesOf(Record{}).size()});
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
    EXPECT_NE(complete.find("\n  " + GetParam().name + "\n"), std::string::npos) << identify.out;
}

TEST_P(EveryType, ListShowsFamilyDescriptorAndWireSize) {
    static const Result list = run({"list"});
    ASSERT_EQ(list.exit, 0) << list.err;
    std::istringstream lines(list.out);
    std::string line;
    while (std::getline(lines, line) && line.rfind(GetParam().name + " ", 0) != 0) {
    }
    std::istringstream columns(line);
    std::string name, family, size, descriptor;
    columns >> name >> family >> size >> descriptor;
    EXPECT_EQ(name, GetParam().name) << list.out;
    EXPECT_EQ(size, std::to_string(GetParam().wireSize));
    EXPECT_EQ(descriptor, GetParam().descriptor);
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, EveryType, testing::ValuesIn(allTypes()),
                         [](const testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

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
    std::string error;               // the start of standard error
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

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
         ""},
        {"FrameClaimsMoreThanTheInput", "CropRect", words({28, 1, 2, 3, 4}), {}, 0,
         {"  (frame ends @28, 8 bytes beyond the end of the input)"}, ""},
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
        {"AbsentArrayElement", "IspStatisticsBatch", words({64, 4, 0}), {}, 1,
         {"  entries @4: IspStatistics[4], length 4", "    [0] @8: IspStatistics, flag 0: absent"},
         "decode failed: STATUS_UNEXPECTED_NULL (-2147483640) at IspStatisticsBatch.entries[0], byte 8"},
        {"TruncatedInsideAField", "CropRect", words({20, 1}) + Bytes{2, 0}, {}, 1,
         {"  value1 @4: int32 = 1", "  value2 @8: int32, not readable"},
         "decode failed: STATUS_NOT_ENOUGH_DATA (-61) at CropRect.value2, byte 8: the int32 could not be read\n"},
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
    EXPECT_EQ(result.err.substr(0, c.error.size()), c.error);
    if (c.error.empty()) {
        EXPECT_EQ(result.err, "");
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
        {"UnknownCommand", {"explain"}, "", 2, "not expected: explain"},
        {"MissingType", {"decode"}, "", 2, "TYPE is required"},
        {"UnknownType", {"decode", "CropRectangle"}, "", 2, "unknown record type CropRectangle"},
        {"UnknownOption", {"decode", "CropRect", "--verbose"}, "", 2, "--verbose"},
        {"BadColorChoice", {"--color=sometimes", "list"}, "", 2, "sometimes"},
        {"SeedNotANumber", {"sample", "CropRect", "--seed", "x"}, "", 2, "--seed"},
        {"MissingFile", {"decode", "CropRect", "/nonexistent/parcel"}, "", 2, "cannot open /nonexistent/parcel"},
        {"NotHex", {"decode", "CropRect", "--hex"}, "14 0z", 2, "character 5 ('z') is not a hex digit"},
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
         "$.value1: 300 is out of range: expected an integer from -128 to 127 (int8)"},
        {"JsonOutOfSixtyFourBits", {"encode", "FrameNumberInfo"}, R"({"frameNumber": 9223372036854775808})", 2,
         "$.frameNumber: 9223372036854775808 is out of range"},
        {"JsonArrayTooShort", {"encode", "NnModelInfo"}, R"({"array15": [1, 2]})", 2,
         "$.array15: expected 64 elements, got 2"},
        {"JsonBadArrayElement", {"encode", "NnModelInfo"}, "{\"array15\": " + jsonArray(63, "true") + "}", 2,
         "$.array15[63]: expected an integer from -128 to 127 (int8), got true"},
        {"JsonBadElementField", {"encode", "IspStatisticsBatch"}, R"({"entries": [{}, {"bins": []}, {}, {}]})", 2,
         "$.entries[1].bins: IspStatistics has no such field"},
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ExitsWithAMessageNamingTheProblemAndWritesNothing) {
    const RefusalCase& c = GetParam();
    const Result result = run(c.args, c.input);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    if (c.exit == 2) {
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
    for (const char* command : {"", "list", "sample", "decode", "encode", "identify"}) {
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

}  // namespace

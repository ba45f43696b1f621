// Streams of records, from the built program: `decode --all` as trees and as
// JSON Lines, logs read as series with each record's log line, `identify`
// on whole records of one type, and `plot --all` over the records.

#include "tools/tests/program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;
using Json = nlohmann::json;

// The bytes `sample TYPE --seed SEED` writes.
std::string sampled(const std::string& type, int seed) {
    const Result sample = run({"sample", type, "--seed", std::to_string(seed)});
    EXPECT_EQ(sample.exit, 0) << sample.err;
    return sample.out;
}

// Seeds run from 0 to count - 1, so the records differ but the same call gives the same stream.
// They are joined with nothing between them, and each one costs a run of the program.
std::string repeated(const std::string& type, int count) {
    std::string bytes;
    for (int seed = 0; seed < count; ++seed) bytes += sampled(type, seed);
    return bytes;
}

// Words are taken in the host's byte order, and bytes after the last whole word are dropped: 18
// bytes give 4 words. bytesOf is the way back, so a test can change a record word by word.
std::vector<int32_t> wordsOf(const std::string& bytes) {
    std::vector<int32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

std::string bytesOf(const std::vector<int32_t>& words) {
    std::string bytes(words.size() * 4, '\0');
    std::memcpy(&bytes[0], words.data(), bytes.size());
    return bytes;
}

// The file stays until something removes it; a second call with the same name in the same process
// replaces its contents.
std::string saved(const std::string& bytes, const std::string& name) {
    const std::string path = scratch(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A line that is not JSON makes parse throw, which fails the calling test.
std::vector<Json> jsonLines(const std::string& out) {
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// The newline that ends the output adds no empty line, so back() is the last line printed.
std::vector<std::string> linesOf(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// SfInfo as writers of every kind send it, one after another: the library's
// own, a newer writer's with data the reader skips, an older writer's that
// stops before value4, one whose cropRect3 claims bytes beyond the record,
// and a last one cut short.
std::string mixedSfInfoStream() {
    const std::string own = sampled("SfInfo", 1);
    std::vector<int32_t> newer = wordsOf(sampled("SfInfo", 2));
    // The first word is the frame's size, so it has to grow with the two words appended below: 84
    // + 8 = 92 bytes.
    newer[0] += 8;
    newer.insert(newer.end(), {0x5a5a5a5a, 0x6b6b6b6b});
    std::vector<int32_t> older = wordsOf(sampled("SfInfo", 3));
    older.resize(14);
    // The header must agree with what is left: 14 words of 4 bytes are 56.
    older[0] = 56;
    std::vector<int32_t> claiming = wordsOf(sampled("SfInfo", 4));
    claiming[9] = 120;  // cropRect3's size header, at @36
    // The test below picks records by their place in this order. They start at @0, @84, @176,
    // @232, @316 and @400, and the last has only 30 bytes.
    return own + bytesOf(newer) + bytesOf(older) + bytesOf(claiming) + sampled("SfInfo", 5) + own.substr(0, 30);
}

// Reads the mixed stream once as a whole, then each of its records alone at the offset the stream
// reported, and compares the two reports. The cut last record is compared too, which is why the
// separate run's exit status is not checked.
TEST(GraphicsParcelStream, EachJsonLineIsTheRecordsOwnDecodeReport) {
    const std::string file = saved(mixedSfInfoStream(), "mixed.bin");
    const Result all = run({"decode", "SfInfo", "--all", "--json", file});
    EXPECT_EQ(all.exit, 1) << all.err;
    const std::vector<Json> lines = jsonLines(all.out);
    ASSERT_EQ(lines.size(), 6u) << all.out;
    // Each record must begin where the one before it ended. A gap or an overlap fails here even if
    // both records read well.
    int64_t expectedOffset = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Json line = lines[i];
        EXPECT_EQ(line["index"], i);
        EXPECT_EQ(line["offset"], expectedOffset);
        expectedOffset = line["end"];
        // The same read alone, at the same offset, says the same, but for the
        // note of the data after it, which in a stream is the next record.
        const Result alone = run({"decode", "SfInfo", "--json", "--offset", std::to_string(line["offset"].get<int64_t>()), file});
        Json report = Json::parse(alone.out);
        // The notes are rebuilt without the one about trailing bytes, since a read alone sees the
        // rest of the file as data after its record.
        Json notes = Json::array();
        for (const Json& note : report["notes"]) {
            if (note.get<std::string>().find("bytes after the record") == std::string::npos) notes.push_back(note);
        }
        report["notes"] = notes;
        // The stream reads a record from its own bytes: a frame inside it
        // that claims bytes past its end has skipped only up to that end,
        // where the read alone counts the next record's bytes too.
        if (i == 3) report["notes"][1] = "SfInfo.cropRect3: 28 bytes of unknown data skipped, @288 to @316";
        // A read alone has no index, so it goes before the reports are compared. All the other
        // keys must match.
        line.erase("index");
        EXPECT_EQ(line, report) << "record " << i;
    }
    // Record 1 starts at @84 and its known fields take 84 bytes, so the two added words lie from
    // @168 to @176.
    EXPECT_EQ(lines[1]["notes"], Json::array({"SfInfo: 8 bytes of unknown data skipped, @168 to @176"}));
    EXPECT_NE(lines[3]["warnings"].dump().find("cropRect3"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[5]["status"], "STATUS_NOT_ENOUGH_DATA (-61)");
    // Of the 30 bytes, seven whole words fill 28. The eighth word has only 2 of its 4 bytes, so
    // the read fails where that word starts.
    EXPECT_EQ(lines[5]["failure"]["byte"], lines[5]["offset"].get<int64_t>() + 28);
    EXPECT_NE(all.err.find("record 5 @" + std::to_string(lines[5]["offset"].get<int64_t>()) + ": decode failed: "),
              std::string::npos)
            << all.err;
}

// The args are added to a decode of one fixed file of 62 bytes. Records are numbered from the
// place where reading starts, so with --offset 20 the record at @20 is record 0.
struct TextCase {
    const char* name;
    std::vector<std::string> args;
    int exit;
    std::vector<std::string> headings;  // the lines that start each record, in order
    std::string summary;                // the last line
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Three CropRect of 20 bytes and two bytes of a fourth.
const TextCase kTextCases[] = {
        {"EveryRecordThenTheFailure", {}, 1, {"record 0 @0:", "record 1 @20:", "record 2 @40:", "record 3 @60:"},
         "3 records read before record 3 failed at byte 60"},
        {"FromAnOffset", {"--offset", "20"}, 1, {"record 0 @20:", "record 1 @40:", "record 2 @60:"},
         "2 records read before record 2 failed at byte 60"},
        {"CountStopsEarly", {"--count", "2"}, 0, {"record 0 @0:", "record 1 @20:"},
         "2 records, 40 bytes (@0 to @40); 22 bytes after them not read (--count)"},
        {"CountImpliesAll", {"--count", "1", "--offset", "40"}, 0, {"record 0 @40:"},
         "1 record, 20 bytes (@40 to @60); 2 bytes after them not read (--count)"},
        {"NothingFromTheEnd", {"--offset", "62"}, 0, {}, "0 records, 0 bytes (@62 to @62)"},
};

class StreamText : public testing::TestWithParam<TextCase> {};

TEST_P(StreamText, HeadsEachTreeWithItsRecordAndEndsWithASummary) {
    const TextCase& c = GetParam();
    // The length of 2 is needed because the second byte is zero, and a plain C string would end
    // before it. The file is then 3 × 20 + 2 = 62 bytes, the size the summaries count with.
    const std::string file = saved(repeated("CropRect", 3) + std::string("\x14\x00", 2), "croprects.bin");
    std::vector<std::string> args = {"decode", "CropRect", file};
    // Cases that begin with --count run without --all, which shows that --count alone asks for a
    // stream. The test looks at the first argument only, so a new case of that kind must put
    // --count first.
    if (c.args.empty() || c.args[0] != "--count") args.push_back("--all");
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result result = run(args);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    std::vector<std::string> headings;
    const std::vector<std::string> lines = linesOf(result.out);
    for (const std::string& line : lines) {
        if (line.rfind("record ", 0) == 0) headings.push_back(line);
    }
    EXPECT_EQ(headings, c.headings) << result.out;
    // Stops the test here when nothing was printed, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.summary);
    // Each heading is followed by the tree of the record at that offset.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind("record ", 0) != 0) continue;
        // Cuts the offset out of the heading, without its colon: "record 1 @20:" has its @ at 9
        // and a length of 13, so 13 - 9 - 1 = 3 characters remain, "@20".
        const std::string at = lines[i].substr(lines[i].find('@'), lines[i].size() - lines[i].find('@') - 1);
        EXPECT_EQ(lines[i + 1].rfind("CropRect " + at + ": frame", 0), 0u) << result.out;
    }
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, StreamText, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(GraphicsParcelStream, LogRecordsTakeTheLineOfTheirFirstByte) {
    // Two records on the first line, one spread over the next two lines, one
    // in logcat's time format and one in its brief format, which has no time.
    const std::string log =
            "12-21 07:15:08.123  1234  5678 D GraphicsHal: 14000000 01000000 02000000 03000000 04000000 "
            "14000000 05000000 06000000 07000000 08000000\n"
            "2026-12-21 07:15:09.500  1234  5679 I GraphicsHal: 14000000 09000000\n"
            "2026-12-21 07:15:09.501  1234  5679 I GraphicsHal: 0a000000 0b000000 0c000000\n"
            "12-21 07:15:10.000 W/Hwc Dump( 77): 14000000 0d000000 0e000000 0f000000 10000000\n"
            "D/Other( 88): 14000000 11000000 12000000 13000000 14000000\n";
    // The log goes in on standard input. Its hex joins into 100 bytes across the lines, which
    // makes five records of 20.
    const Result result = run({"decode", "CropRect", "--all", "--json", "--hex"}, log);
    EXPECT_EQ(result.exit, 0) << result.err;
    const std::vector<Json> lines = jsonLines(result.out);
    ASSERT_EQ(lines.size(), 5u) << result.out;
    struct Expected {
        const char* time;  // null: no time
        int line;
        const char* tag;
        const char* pid;
        int value1;
    };
    const Expected expected[] = {{"12-21 07:15:08.123", 1, "GraphicsHal", "1234", 1},
                                 {"12-21 07:15:08.123", 1, "GraphicsHal", "1234", 5},
                                 {"2026-12-21 07:15:09.500", 2, "GraphicsHal", "1234", 9},
                                 {"12-21 07:15:10.000", 4, "Hwc Dump", "77", 13},
                                 {nullptr, 5, "Other", "88", 17}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const Expected& e = expected[i];
        // A line without a time must leave the key out altogether; a null value under "time" would
        // fail.
        EXPECT_EQ(lines[i].contains("time"), e.time != nullptr) << lines[i];
        // The null pointer is kept out of the comparison, which would try to build a string from
        // it.
        if (e.time != nullptr) EXPECT_EQ(lines[i]["time"], e.time);
        // The whole object is compared, so an additional key fails as well. The pid is text, the
        // line a number.
        EXPECT_EQ(lines[i]["log"], Json({{"line", e.line}, {"tag", e.tag}, {"pid", e.pid}}));
        EXPECT_EQ(lines[i]["record"]["value1"], e.value1);
    }
    const Result text = run({"decode", "CropRect", "--all", "--hex"}, log);
    EXPECT_NE(text.out.find("\nrecord 2 @40, line 2: 2026-12-21 07:15:09.500 GraphicsHal pid 1234:\n"), std::string::npos)
            << text.out;
}

struct IdentifyCase {
    const char* name;
    std::string input;
    int exit;
    std::vector<std::string> lines;   // whole lines of standard output, in order
    std::vector<std::string> absent;  // no line may start with these
};

void PrintTo(const IdentifyCase& c, std::ostream* os) { *os << c.name; }

// The inputs come from running the program, so the cases are built in a function. Four records of
// 560 bytes give the 2240 bytes that the first case expects.
std::vector<IdentifyCase> identifyCases() {
    const std::string isp = repeated("IspStatistics128Bin", 4);
    // The literals join into one string because the program must print the list on a single line.
    // The types stand from the longest explained prefix to the shortest, and by name where the
    // lengths are equal, as the three of 8 bytes do.
    const std::string prefixes = "types that explain only a prefix of the 84 bytes, with the bytes each explains: "
                                 "BasicBufferInfo 68, DolbySkinColorInfo 40, DolbyFacialAttribute 28, CropRect 20, "
                                 "IspStatisticsBasicInfo 20, FrameNumberInfo 12, DataspaceInfo 8, FbtCacheInfo 8, "
                                 "PqQpSumInfo 8";
    // An absent entry of four spaces forbids lines indented deeper than the two spaces of a type's
    // own line. "  CropRect" is forbidden in the last case because a prefix type must not also get
    // a line to itself.
    return {
            {"WholeRecordsOfOneTypeComeFirst", isp, 0,
             {"the input is whole records of one type:", "  4 × IspStatistics128Bin, 560 bytes each",
              "types of which one record decodes all 2240 bytes completely:", "  (none)"},
             {"    ", "types that decode completely:"}},
            {"LookAlikeStreamsShareALine", repeated("CropRect", 3), 0,
             {"the input is whole records of one type:",
              "  3 × CropRect, IspStatisticsBasicInfo, 20 bytes each: the same wire layout; the bytes cannot tell "
              "these apart"},
             {}},
            // The last record cut short: the records are not whole.
            {"ACutLastRecordIsNoStream", isp.substr(0, isp.size() - 4), 1, {"types that decode completely:"},
             {"the input is whole records"}},
            {"OneCompleteRecordListsThePrefixTypesOnOneLine", sampled("SfInfo", 0), 0,
             {"types that decode completely:", "  SfInfo", "types that decode with skipped or missing fields:", "  (none)",
              prefixes},
             {"the input is whole records", "    ", "  CropRect"}},
    };
}

class StreamIdentify : public testing::TestWithParam<IdentifyCase> {};

TEST_P(StreamIdentify, SaysFirstWhenTheInputIsWholeRecordsOfOneType) {
    const IdentifyCase& c = GetParam();
    const Result result = run({"identify"}, c.input);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    // The expected lines must be whole and in this order, but others may stand between them, so a
    // case lists only what it is about.
    expectLines(result.out, c.lines, c.absent);
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, StreamIdentify, testing::ValuesIn(identifyCases()),
                         [](const testing::TestParamInfo<IdentifyCase>& info) { return info.param.name; });

bool wellFormed(const std::string& svg) { return std::system((quoted(XMLLINT) + " --noout " + quoted(svg)).c_str()) == 0; }

bool renders(const std::string& svg) {
    const std::string png = scratch("series.png");
    // A picture left by an earlier call in the same process would otherwise be taken for this
    // one's.
    std::remove(png.c_str());
    return std::system((quoted(RSVG_CONVERT) + " " + quoted(svg) + " -o " + quoted(png) + " 2>/dev/null").c_str()) == 0 &&
           !readFile(png).empty();
}

struct PlotCase {
    const char* name;
    std::string type;
    int records;
    std::vector<std::string> args;
    std::vector<std::string> texts;  // text nodes the picture holds
};

void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

// The aggregated cases have more records than are drawn one by one: at 3 records a point, 4100
// come to about 1367 points, and 700 to about 234 rows.
const PlotCase kPlotCases[] = {
        {"ScalarAsALine", "CropRect", 40, {"--field", "value2"}, {"value2 as a line over 40 records", "record"}},
        {"ArrayAsAHeatmap", "AiPqInfo", 30, {"--field", "array2"},
         {"array2 as a heatmap over 30 records", "element of array2", "record", "value"}},
        {"ManyPointsAggregated", "CropRect", 4100, {"--field", "value1"},
         {"value1 as a line over 4100 records",
          "aggregated: each point is the mean of 3 records, the band their minimum to maximum"}},
        {"ManyRowsAggregated", "AiPqInfo", 700, {"--field", "array2"},
         {"array2 as a heatmap over 700 records", "aggregated: each row is the mean of 3 records"}},
        {"CountLimitsTheRecords", "CropRect", 50, {"--field", "value1", "--count", "10"},
         {"value1 as a line over 10 records"}},
        {"ElementOfAnArrayAsALine", "AiPqInfo", 20, {"--field", "array2[3]"}, {"array2[3] as a line over 20 records"}},
};

class StreamPlot : public testing::TestWithParam<PlotCase> {};

TEST_P(StreamPlot, DrawsTheFieldOverTheRecordsInBoundedValidSvg) {
    const PlotCase& c = GetParam();
    // Distinct samples repeated: what is drawn matters less than how much.
    std::string bytes;
    // One record is a tenth of this, which holds only while all samples of a type have the same
    // length.
    const std::string some = repeated(c.type, 10);
    while (bytes.size() < some.size() / 10 * static_cast<size_t>(c.records)) bytes += some;
    // Whole blocks of ten may overshoot, so the surplus is cut off: 25 records would take three
    // blocks, trimmed from 30. The counts listed above are multiples of ten and lose nothing.
    bytes.resize(some.size() / 10 * static_cast<size_t>(c.records));
    const std::string input = saved(bytes, "series.bin"), svg = scratch("series.svg");
    std::vector<std::string> args = {"plot", c.type, input, "--all", "-o", svg};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result result = run(args);
    ASSERT_EQ(result.exit, 0) << result.err;
    const std::string drawing = readFile(svg);
    // The text must fill its node, so the axis label "record" is not found by way of a longer
    // title that contains the word.
    for (const std::string& text : c.texts) EXPECT_NE(drawing.find(">" + text + "</text>"), std::string::npos) << text;
    // The limit of 1 MiB holds for every case, so the picture must not grow in step with thousands
    // of records.
    EXPECT_LT(drawing.size(), size_t{1} << 20);
    EXPECT_TRUE(wellFormed(svg));
    EXPECT_TRUE(renders(svg));
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, StreamPlot, testing::ValuesIn(kPlotCases),
                         [](const testing::TestParamInfo<PlotCase>& info) { return info.param.name; });

TEST(GraphicsParcelStream, PlotPutsLogTimeOnTheXAxis) {
    const std::string log = "12-21 23:59:59.000  1234  5678 D GraphicsHal: 14000000 01000000 02000000 03000000 04000000\n"
                            "12-22 00:00:01.000  1234  5678 D GraphicsHal: 14000000 05000000 06000000 07000000 08000000\n";
    const std::string svg = scratch("time.svg");
    const Result result = run({"plot", "CropRect", "--all", "--hex", "--x", "time", "--field", "value2", "-o", svg}, log);
    ASSERT_EQ(result.exit, 0) << result.err;
    const std::string drawing = readFile(svg);
    // The axis counts from the first record's time, which its label gives in the log's own form.
    EXPECT_NE(drawing.find(">seconds from 12-21 23:59:59.000</text>"), std::string::npos);
    // Across midnight the second record stands 2 s after the first: the axis ends there.
    EXPECT_NE(drawing.find(">2.0</text>"), std::string::npos) << drawing;
    EXPECT_EQ(drawing.find(">2.5</text>"), std::string::npos) << drawing;
    EXPECT_TRUE(wellFormed(svg));
}

// The error is the entire message, with its final newline, and not a part to search for.
struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string error;  // standard error, after "graphics-parcel: "
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The length is given because the literal is full of zero bytes. It is a frame of 20 bytes with
// the values 1 to 4. The string must stay above kRefusals, which copies it during start-up:
// objects in one source file are initialised in the order they are defined.
const std::string kCropRect = std::string("\x14\0\0\0\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0", 20);

// Most cases pass a record that reads well, so only the arguments can be the reason for the
// refusal. The input for value4 is two frames of 8 bytes, each a size and one value.
const RefusalCase kRefusals[] = {
        {"CountOfZero", {"decode", "CropRect", "--count", "0"}, kCropRect,
         "--count 0: expected a number of records, a whole number from 1\n"},
        {"CountNotANumber", {"decode", "CropRect", "--all", "--count", "two"}, kCropRect,
         "--count two: expected a number of records, a whole number from 1\n"},
        {"WordsOfAStream", {"decode", "CropRect", "--all", "--words"}, kCropRect,
         "--words lists the words of one record; leave out --all and --count\n"},
        {"PlotWithoutField", {"plot", "CropRect", "--all"}, kCropRect,
         "plot --all draws one field over the records; name a scalar or an integer array with --field PATH, as "
         "`decode` names it\n"},
        {"PlotFieldMisspelt", {"plot", "CropRect", "--all", "--field", "valeu2"}, kCropRect,
         "--field valeu2: CropRect has no scalar or integer array there; did you mean value2, value1 or value3?\n"},
        // Older writers' frames that end before the field.
        {"FieldNeverReached", {"plot", "SfInfo", "--all", "--field", "value4"},
         std::string("\x08\0\0\0\x07\0\0\0\x08\0\0\0\x07\0\0\0", 16),
         "--field value4: no record's read reached it; nothing to draw\n"},
        {"TimeWithoutALog", {"plot", "CropRect", "--all", "--field", "value1", "--x", "time"}, kCropRect,
         "--x time: record 0 @0 has no log time; it needs --hex input from logcat lines with timestamps\n"},
};

class StreamRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(StreamRefusal, SaysWhatToDoInstead) {
    const RefusalCase& c = GetParam();
    const Result result = run(c.args, c.input);
    // A refused command exits with 2, which keeps it apart from the 1 of a read that failed.
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.err, "graphics-parcel: " + c.error);
    // A refusal must come before any output, so that a script never receives part of a tree or
    // picture.
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, StreamRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace

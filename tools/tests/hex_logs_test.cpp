// Logs as a device writes them, through --hex end to end: many tags and
// processes interleaved with prose, chosen with --tag and --pid; records
// that would splice two sources' bytes; cut and damaged lines, CRLF; words
// printed as 32-bit numbers; items between commas.

#include "tools/tests/program.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;
using Json = nlohmann::json;

// A logcat line in the threadtime format.
std::string logcat(const std::string& time, const std::string& pid, const std::string& tag, const std::string& message) {
    return "12-21 " + time + "  " + pid + "  " + pid + " D " + tag + ": " + message + "\n";
}

// Two CropRects of one process and tag, among another process's messages and prose.
const std::string kDeviceLog = "--------- beginning of main\n" +
                               logcat("07:15:08.123", "1234", "HwcDump", "14000000 80070000 38040000") +
                               logcat("07:15:08.130", "999", "ActivityManager", "Start proc 4321:com.example/u0a12") +
                               logcat("07:15:08.140", "999", "Other", "01020304 05060708") +
                               logcat("07:15:08.150", "1234", "HwcDump", "00000000 00000000") +
                               "a line of prose\n" +
                               logcat("07:15:08.156", "1234", "HwcDump", "14000000 00050000 d0020000 00000000 00000000");

// "index:line:tag:pid:status" for each JSON line, for a compact comparison.
std::vector<std::string> recordsOf(const std::string& out) {
    std::vector<std::string> records;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const Json record = Json::parse(line);
        const Json& log = record["log"];
        records.push_back(std::to_string(record["index"].get<int>()) + ":" + std::to_string(log["line"].get<int>()) +
                          ":" + log["tag"].get<std::string>() + ":" + log["pid"].get<std::string>() + ":" +
                          record["status"].get<std::string>());
    }
    return records;
}

struct LogCase {
    const char* name;
    std::vector<std::string> options;  // after decode CropRect --all --json --hex
    std::string log;
    int exit;
    std::vector<std::string> records;  // as recordsOf writes them
    std::vector<std::string> err;      // lines of standard error, in order, after "graphics-parcel: "
};

void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

const std::string kOk = "STATUS_OK (0)";

const LogCase kLogs[] = {
        {"ChosenTag", {"--tag", "HwcDump"}, kDeviceLog, 0,
         {"0:2:HwcDump:1234:" + kOk, "1:7:HwcDump:1234:" + kOk},
         {"note: --hex input: skipped the logcat timestamp, level and tag on 3 lines (2 to 7)",
          "note: --hex input: skipped the message of another tag or pid on 2 lines (3 to 4)",
          "note: --hex input: skipped text that is no logcat message on 2 lines (1 to 6), first \"--------- "
          "beginning of main\""}},
        {"ChosenPidAndTag", {"--pid", "999", "--tag", "Other", "--tag", "HwcDump"}, kDeviceLog, 1,
         {"0:4:Other:999:STATUS_NOT_ENOUGH_DATA (-61)"}, {}},
        // Without a choice the prose ends the stream, where it stands in the log.
        {"ProseWithoutAChoice", {}, kDeviceLog, 1, {},
         {"--hex input: line 1, column 1: '-' is not a hex digit; the stream ends there"}},
        // Record 0's last bytes would come from another process's message.
        {"RecordAcrossTwoSources", {}, kDeviceLog.substr(kDeviceLog.find('\n') + 1, kDeviceLog.find("a line") - kDeviceLog.find('\n') - 1), 1,
         {"0:1:HwcDump:1234:STATUS_BAD_VALUE (-22)"},
         {"record 0 @0, line 1: 12-21 07:15:08.123 HwcDump pid 1234: decode failed: STATUS_BAD_VALUE (-22) at "
          "CropRect, byte 12: its bytes run from line 1 (HwcDump pid 1234) into line 3 (Other pid 999): a record "
          "holds the messages of one process and tag; choose one with --tag and --pid (byte 12 is on line 3)",
          // The stream stopped before the text's end: the notes cover what it read.
          "note: --hex input: skipped the logcat timestamp, level and tag on 4 lines (1 to 4)",
          "note: --hex input: skipped a logcat message that does not begin with hex on line 2: \"Start proc "
          "4321:com.example/u0a12\""}},
        {"CrLf", {"--tag", "HwcDump"}, [] {
             std::string log;
             for (char c : kDeviceLog) log += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return log;
         }(), 0, {"0:2:HwcDump:1234:" + kOk, "1:7:HwcDump:1234:" + kOk}, {}},
        // Cut while it was written: the last record is a cut record, read as far as it goes.
        {"CutLastLine", {"--tag", "HwcDump"}, kDeviceLog.substr(0, kDeviceLog.size() - 18), 1,
         {"0:2:HwcDump:1234:" + kOk, "1:7:HwcDump:1234:STATUS_NOT_ENOUGH_DATA (-61)"}, {}},
        // Half a byte at the end ends the stream, naming the line, rather than being dropped unseen;
        // the record it was part of is cut.
        {"CutInsideAByte", {"--tag", "HwcDump"}, kDeviceLog.substr(0, kDeviceLog.size() - 20), 1,
         {"0:2:HwcDump:1234:" + kOk, "1:7:HwcDump:1234:STATUS_NOT_ENOUGH_DATA (-61)"},
         {"--hex input: line 7, column 67: an odd number of hex digits leaves half a byte at the end; the stream "
          "ends there"}},
        {"CutInTheHead", {"--tag", "HwcDump"}, kDeviceLog + "12-21 07:15:0", 0,
         {"0:2:HwcDump:1234:" + kOk, "1:7:HwcDump:1234:" + kOk},
         {"note: --hex input: skipped text that is no logcat message on 3 lines (1 to 8), first \"--------- "
          "beginning of main\""}},
        {"BadCharacterOfTheChosenTag", {"--tag", "HwcDump"},
         kDeviceLog + logcat("07:15:09.000", "1234", "HwcDump", "14000000 0z000000"), 1,
         {"0:2:HwcDump:1234:" + kOk, "1:7:HwcDump:1234:" + kOk},
         {"--hex input: line 8, column 53: 'z' is not a hex digit; the stream ends there"}},
        // A stream of none of the chosen lines is empty; the notes say what it passed over.
        {"NothingOfTheChosenTag", {"--tag", "Missing"}, kDeviceLog, 0, {},
         {"note: --hex input: skipped the message of another tag or pid on 5 lines (2 to 7)",
          "note: --hex input: skipped text that is no logcat message on 2 lines (1 to 6), first \"--------- "
          "beginning of main\""}},
};

class Log : public testing::TestWithParam<LogCase> {};

TEST_P(Log, ReadsTheChosenLinesCountingEveryLine) {
    const LogCase& c = GetParam();
    std::vector<std::string> args = {"decode", "CropRect", "--all", "--json", "--hex"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result result = run(args, c.log);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    EXPECT_EQ(recordsOf(result.out), c.records);
    std::vector<std::string> err;
    for (const std::string& line : c.err) err.push_back("graphics-parcel: " + line);
    expectLines(result.err, err, {});
}

INSTANTIATE_TEST_SUITE_P(HexLogs, Log, testing::ValuesIn(kLogs),
                         [](const testing::TestParamInfo<LogCase>& info) { return info.param.name; });

// CropRect{1, 2, 3, 4} as the tree shows it.
const std::string kCropRectTree = "CropRect @0: frame size 20\n  value1 @4: int32 = 1\n  value2 @8: int32 = 2\n"
                                  "  value3 @12: int32 = 3\n  value4 @16: int32 = 4\n";

struct FormCase {
    const char* name;
    std::vector<std::string> options;  // after decode CropRect --hex
    std::string text;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

const FormCase kForms[] = {
        {"PrintedWords", {"--hex-words"}, "00000014 00000001 00000002 00000003 00000004\n"},
        {"OdWords", {"--hex-words"}, "0000000 00000014 00000001 00000002 00000003\n0000020 00000004\n0000024\n"},
        {"WordsInALog", {"--hex-words", "--tag", "Hwc"},
         logcat("07:15:08.123", "1", "Hwc", "00000014 00000001") + logcat("07:15:08.124", "1", "Hwc",
                                                                          "0x00000002 0x00000003 0x00000004")},
        {"SingleDigitsBetweenCommas", {}, "0x14, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0\n"},
        {"SingleDigitsBetweenBareCommas", {}, "0x14,0,0,0,1,0,0,0,2,0,0,0,3,0,0,0,4,0,0,0\n"},
};

class Form : public testing::TestWithParam<FormCase> {};

TEST_P(Form, ReadsTheCropRect) {
    const FormCase& c = GetParam();
    std::vector<std::string> args = {"decode", "CropRect", "--hex"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result result = run(args, c.text);
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out, kCropRectTree);
    EXPECT_EQ(result.err.find("warning"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(HexLogs, Form, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// Words read as bytes make an absurd frame size; the warning says how to read them.
TEST(HexLogs, WordsReadAsBytesNameHexWords) {
    const Result result = run({"decode", "CropRect", "--hex"}, "00000014 00000001 00000002 00000003 00000004\n");
    expectLines(result.err,
                {"graphics-parcel: warning: --hex input: every item has eight digits, and read as bytes the first size "
                 "header is 335544320, beyond the 20 bytes read; read as 32-bit words, as od -tx4 and a %08x log print "
                 "them, it is 20: add --hex-words"},
                {});
    // Bytes that happen to come in groups of eight, as most hex dumps print them, read without it.
    const Result bytes = run({"decode", "CropRect", "--hex"}, "14000000 01000000 02000000 03000000 04000000\n");
    EXPECT_EQ(bytes.err, "");
}

TEST(HexLogs, RefusesLogOptionsItCannotUse) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
            {{"decode", "CropRect", "--tag", "Hwc"}, "--tag reads hex text; add --hex"},
            {{"decode", "CropRect", "--hex-words"}, "--hex-words reads hex text; add --hex"},
            {{"decode", "CropRect", "--hex", "--pid", "12a"},
             "--pid 12a: expected a process id, a whole number as logcat prints it"},
    };
    for (const auto& c : cases) {
        const Result result = run(c.args, "14000000 01000000 02000000 03000000 04000000\n");
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.err, "graphics-parcel: " + c.error + "\n");
    }
}

// Every command that takes --hex takes the choice of lines too.
TEST(HexLogs, EveryHexCommandChoosesLines) {
    const std::string log = scratch("hwc.log");
    std::ofstream(log) << logcat("07:15:08.123", "1", "Other", "ffffffff") +
                                  logcat("07:15:08.124", "2", "Hwc", "14000000 01000000 02000000 03000000 04000000");
    const std::vector<std::vector<std::string>> commands = {{"decode", "CropRect", log},
                                                            {"identify", log},
                                                            {"diff", "CropRect", log, log},
                                                            {"view", "CropRect", log, "-o", "/dev/null"},
                                                            {"plot", "CropRect", log, "--all", "--field", "value1", "-o", "/dev/null"}};
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> args = command;
        for (const char* option : {"--hex", "--tag", "Hwc", "--pid", "2"}) args.push_back(option);
        const Result result = run(args);
        EXPECT_EQ(result.exit, 0) << command[0] << ": " << result.err;
        EXPECT_EQ(result.err.find("ffffffff"), std::string::npos) << result.err;
    }
    std::remove(log.c_str());
}

}  // namespace

// graphics-parcel end to end with a terminal for its standard output:
// binary refused, the tree coloured, long arrays summarised in the charset
// the terminal takes, and output larger than its buffer arriving whole.

#include "tools/tests/bytes.h"
#include "tools/tests/program.h"
#include "tools/tests/record_images.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// A pseudo-terminal for the program's standard output.
class Terminal {
  public:
    // Each step needs the one before it, and a failed step leaves slave_ at -1. O_NOCTTY keeps the
    // test process from taking the terminal as its controlling terminal.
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
    // The slave is opened last, so this one check covers the whole setup; run() needs it to be
    // true.
    bool ready() const { return slave_ >= 0; }

    // Reads the terminal while the program runs, so that output larger than
    // the terminal's buffer cannot block it.
    Result run(const std::vector<std::string>& args, const std::string& env) {
        const std::string in = scratch("in"), err = scratch("err");
        // The temporary stream closes at the end of the statement, so the empty input file exists
        // before the child starts.
        std::ofstream(in, std::ios::binary) << "";
        // Only standard output goes to the terminal; errors go to a file of their own and never
        // mix into result.out.
        const std::string command = commandLine(args, env, in, name_, err);
        Result result;
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached only when the shell could not be started. _exit skips the exit handlers and
            // stdio buffers that fork copied from the test process; 127 is the shell's own code
            // for a command it cannot run.
            _exit(127);
        }
        if (child < 0) return result;
        int status = 0;
        bool exited = false;
        while (!exited) {
            // The exit is checked before the read, so a last drain always follows it. The other
            // way round, output written between the last read and the exit would be lost. While
            // the child runs, the 100 ms wait in readChunk also keeps this loop from spinning.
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
        // poll also returns a positive count for a hang-up or error alone, so POLLIN is checked
        // before a read that could otherwise block or fail.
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

struct TerminalCase {
    const char* name;
    std::vector<std::string> args;
    // Environment for the program: assignments, and in the sparkline cases also -u options that
    // unset a variable.
    std::string env;
    int exit;
    bool colored;
    // Text looked for anywhere in standard error, so a case states only the part that matters.
    std::string error;
};

// googletest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the case.
void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

// /dev/null gives decode an empty record, so those rows expect exit 1; colour is still judged on
// what was printed. Refused binary output expects exit 2.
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
    // Compares two booleans, so an escape sequence where none is expected fails just as a missing
    // one does.
    EXPECT_EQ(result.out.find("\x1b[") != std::string::npos, c.colored) << result.out;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, OnTerminal, testing::ValuesIn(kTerminalCases),
                         [](const testing::TestParamInfo<TerminalCase>& info) { return info.param.name; });

TEST(GraphicsParcel, ColourOnRequestEvenIntoAPipe) {
    EXPECT_NE(run({"decode", "CropRect", "--color=always"}).out.find("\x1b["), std::string::npos);
    EXPECT_EQ(run({"decode", "CropRect"}).out.find("\x1b["), std::string::npos);
}

// More than a pseudo-terminal buffers: the program finishes only because the
// terminal is read while it writes.
TEST(GraphicsParcel, LargeOutputToATerminalArrivesWhole) {
    Terminal terminal;
    if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal available";
    const std::string capture = scratch("batch.bin");
    std::ofstream(capture, std::ios::binary) << text(sampleOf("IspStatisticsBatch"));
    const Result result = terminal.run({"plot", "IspStatisticsBatch", capture}, "");
    EXPECT_EQ(result.exit, 0) << result.err;
    // 131072 bytes as a floor keeps the output large enough to exercise the reading loop; the
    // closing tag below shows that its end arrived too.
    EXPECT_GT(result.out.size(), size_t{1} << 17);
    EXPECT_NE(result.out.rfind("</svg>"), std::string::npos);
}

// The sum is 20 * 21 / 2 = 210. The spaces at both ends are part of the expected line.
const std::string kCountingSummary = "    count 20, min 1, max 20, sum 210, non-zero 20  ";
// One character for each value, over eight levels that fit round(value * 7 / 20): 1 gives 0.35,
// level 0, '_'; 2 gives 0.7, level 1, '.'; 20 gives level 7, '#'.
const std::string kAscii = "_...---::===+++***##";
const std::string kBlocks = "▁▂▂▂▃▃▃▄▄▅▅▅▆▆▆▇▇▇██";

struct SparklineCase {
    const char* name;
    std::vector<std::string> args;
    std::string env;
    bool terminal;
    // A reference, so it must name a string that outlives the table, as the constants above do.
    const std::string& sparkline;
};

void PrintTo(const SparklineCase& c, std::ostream* os) { *os << c.name; }

// LC_ALL outranks LC_CTYPE, which outranks LANG. The -u options drop values inherited from the
// tester's environment that would otherwise decide the charset.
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
    // A terminal is opened for every case, but failing to get one skips only the cases that use
    // it.
    if (c.terminal && !terminal.ready()) GTEST_SKIP() << "no pseudo-terminal available";
    Result result = c.terminal ? terminal.run(args, c.env) : run(args, "", c.env);
    EXPECT_EQ(result.exit, 0) << result.err;
    // A terminal turns line ends into \r\n.
    result.out.erase(std::remove(result.out.begin(), result.out.end(), '\r'), result.out.end());
    // The newlines on both sides make the summary and sparkline match as one whole line, so extra
    // characters fail the test.
    EXPECT_NE(result.out.find("\n" + kCountingSummary + c.sparkline + "\n"), std::string::npos)
            << result.out;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Sparkline, testing::ValuesIn(kSparklineCases),
                         [](const testing::TestParamInfo<SparklineCase>& info) { return info.param.name; });

}  // namespace

// The cost of stream commands as their input grows: at 1x, 4x and 16x an
// input size, the CPU time and the resident set of each run, measured by the
// kernel for the program alone. A read whose cost depends on what follows
// it (a frame that claims bytes far past its record) grows with the square
// of the input; a linear one grows fourfold per step. The margins are wide,
// so that a loaded machine does not fail it: the work from 4x to 16x may be
// twice the linear growth, and memory may grow by what the output
// keeps (a plot's values), not with the input.

#include "tools/tests/bytes.h"
#include "tools/tests/program.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

struct Cost {
    double seconds = 0;  // user and system CPU time
    long residentKiB = 0;
};

// Runs the program on `file` with its output thrown away.
Cost runOnce(const std::vector<std::string>& args, const std::string& file) {
    std::string command = "exec " GRAPHICS_PARCEL_LAUNCHER " " + graphics_parcel_test::quoted(GRAPHICS_PARCEL);
    for (const std::string& arg : args) command += " " + graphics_parcel_test::quoted(arg);
    command += " " + graphics_parcel_test::quoted(file) + " >/dev/null 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

// The least of three runs: noise from other work on the machine only ever adds.
Cost costOf(const std::vector<std::string>& args, const std::string& file) {
    Cost least = runOnce(args, file);
    for (int run = 1; run < 3; ++run) {
        const Cost cost = runOnce(args, file);
        least = {std::min(least.seconds, cost.seconds), std::min(least.residentKiB, cost.residentKiB)};
    }
    return least;
}

struct SweepCase {
    const char* name;
    std::vector<std::string> args;
    // The input for a size of `units`.
    std::function<std::string(size_t units)> input;
    size_t units;  // at 1x
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

// An SfInfo whose cropRect2 claims 16 MiB: each record reads fine, with
// warnings, and a read from the whole input would reach to its end.
std::string claimingSfInfo(size_t records) {
    const Result sample = run({"sample", "SfInfo"});
    Bytes record(sample.out.begin(), sample.out.end());
    record = withWord(record, 12, 0x01000000);
    std::string bytes;
    for (size_t i = 0; i < records; ++i) bytes += text(record);
    return bytes;
}

// SfInfo records whose cropRect2 presence flags are 2, 3, 4, ...: a page
// lays out each record with a warning of its own. (The page's size bound
// per input byte is the page tests' and the page fuzzer's to hold.)
std::string distinctFlagsSfInfo(size_t records) {
    const Result sample = run({"sample", "SfInfo"});
    const Bytes record(sample.out.begin(), sample.out.end());
    std::string bytes;
    for (size_t i = 0; i < records; ++i) bytes += text(withWord(record, 8, static_cast<int32_t>(i + 2)));
    return bytes;
}

// CropRect records as hex, all on one line.
std::string oneLongHexLine(size_t records) {
    std::string line;
    for (size_t i = 0; i < records; ++i) line += "14000000 01000000 02000000 03000000 04000000 ";
    return line + "\n";
}

const SweepCase kSweeps[] = {
        {"DecodeJsonLines", {"decode", "SfInfo", "--all", "--json"}, claimingSfInfo, 2000},
        {"DecodeTrees", {"decode", "SfInfo", "--all"}, claimingSfInfo, 2000},
        {"PlotAField", {"plot", "SfInfo", "--all", "--field", "value1"}, claimingSfInfo, 2000},
        {"ViewAPage", {"view", "SfInfo", "--all", "-o", "/dev/null"}, claimingSfInfo, 500},
        {"ViewAPageOfDistinctFlags", {"view", "SfInfo", "--all", "-o", "/dev/null"}, distinctFlagsSfInfo, 500},
        {"HexOnLongLines", {"decode", "CropRect", "--all", "--json", "--hex"}, oneLongHexLine, 4000},
};

class CostSweep : public testing::TestWithParam<SweepCase> {};

// A sanitizer's or an emulator's runs take many times as long and measure
// their own costs as much as the program's: the host build measures it.
bool underSanitizerOrEmulator() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return std::string(GRAPHICS_PARCEL_LAUNCHER) != "";
}

TEST_P(CostSweep, GrowsLinearlyWithTheInput) {
    if (underSanitizerOrEmulator()) GTEST_SKIP() << "the host build measures the cost";
    const SweepCase& c = GetParam();
    const std::string file = scratch("sweep-input");
    std::vector<Cost> costs;
    for (const size_t scale : {0, 1, 4, 16}) {
        // Scale 0, one record, measures what a run costs before any input.
        std::ofstream(file, std::ios::binary) << c.input(scale == 0 ? 1 : scale * c.units);
        costs.push_back(costOf(c.args, file));
    }
    std::remove(file.c_str());
    const double work4 = costs[2].seconds - costs[0].seconds, work16 = costs[3].seconds - costs[0].seconds;
    // Below a few milliseconds a clock tick is all there is to measure.
    EXPECT_LE(work16, 8 * std::max(work4, 0.02)) << "CPU s at 1x, 4x, 16x: " << costs[1].seconds << ", "
                                                 << costs[2].seconds << ", " << costs[3].seconds;
    const long grew4 = costs[2].residentKiB - costs[0].residentKiB, grew16 = costs[3].residentKiB - costs[0].residentKiB;
    EXPECT_LE(grew16, 8 * std::max(grew4, 2048L)) << "resident KiB at 1x, 4x, 16x: " << costs[1].residentKiB << ", "
                                                  << costs[2].residentKiB << ", " << costs[3].residentKiB;
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, CostSweep, testing::ValuesIn(kSweeps),
                         [](const testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

}  // namespace

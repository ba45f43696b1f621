// graphics-parcel's help: for the program and each command, its version and
// exit codes.

#include "tools/tests/bytes.h"
#include "tools/tests/program.h"
#include "tools/tests/record_images.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// The empty string stands for the program itself: its arguments stay {"--help"}, while "list" is
// put in front to give {"list", "--help"}.
TEST(GraphicsParcel, HelpForTheProgramAndEachCommand) {
    for (const char* command : {"", "list", "sample", "decode", "encode", "identify", "diff", "plot"}) {
        std::vector<std::string> args = {"--help"};
        if (*command != '\0') args.insert(args.begin(), command);
        const Result help = run(args);
        EXPECT_EQ(help.exit, 0) << command;
        EXPECT_NE(help.out.find("Usage:"), std::string::npos) << command;
    }
}

TEST(GraphicsParcel, VersionAndExitCodesInHelp) {
    const Result version = run({"--version"});
    EXPECT_EQ(version.exit, 0);
    // rfind from position 0 can match only at the start, so this is a prefix test; what follows
    // the space is left open.
    EXPECT_EQ(version.out.rfind("graphics-parcel ", 0), 0u) << version.out;
    const Result help = run({"--help"});
    EXPECT_NE(help.out.find("3 input or output failed"), std::string::npos) << help.out;
}

struct CommandHelpCase {
    const char* command;
    std::vector<std::string> options;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// a failure then shows the command instead of the case's raw bytes.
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
        // The two spaces ask for the option as a listing sets it out: a mention after a single
        // space in running text does not count.
        EXPECT_NE(help.out.find("  " + option), std::string::npos) << option << "\n" << help.out;
    }
    EXPECT_NE(help.out.find("3 input or output failed"), std::string::npos) << help.out;
}

// The command becomes the end of the test's name, so each must be unique there and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GraphicsParcel, CommandHelp, testing::ValuesIn(kCommandHelp),
                         [](const testing::TestParamInfo<CommandHelpCase>& info) { return info.param.command; });

}  // namespace

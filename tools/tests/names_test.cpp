// Names as people type them: record types by name or descriptor, misspelt
// types and commands with the nearest names suggested, a file where the type
// belongs, `help [COMMAND]`, and the option parser's complaints in the
// tool's own words.

#include "tools/tests/program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// Runs the program with names as a person might mistype them and compares exit status and standard
// error with text spelt out in full. The wrong spellings sit in the kMisnamed table, which the
// Misnamed suite feeds case by case to one test body. The tests after it need what the table
// cannot hold: two runs compared with each other, or a file that exists on disk. The bytes here
// are one CropRect, whose first word 14000000 is its size, 20, in little-endian order.
const std::string kCropRectHex = "14000000 01000000 02000000 03000000 04000000";

// One wrong command line and the complaint it must draw. The error leaves out the closing newline
// as well as the prefix, since the test adds both; a message of two lines needs only the '\n'
// between them.
struct MisnamedCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;  // all of standard error, each line after "graphics-parcel: "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MisnamedCase; without it a failing case would be shown as a dump of its bytes.
void PrintTo(const MisnamedCase& c, std::ostream* os) { *os << c.name; }

// Each name becomes part of a test's name, so it must be unique here and hold only letters, digits
// or underscores. Messages are compared exactly, down to the order of the suggestions.
const MisnamedCase kMisnamed[] = {
        {"TypeMissingALetter", {"decode", "CropRec"}, "unknown record type CropRec; did you mean CropRect? `list` shows them all"},
        {"TypeInLowerCase", {"decode", "sfinfo"}, "unknown record type sfinfo; did you mean SfInfo? `list` shows them all"},
        {"TypeWithLettersSwapped", {"encode", "HwcIfnoV1"}, "unknown record type HwcIfnoV1; did you mean HwcInfoV1? `list` shows them all"},
        {"TypeThatBeginsSeveral", {"sample", "IspStatistics1024"},
         "unknown record type IspStatistics1024; did you mean IspStatistics1024Bin, IspStatistics1024BinBatch2 or "
         "IspStatistics1024BinBatch4? `list` shows them all"},
        {"DescriptorMisspelt", {"decode", "vendor.vantorel.hardware.graphics.CropRec"},
         "unknown record type vendor.vantorel.hardware.graphics.CropRec; did you mean CropRect? `list` shows them all"},
        {"NothingNear", {"decode", "Histogram"}, "unknown record type Histogram; `list` shows them all"},
        {"CommandMisspelt", {"decod", "CropRect"}, "unknown command decod; did you mean decode?\nrun `graphics-parcel help` for what it takes"},
        {"CommandNothingNear", {"explain"},
         "unknown command explain; the commands are list, sample, decode, encode, identify, diff, plot, schema, compat, view, "
         "help\nrun `graphics-parcel help` for what it takes"},
        {"HelpForAMisspeltCommand", {"help", "idnetify"}, "help: unknown command idnetify; did you mean identify?"},
        {"OptionMisspelt", {"decode", "CropRect", "--ofset", "4"},
         "decode: unknown option --ofset; did you mean --offset?\nrun `graphics-parcel help decode` for what it takes"},
        {"OptionWithoutItsValue", {"sample", "CropRect", "--seed"},
         "sample: --seed needs a value\nrun `graphics-parcel help sample` for what it takes"},
        {"ChoiceNotOffered", {"decode", "CropRect", "--charset", "latin1"},
         "decode: --charset: latin1 is not one of auto, utf-8, ascii\nrun `graphics-parcel help decode` for what it takes"},
        {"ArgumentTooMany", {"identify", "a", "b"},
         "identify: unexpected argument b; it takes no more\nrun `graphics-parcel help identify` for what it takes"},
        {"TypeMissing", {"plot"}, "plot: TYPE is required\nrun `graphics-parcel help plot` for what it takes"},
};

class Misnamed : public testing::TestWithParam<MisnamedCase> {};

TEST_P(Misnamed, SaysWhatWasMeantAndWritesNothing) {
    const MisnamedCase& c = GetParam();
    const Result result = run(c.args);
    EXPECT_EQ(result.exit, 2);
    std::string expected = "graphics-parcel: " + c.error + "\n";
    // Puts the prefix after every newline but the last: "A\nB\n" gains it before B, then the final
    // newline has at + 1 equal to the size and the loop ends. The text must contain a newline,
    // because npos + 1 wraps to 0 and would pass the condition.
    for (size_t at = expected.find('\n'); at + 1 < expected.size(); at = expected.find('\n', at + 1)) {
        expected.insert(at + 1, "graphics-parcel: ");
    }
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(result.out, "");
}

// Names each test after its case rather than its index, so a failure or a filter can say
// NothingNear instead of a number.
INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Misnamed, testing::ValuesIn(kMisnamed),
                         [](const testing::TestParamInfo<MisnamedCase>& info) { return info.param.name; });

TEST(GraphicsParcel, DescriptorIsATypeName) {
    const Result byName = run({"decode", "CropRect", "--hex"}, kCropRectHex);
    const Result byDescriptor = run({"decode", "vendor.vantorel.hardware.graphics.CropRect", "--hex"}, kCropRectHex);
    // Two runs that failed alike could also print the same output, so success is checked before
    // the outputs are compared.
    EXPECT_EQ(byDescriptor.exit, 0) << byDescriptor.err;
    EXPECT_EQ(byDescriptor.out, byName.out);
}

TEST(GraphicsParcel, FileWhereTheTypeBelongsLooksSwapped) {
    const std::string file = scratch("capture.bin");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(file) << "x";
    const Result swapped = run({"decode", file, "CropRect"});
    EXPECT_EQ(swapped.exit, 2);
    EXPECT_EQ(swapped.err, "graphics-parcel: " + file + " is a file, not a record type; the arguments look swapped: "
                           "TYPE comes first, then FILE (CropRect " + file + ")\n");
    // With no second argument there is nothing to have been swapped, so the message only explains
    // the order and points to `list`.
    const Result typeLeftOut = run({"plot", file});
    EXPECT_EQ(typeLeftOut.err, "graphics-parcel: " + file + " is a file, not a record type; TYPE comes first, as "
                               "`list` names it\n");
}

TEST(GraphicsParcel, HelpCommandPrintsWhatHelpOptionPrints) {
    // The empty topic compares `help` with `--help`, and {"decode"} compares `help decode` with
    // `decode --help`. The first element spells out its type so that the loop can deduce what the
    // braced list holds.
    for (const std::vector<std::string>& topic : {std::vector<std::string>{}, {"decode"}, {"diff"}}) {
        std::vector<std::string> helpCommand = {"help"}, helpOption = topic;
        helpCommand.insert(helpCommand.end(), topic.begin(), topic.end());
        helpOption.push_back("--help");
        const Result command = run(helpCommand), option = run(helpOption);
        EXPECT_EQ(command.exit, 0) << command.err;
        EXPECT_EQ(command.out, option.out);
        // Equal outputs could both be empty or wrong; this ties them to real usage text.
        EXPECT_NE(command.out.find("Usage: graphics-parcel"), std::string::npos) << command.out;
    }
}

}  // namespace

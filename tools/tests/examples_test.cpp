// Each picture under tools/examples/ is what its documented command writes
// today, byte for byte, so that the docs never show an older program's output.
// The commands run from the source tree, as the docs give them: a picture's
// title names its input by the path typed.

#include "tools/tests/program.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

struct ExampleCase {
    const char* figure;  // under tools/examples/
    std::vector<std::string> sample;  // a `sample` command whose bytes the plot reads, or none
    std::vector<std::string> plot;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.figure; }

const ExampleCase kExamples[] = {
        {"IspStatistics128BinBatch2.svg", {"sample", "IspStatistics128BinBatch2"}, {"plot", "IspStatistics128BinBatch2"}},
        {"isp-capture-bins.svg", {},
         {"plot", "IspStatistics128Bin", "--all", "--hex", "--x", "time", "--field", "bins", "tools/examples/isp-capture.log"}},
};

class Example : public testing::TestWithParam<ExampleCase> {};

TEST_P(Example, IsWhatItsCommandWrites) {
    const ExampleCase& c = GetParam();
    ASSERT_EQ(chdir(SOURCE_DIR), 0);
    const std::string input = c.sample.empty() ? "" : run(c.sample).out;
    const std::string figure = scratch(c.figure);
    std::vector<std::string> args = c.plot;
    args.insert(args.end(), {"-o", figure});
    const Result result = run(args, input);
    ASSERT_EQ(result.exit, 0) << result.err;
    // Not EXPECT_EQ on the pictures: a difference would print both whole.
    const bool same = readFile(figure) == readFile(std::string("tools/examples/") + c.figure);
    EXPECT_TRUE(same) << "tools/examples/" << c.figure << " is not what the command writes now; write it again with "
                      << "the command in docs/inspector.md";
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Example, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<ExampleCase>& info) {
                             std::string name;
                             for (const char* c = info.param.figure; *c != '\0' && *c != '.'; ++c) {
                                 if (*c != '-') name += *c;
                             }
                             return name;
                         });

}  // namespace

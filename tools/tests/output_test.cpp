// Where the inspector's output lands: -o replaces a file only with complete
// output, help and version are checked like any other output, and the
// messages for a repeated option and for JSON that does not fit.

#include "program.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

// Runs the program with output it cannot write or input it cannot accept, and checks the exit
// status, the message and what is left on disk. The first test makes a write to an existing file
// fail and then lets one succeed, using filesIn to see that no other file stays in the folder and
// modeOf to see that the permissions survive. The next sends help and version text to a full
// device and expects exit 3. The Message suite runs a table of bad options and bad JSON through
// one body that expects exit 2.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. If stat fails,
// the test is marked as failed and the zeroed struct yields mode 0.
mode_t modeOf(const std::string& file) {
    struct stat status {};
    EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// A write that fails part way, as on a full disk: the file size limit
// refuses what goes beyond 4 KiB, and the signal it sends is ignored so that
// the write itself reports the failure.
TEST(GraphicsParcel, OutputFileIsReplacedOnlyByCompleteOutput) {
    // A folder of its own lets the listing show exactly what the program leaves there. The error
    // file is output.d.err, beside the folder rather than in it, so that it stays out of the
    // listing.
    const std::string folder = scratch("output.d");
    mkdir(folder.c_str(), 0755);
    const std::string file = folder + "/record.hex";
    std::ofstream(file) << "the old contents\n";
    // New files commonly get 0644, so 0640 shows whether the mode of the replaced file was carried
    // over.
    chmod(file.c_str(), 0640);
    // POSIX sh counts this limit in blocks of 512 bytes, so 8 gives 4096. An ignored signal stays
    // ignored across exec, which is how the trap reaches the program itself.
    const std::string command = "trap '' XFSZ; ulimit -f 8; exec " GRAPHICS_PARCEL_LAUNCHER " " +
                                quoted(GRAPHICS_PARCEL) + " sample IspStatistics1024BinBatch4 --hex -o " + quoted(file) +
                                " 2>" + quoted(folder + ".err");
    // The command already holds quoted paths and is quoted again as a whole, so the outer shell
    // hands it to the inner one as a single argument.
    const int status = std::system(("sh -c " + quoted(command)).c_str());
    EXPECT_EQ(exitCode(status), 3);
    EXPECT_EQ(readFile(folder + ".err"), "graphics-parcel: cannot write " + file + ": File too large\n");
    EXPECT_EQ(readFile(file), "the old contents\n");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"record.hex"});

    // The same target without the limit, to show that a complete output does replace the old
    // contents.
    const Result written = run({"sample", "CropRect", "--hex", "-o", file});
    EXPECT_EQ(written.exit, 0) << written.err;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the size word of a CropRect.
    EXPECT_EQ(readFile(file).rfind("14000000 ", 0), 0u) << readFile(file);
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"record.hex"});
    std::remove(file.c_str());
    std::remove((folder + ".err").c_str());
    // rmdir removes only an empty folder, so the file in it has to go first.
    rmdir(folder.c_str());
}

TEST(GraphicsParcel, HelpAndVersionToAFullDiskFailWithTheIoCode) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--version"}, {"help"},
                                                 {"decode", "--help"}, {"help", "decode"}}) {
        // On Linux /dev/full can be opened but fails each write with ENOSPC, the source of the
        // message's last words.
        const Result result = run(args, "", "", "/dev/full");
        EXPECT_EQ(result.exit, 3) << args[0];
        EXPECT_EQ(result.err, "graphics-parcel: cannot write standard output: No space left on device\n") << args[0];
    }
}

// Only the first line is held here, because some of these errors go on with a line that points to
// the help.
struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string error;  // the first line of standard error, after "graphics-parcel: "
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// Columns count from 1: in {"value1" 1} the key's closing quote is column 9, the space 10 and the
// stray number 11. TruncatedJson has 16 characters, so its error falls at column 17, just past the
// end.
const MessageCase kMessages[] = {
        {"RepeatedOption", {"decode", "CropRect", "--offset", "4", "--offset", "8"}, "",
         "decode: --offset is given more than once; it takes one value"},
        {"RepeatedProgramOption", {"-o", "a", "-o", "b", "list"}, "",
         "list: --output is given more than once; it takes one value"},
        {"OptionWithoutItsValue", {"decode", "CropRect", "--offset"}, "", "decode: --offset needs a value"},
        {"MisspeltKey", {"encode", "CropRect", "--hex"}, R"({"valeu1": 1})",
         "JSON $.valeu1: CropRect has no such field; did you mean value1, value2 or value3?"},
        // The same name in another case comes first.
        {"MisspeltNestedKey", {"encode", "SfInfo", "--hex"}, R"({"cropRect2": {"Value4": 1}})",
         "JSON $.cropRect2.Value4: CropRect has no such field; did you mean value4, value1 or value2?"},
        {"KeyNothingLike", {"encode", "CropRect", "--hex"}, R"({"zzzzzz": 1})",
         "JSON $.zzzzzz: CropRect has no such field"},
        {"SyntaxErrorInAKey", {"encode", "CropRect", "--hex"}, "{\"value1\": 1,\n  , }",
         "the input is not valid JSON: line 2, column 3: unexpected ','; expected a string in double quotes (in an "
         "object's key)"},
        {"MissingColon", {"encode", "CropRect", "--hex"}, "{\"value1\" 1}",
         "the input is not valid JSON: line 1, column 11: unexpected number; expected ':' (after a key)"},
        {"TruncatedJson", {"encode", "CropRect", "--hex"}, "{\"value1\": [1, 2",
         "the input is not valid JSON: line 1, column 17: the input ends too soon; expected ']' (in an array)"},
};

class Message : public testing::TestWithParam<MessageCase> {};

TEST_P(Message, SaysWhatIsWrongInPlainWords) {
    const MessageCase& c = GetParam();
    const Result result = run(c.args, c.input);
    EXPECT_EQ(result.exit, 2);
    // If there is no newline, find gives npos and substr keeps the whole text, so the comparison
    // still works.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "graphics-parcel: " + c.error);
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(GraphicsParcel, Message, testing::ValuesIn(kMessages),
                         [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

}  // namespace

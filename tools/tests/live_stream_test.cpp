// Streams as they arrive, end to end: each record's output leaves the
// program as soon as its last byte has come in on a pipe, before the next is
// written, and a followed file is read as it grows until Ctrl-C, which ends
// it with the summary as the end of the input would. The timeouts only guard
// against a hang.

#include "tools/tests/program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;
using Json = nlohmann::json;

constexpr int kHangGuardMilliseconds = 60'000;

// The program with a pipe to its standard input and one from its standard output.
class LiveProgram {
  public:
    explicit LiveProgram(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        std::string command = "exec " GRAPHICS_PARCEL_LAUNCHER " " + graphics_parcel_test::quoted(GRAPHICS_PARCEL);
        for (const std::string& arg : args) command += " " + graphics_parcel_test::quoted(arg);
        command += " 2>" + graphics_parcel_test::quoted(err_);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~LiveProgram() {
        closeInput();
        if (output_ >= 0) close(output_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::remove(err_.c_str());
    }

    bool started() const { return pid_ > 0; }

    void write(const std::string& text) const {
        for (size_t done = 0; done < text.size();) {
            const ssize_t wrote = ::write(input_, text.data() + done, text.size() - done);
            if (wrote <= 0) return;
            done += static_cast<size_t>(wrote);
        }
    }

    void closeInput() {
        if (input_ >= 0) close(input_);
        input_ = -1;
    }

    // The next line of output, without its '\n'; empty once the output ends
    // or nothing comes within the hang guard.
    std::string readLine() {
        while (pending_.find('\n') == std::string::npos) {
            pollfd ready{output_, POLLIN, 0};
            if (poll(&ready, 1, kHangGuardMilliseconds) <= 0) return std::string();
            char chunk[4096];
            const ssize_t got = read(output_, chunk, sizeof chunk);
            if (got <= 0) return std::string();
            pending_.append(chunk, static_cast<size_t>(got));
        }
        const size_t end = pending_.find('\n');
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
    }

    void interrupt() const { kill(pid_, SIGINT); }

    // The exit status, -1 for a death by a signal.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return exitCode(status);
    }

    std::string err() const { return readFile(err_); }

  private:
    std::string err_ = scratch("live-err");
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool waited_ = false;
    std::string pending_;
};

const std::string kRecord1 = "14000000 01000000 02000000 03000000 04000000\n";
// One record over two lines, then a third record.
const std::string kRecord2Start = "14000000 05000000\n";
const std::string kRecord2End = "06000000 07000000 08000000\n";

TEST(GraphicsParcelLiveStream, EachJsonLineLeavesBeforeTheNextRecordIsWritten) {
    LiveProgram program({"decode", "CropRect", "--all", "--json", "--hex"});
    ASSERT_TRUE(program.started());
    program.write(kRecord1);
    const std::string first = program.readLine();
    ASSERT_FALSE(first.empty()) << program.err();
    EXPECT_EQ(Json::parse(first)["record"]["value1"], 1);
    program.write(kRecord2Start);
    program.write(kRecord2End);
    const std::string second = program.readLine();
    ASSERT_FALSE(second.empty()) << program.err();
    EXPECT_EQ(Json::parse(second)["record"]["value1"], 5);
    EXPECT_EQ(Json::parse(second)["log"], nullptr);
    program.closeInput();
    EXPECT_EQ(program.readLine(), "");
    EXPECT_EQ(program.wait(), 0) << program.err();
}

TEST(GraphicsParcelLiveStream, EachTreeLeavesBeforeTheNextRecordIsWritten) {
    LiveProgram program({"decode", "CropRect", "--all"});
    ASSERT_TRUE(program.started());
    const std::string bytes(20, '\0');
    for (int record = 0; record < 2; ++record) {
        std::string crop = bytes;
        crop[0] = 20;
        crop[4] = static_cast<char>(record);
        program.write(crop);
        EXPECT_EQ(program.readLine(), "record " + std::to_string(record) + " @" + std::to_string(20 * record) + ":");
        EXPECT_EQ(program.readLine(), "CropRect @" + std::to_string(20 * record) + ": frame size 20");
        for (int field = 0; field < 4; ++field) EXPECT_NE(program.readLine(), "");
    }
    program.closeInput();
    EXPECT_EQ(program.readLine(), "2 records, 40 bytes (@0 to @40)");
    EXPECT_EQ(program.wait(), 0) << program.err();
}

TEST(GraphicsParcelLiveStream, FollowReadsAGrowingFileUntilInterrupted) {
    const std::string file = scratch("followed.hex");
    std::ofstream(file) << kRecord1;
    LiveProgram program({"decode", "CropRect", "--all", "--hex", "--follow", file});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.readLine(), "record 0 @0:");
    for (int line = 0; line < 5; ++line) program.readLine();
    std::ofstream(file, std::ios::app) << kRecord2Start << std::flush;
    std::ofstream(file, std::ios::app) << kRecord2End << std::flush;
    EXPECT_EQ(program.readLine(), "record 1 @20:");
    for (int line = 0; line < 5; ++line) program.readLine();
    program.interrupt();
    EXPECT_EQ(program.readLine(), "2 records, 40 bytes (@0 to @40)");
    EXPECT_EQ(program.wait(), 0) << program.err();
    std::remove(file.c_str());
}

}  // namespace

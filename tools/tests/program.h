// Runs the built graphics-parcel as a user would, under the cross build's
// emulator when there is one, and collects its exit status and output.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace graphics_parcel_test {

struct Result {
    int exit = -1;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of this test process's own, so that tests may run in parallel.
inline std::string scratch(const std::string& name) {
    return testing::TempDir() + "graphics_parcel_" + std::to_string(getpid()) + "_" + name;
}

// The shell command that runs the program with the file `in` on standard
// input, standard output to `out` and standard error to `err`.
inline std::string commandLine(const std::vector<std::string>& args, const std::string& env, const std::string& in,
                               const std::string& out, const std::string& err) {
    std::string command = "env " + env + " " GRAPHICS_PARCEL_LAUNCHER " " + quoted(GRAPHICS_PARCEL);
    for (const std::string& arg : args) command += " " + quoted(arg);
    return command + " <" + quoted(in) + " >" + quoted(out) + " 2>" + quoted(err);
}

inline int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Runs the program with `input` on standard input; standard output goes to
// `stdoutTarget`, a file unless a test names a terminal.
inline Result run(const std::vector<std::string>& args, const std::string& input = "", const std::string& env = "",
                  const std::string& stdoutTarget = "") {
    const std::string in = scratch("in"), out = scratch("out"), err = scratch("err");
    std::ofstream(in, std::ios::binary) << input;
    std::remove(out.c_str());
    const int status = std::system(commandLine(args, env, in, stdoutTarget.empty() ? out : stdoutTarget, err).c_str());
    Result result;
    result.exit = exitCode(status);
    result.out = readFile(out);
    result.err = readFile(err);
    // Each test runs in a process of its own, so what it leaves behind piles up.
    for (const std::string& file : {in, out, err}) std::remove(file.c_str());
    return result;
}

// Expects each of `lines` whole in `out`, in this order, and no line of
// `out` that starts with one of `absent`.
inline void expectLines(const std::string& out, const std::vector<std::string>& lines,
                        const std::vector<std::string>& absent) {
    size_t from = 0;
    const std::string text = "\n" + out;
    for (const std::string& line : lines) {
        const size_t found = text.find("\n" + line + "\n", from);
        EXPECT_NE(found, std::string::npos) << line << "\nin\n" << out;
        if (found != std::string::npos) from = found + 1;
    }
    for (const std::string& start : absent) {
        EXPECT_EQ(text.find("\n" + start), std::string::npos) << start << "\nin\n" << out;
    }
}

}  // namespace graphics_parcel_test

// The option groups several commands share. Each command keeps its own
// options in a struct of its own, made of these and its own fields.
#pragma once

#include <string>
#include <vector>

namespace graphics_parcel {

// What the program takes before the command as well as after it.
struct ProgramOptions {
    std::string output;  // empty: standard output
    std::string color = "auto";
};

// Which bytes to read: FILE (standard input for "" or "-"), as hex text or
// binary, from --offset; of hex text, the logcat lines of --tag and --pid,
// and its items as bytes or as 32-bit words.
struct InputOptions {
    std::string file;
    bool hex = false;
    std::string offset = "0";  // as typed, so that messages quote the user's text
    std::vector<std::string> tags;
    std::vector<std::string> pids;
    bool hexWords = false;
};

// --all and --count: every record of the input, one after another; or
// --record: one of them.
struct StreamOptions {
    bool all = false;
    std::string count;   // as typed; empty for no limit
    std::string record;  // as typed; empty for a record alone at --offset

    bool wanted() const { return all || !count.empty(); }
};

}  // namespace graphics_parcel

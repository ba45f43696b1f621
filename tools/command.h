// What every command of the inspector shares: the exit codes, the options,
// how a command is registered, and the steps most of them take (find the
// type, read the input, judge what was read, report warnings).
#pragma once

#include "decode_tree.h"
#include "io.h"
#include "record_table.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace graphics_parcel {

constexpr const char* kProgram = "graphics-parcel";

// Decided once for every command, and listed in --help and the README.
constexpr int kSuccess = 0;
constexpr int kFailed = 1;     // did not decode, the captures differ, --strict met a warning, nothing identified
constexpr int kUsage = 2;      // bad arguments, bad JSON, input refused
constexpr int kIoFailure = 3;  // a file or stream could not be opened, read or written
constexpr int kToolFailed = 4; // the tool could not finish (out of memory): no verdict on the input
constexpr const char* kExitCodes =
        "Exit status: 0 success; 1 the bytes did not decode, the captures differ, --strict met a warning, "
        "or no type fits; 2 usage error (arguments, JSON, input over 16 MiB); 3 input or output failed "
        "(missing file, unwritable output, full disk); 4 the tool failed (out of memory).";

// Every command's options in one place; each command declares, and reads,
// the ones that apply to it.
struct Options {
    std::string output;
    std::string color = "auto";
    std::string charset = "auto";
    std::string type;
    std::string file;
    std::string otherFile;
    std::string field;
    std::string offset = "0";  // as typed, so that messages quote the user's text
    std::string seed = "0";
    bool hex = false;
    bool hexA = false;  // diff: A alone is hex text
    bool hexB = false;
    bool full = false;
    bool json = false;
    bool strict = false;
};

using Action = int (*)(const Options&);

// The inspector's subcommands: each registers itself with add() and the
// option helpers below.
class Commands {
  public:
    Commands(CLI::App& app, Options& options) : app_(app), options_(options) {}

    CLI::App& add(const char* name, const char* description, Action action);
    Options& options() { return options_; }

    // Runs the command the arguments chose; throws UsageError when none was.
    int run() const;

  private:
    CLI::App& app_;
    Options& options_;
    Action chosen_ = nullptr;
    std::vector<std::string> names_;
};

void addTypeOption(CLI::App& command, Options& options);
// FILE, --hex and --offset.
void addInputOptions(CLI::App& command, Options& options);
void addOutputOption(CLI::App& command, Options& options);
void addColorOption(CLI::App& command, Options& options);
void addStrictOption(CLI::App& command, Options& options);
// What every command that reads one capture takes: the input's options,
// --strict and -o.
void addCaptureOptions(CLI::App& command, Options& options);

// Adds -o and --color where the program takes them before the command.
void addProgramOptions(CLI::App& app, Options& options);

const RecordType& recordType(const Options& options);
// The bytes of FILE: binary, with a warning when it is text, or hex text as
// logs print it, with a note of what was skipped. `source` ("b.hex: ")
// starts the messages about it.
Bytes captureBytes(const std::string& file, bool hex, std::vector<std::string>& warnings,
                   const std::string& source = "");
uint64_t seed(const Options& options);

// What one read of the input as a type says: the library's verdict, where
// it failed, notes for what other versions of a writer may send, and
// warnings for what no healthy writer sends.
struct Reading {
    Decoded decoded;
    size_t inputSize = 0;
    int32_t offset = 0;
    Failure failure;  // when decoded.status is not STATUS_OK
    std::vector<std::string> notes;  // the trailing note among them
    std::string trailing;            // data after the record, outside every frame
    std::vector<std::string> warnings;

    bool ok() const { return decoded.status == STATUS_OK; }
};

Reading readAs(const RecordType& type, const Bytes& bytes, int32_t offset);

// FILE (standard input for "" or "-") read as TYPE from --offset; the
// reading's warnings include the offset's own. With `source`, every
// message about the input starts with it.
Reading readCapture(const Options& options, const RecordType& type, const std::string& file);
Reading readCapture(const Options& options, const RecordType& type, const std::string& file, bool hex,
                    const std::string& source);

// The --offset within the input; an offset off the 4-byte grid is a warning.
int32_t inputOffset(const Options& options, size_t inputSize, std::vector<std::string>& warnings);

// "decode failed: STATUS_... at PATH, byte N: reason"
std::string failureText(const Failure& failure);

// Prints each warning on standard error, prefixed with `source` when given,
// and then whether the library itself accepted the bytes.
void reportWarnings(const std::vector<std::string>& warnings, const std::string& source = "");
void reportLibraryVerdict(const Reading& reading, const std::string& source = "");

// The command's exit code once --strict has had its say over the warnings.
int strictly(const Options& options, int code, size_t warnings);

// Prints the failure, the warnings and the library's verdict on standard
// error and gives the exit code for them.
int finish(const Options& options, const Reading& reading);

void printError(const std::string& message);

// Checked before any work, so that a refusal comes before other complaints.
Output bytesOutput(const Options& options);
void writeBytes(const Options& options, const Output& output, const Bytes& bytes);

// The library's verdict and the inspector's, for --json.
Json verdictJson(const Reading& reading);

bool useColor(const Options& options, const Output& output);
Charset sparklineCharset(const Options& options, const Output& output);

}  // namespace graphics_parcel

// Where the inspector's bytes come from and go to: bounded input from a file
// or standard input, hex text both ways, and an output that knows whether it
// is a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace graphics_parcel {

// A problem with how the program was called or with what it was given.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file or stream that could not be opened, read or written.
class IoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Far above any record (the largest are about 16 KiB) and small enough to hold in memory.
constexpr size_t kMaxInput = size_t{16} << 20;

// "" and "-" name standard input.
inline bool isStandardInput(const std::string& file) { return file.empty() || file == "-"; }

// Hex text is read a line at a time and its bytes are counted against
// kMaxInput, so the text itself may be of any length; only one line is held
// at once, and a line may be as long as the hex of the largest input with
// room for a separator after every digit pair and a prefix.
constexpr size_t kMaxHexLine = 8 * kMaxInput;

// "input is larger than 16 MiB (16777216 bytes); no parcel record is that large"
std::string tooLarge(const std::string& what, size_t limit);

// The whole of FILE, or of standard input for "" or "-"; refuses more than kMaxInput bytes.
std::string readInput(const std::string& file);

// Each line of FILE (standard input for "" or "-"), without its '\n';
// refuses a line longer than kMaxHexLine.
void forEachInputLine(const std::string& file, const std::function<void(std::string_view)>& visit);

// Bytes grouped in little-endian words, eight words a line.
std::string hexLines(const std::vector<uint8_t>& bytes);

class Output {
  public:
    explicit Output(std::string file) : file_(std::move(file)) {}

    // Standard output going to a terminal.
    bool terminal() const;
    // Parcel bytes must not land on a terminal.
    void refuseBinaryOnTerminal() const;
    // Writes, flushes and checks: a full disk or a closed pipe is an IoError.
    void write(const std::string& data) const;

  private:
    std::string file_;  // empty: standard output
};

// Where parcel bytes go: `file`, or standard output unless binary bytes
// would land on a terminal. Checked before any work, so that a refusal comes
// before other complaints.
Output bytesOutput(const std::string& file, bool hex);
// The bytes, as hex text when `hex`.
void writeBytes(const Output& output, bool hex, const std::vector<uint8_t>& bytes);

}  // namespace graphics_parcel

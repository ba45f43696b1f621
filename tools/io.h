// Where the inspector's bytes come from and go to: bounded input from a file
// or standard input, hex text both ways, and an output that knows whether it
// is a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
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

// Hex text takes at least two characters a byte, and logs add their
// prefixes; the limit on the bytes applies once they are read from it.
constexpr size_t kMaxHexText = 8 * kMaxInput;

// The whole of FILE, or of standard input for "" or "-"; refuses more than `limit` bytes.
std::string readInput(const std::string& file, size_t limit = kMaxInput);

// Refuses hex text that stands for more than kMaxInput bytes.
void checkHexBytes(size_t bytes);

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
    // Each write after the first adds to what the earlier ones wrote.
    void write(const std::string& data) const;

  private:
    std::string file_;  // empty: standard output
    mutable bool written_ = false;
};

// An output written as it goes, in chunks, so that a long output is never
// held whole.
class ChunkedOutput {
  public:
    explicit ChunkedOutput(const Output& output) : output_(output) {}

    void add(const std::string& text) {
        pending_ += text;
        if (pending_.size() >= kChunk) flush();
    }
    void flush();

  private:
    static constexpr size_t kChunk = size_t{1} << 16;
    const Output& output_;
    std::string pending_;
};

// Where parcel bytes go: `file`, or standard output unless binary bytes
// would land on a terminal. Checked before any work, so that a refusal comes
// before other complaints.
Output bytesOutput(const std::string& file, bool hex);
// The bytes, as hex text when `hex`.
void writeBytes(const Output& output, bool hex, const std::vector<uint8_t>& bytes);

}  // namespace graphics_parcel

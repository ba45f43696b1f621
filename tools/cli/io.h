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

// The reader of standard output, or of a pipe named by -o, has closed it:
// `head` that has what it wants. The program ends with exit status 3, and
// says nothing, as the reader chose to stop.
class OutputClosed : public IoError {
  public:
    using IoError::IoError;
};

// "input is larger than 16 MiB (16777216 bytes); no parcel record is that large"
std::string tooLarge(const std::string& what, size_t limit);

// The whole of FILE, or of standard input for "" or "-"; refuses more than kMaxInput bytes.
std::string readInput(const std::string& file);

// Each line of FILE (standard input for "" or "-"), without its '\n';
// refuses a line longer than kMaxHexLine.
void forEachInputLine(const std::string& file, const std::function<void(std::string_view)>& visit);

// Text that arrives in pieces, cut into lines: holds only the start of a
// line whose end has not arrived yet, and refuses one longer than kMaxHexLine.
class LineSplitter {
  public:
    using Visit = std::function<void(std::string_view)>;
    // Each line the piece completes, without its '\n'.
    void feed(std::string_view piece, const Visit& visit);
    // The last line, when the text does not end with '\n'.
    void finish(const Visit& visit);

  private:
    std::string pending_;
    size_t lines_ = 0;
};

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
    void write(std::string_view data) const;

    const std::string& file() const { return file_; }

  private:
    std::string file_;  // empty: standard output
};

// An output written as it is made, so that a long listing needs no memory
// of its own. A file is written as a temporary beside it, which replaces the
// file only once complete: a full disk leaves the old file as it was. A
// symbolic link is followed to the file it names, which is made if it is
// missing; a file with other hard links, devices and pipes named by -o are
// written in place, so that every name of the file sees the new content.
class OutputStream {
  public:
    explicit OutputStream(const Output& output);
    // Removes the temporary file unless commit() has run.
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // Throws IoError when the data cannot be written.
    void write(std::string_view data) {
        buffer_.append(data);
        if (buffer_.size() >= kBuffer) flush();
    }
    // Writes what is buffered, so that a reader of a pipe has it now.
    void flush();
    // Flushes, checks and puts the file in place.
    void commit();

  private:
    static constexpr size_t kBuffer = size_t{1} << 20;

    void fail() const;

    std::string target_;     // the file to replace; empty for standard output or a file written in place
    std::string temporary_;  // the file being written, beside the target
    std::string shownName_;  // for messages
    int fd_ = -1;
    bool owned_ = false;  // fd_ is ours to close
    std::string buffer_;
};

// Where parcel bytes go: `file`, or standard output unless binary bytes
// would land on a terminal. Checked before any work, so that a refusal comes
// before other complaints.
Output bytesOutput(const std::string& file, bool hex);
// The bytes, as hex text when `hex`.
void writeBytes(const Output& output, bool hex, const std::vector<uint8_t>& bytes);

}  // namespace graphics_parcel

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

// A problem with how the program was called or with what it was given; the
// program prints it and exits with status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Far above any record (the largest are about 16 KiB) and small enough to hold in memory.
constexpr size_t kMaxInput = size_t{16} << 20;

// The whole of FILE, or of standard input for "" or "-"; refuses more than kMaxInput bytes.
std::string readInput(const std::string& file);

// Hex digit pairs; white space anywhere is ignored.
std::vector<uint8_t> parseHex(const std::string& text);

// Bytes grouped in little-endian words, eight words a line.
std::string hexLines(const std::vector<uint8_t>& bytes);

class Output {
  public:
    explicit Output(std::string file) : file_(std::move(file)) {}

    // Standard output going to a terminal.
    bool terminal() const;
    // Parcel bytes must not land on a terminal.
    void refuseBinaryOnTerminal() const;
    void write(const std::string& data) const;

  private:
    std::string file_;  // empty: standard output
};

}  // namespace graphics_parcel

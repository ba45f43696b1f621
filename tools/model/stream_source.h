// The bytes of a stream of records as they arrive, from a file, a pipe, a
// FIFO or a terminal, binary or hex text: read a piece at a time into a
// buffer that holds only what the stream has not used yet, so that memory is
// bounded by the largest record and the current line of text, whatever the
// input's length. A read returns what has arrived, so that a record on a
// live pipe is read as soon as its last byte is there.
#pragma once

#include "tools/cli/io.h"
#include "tools/cli/options.h"
#include "tools/model/log_line.h"

#include "hex_text/hex_text.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace graphics_parcel {

// What a line of hex text that is not bytes does to the stream.
enum class BadLine {
    Ends,   // the stream ends before the line; error() names it
    Skipped  // the line is left out, named on standard error, and counted
};

class StreamSource {
  public:
    // FILE (standard input for "" or "-") as --hex and --offset say; with
    // `follow`, the end of the file is waited out, as `tail -f` does, until
    // SIGINT.
    StreamSource(const InputOptions& input, bool follow, BadLine badLine);
    // Bytes already in memory, with the log lines they came from.
    StreamSource(std::vector<uint8_t> bytes, int32_t offset, std::vector<LogLine> logLines);
    ~StreamSource();
    StreamSource(const StreamSource&) = delete;
    StreamSource& operator=(const StreamSource&) = delete;

    // Reads until the bytes before `end` are there or the input has ended;
    // the end of the bytes there.
    int64_t fill(int64_t end);
    // The end of the bytes read so far.
    int64_t end() const { return base_ + static_cast<int64_t>(buffer_.size()); }
    // No byte will follow end().
    bool ended() const { return ended_; }
    // The byte at `offset`, which lies between the last release() and end().
    const uint8_t* at(int64_t offset) const { return buffer_.data() + (offset - base_); }
    // The bytes before `offset` are no longer needed, nor the log lines before the one that holds it.
    void release(int64_t offset);

    // Reads on to the end of the input, keeping none of it; end() then counts every byte.
    void readToEnd();

    // Where --offset puts the first record.
    int32_t offset() const { return offset_; }
    // Bytes that arrive as they are written: a pipe, a FIFO, a terminal, a followed file.
    bool live() const { return live_; }
    // The logcat line where the byte at `offset` stands; null when none does.
    // Valid until the next release().
    const LogLine* logLineAt(int64_t offset) const;
    // The logcat lines that hold the bytes [begin, end), as far as they are there.
    std::vector<LogLine> logLinesIn(int64_t begin, int64_t end) const;
    // The first byte of the first logcat line whose bytes begin after
    // `offset`, reading on as far as needed; none at the end of the input,
    // or when the input is not a log.
    std::optional<int64_t> nextLogLine(int64_t offset);
    bool log() const { return log_; }

    // About the input itself, not a record; known once the first bytes are read.
    const std::vector<std::string>& warnings() const { return warnings_; }
    // What ended the hex text before its end (BadLine::Ends); empty otherwise.
    const std::string& error() const { return error_; }
    // Lines of hex text left out (BadLine::Skipped).
    size_t badLines() const { return badLines_; }
    // The notes on what the hex text skipped, once: at its end, or where the
    // stream stopped before it.
    void noteSkippedText();

  private:
    class Reader;

    void readMore();
    void readLine(std::string_view line);
    void addBytes(hex_text::HexText text);
    // `leftOut` names what --errors skip leaves out: "the line".
    void badHexText(const hex_text::HexTextError& error, const char* leftOut);
    void endHexText();

    std::unique_ptr<Reader> reader_;  // null for bytes in memory
    std::unique_ptr<hex_text::HexTextReader> hex_;
    BadLine badLine_ = BadLine::Ends;
    LineSplitter lines_;  // of hex text
    std::vector<uint8_t> buffer_;
    int64_t base_ = 0;  // the offset of buffer_[0]
    std::deque<LogLine> logLines_;
    bool log_ = false;
    int32_t offset_ = 0;
    bool live_ = false;
    bool ended_ = false;
    std::vector<std::string> warnings_;
    std::string error_;
    size_t badLines_ = 0;
    bool noted_ = false;
};

}  // namespace graphics_parcel

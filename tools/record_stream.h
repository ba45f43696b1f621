// Records read one after another from an input until it ends: each read as
// `decode` reads one, from where the one before it ended. A capture of many
// records, or a log with one capture per message, read as a series.
#pragma once

#include "log_line.h"
#include "options.h"
#include "reading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace graphics_parcel {

// The input of a stream: its bytes, where the first record begins, and for
// hex text from a log, the log's lines.
struct StreamInput {
    Bytes bytes;
    int32_t offset = 0;
    std::vector<LogLine> logLines;
    std::vector<std::string> warnings;  // about the input itself, not a record
};

// The input named by FILE, --hex and --offset.
StreamInput readStreamInput(const InputOptions& input);

// --count as typed: none for an empty text, otherwise a whole number from 1.
std::optional<size_t> recordCount(const std::string& text);

struct StreamRecord {
    size_t index = 0;
    // Offsets are the input's. The reading leaves `bytes` empty (they are the
    // stream's) and has no trailing note: what follows a record is the next one.
    Reading reading;
    const LogLine* logLine = nullptr;  // where the record's first byte stands in the log
};

// "record 2 @1120", and for a log ", line 5: 12-21 07:15:08.123 GraphicsHal pid 1234".
std::string recordHeading(const StreamRecord& record);

class RecordStream {
  public:
    // Reads at most `count` records (all when none); `input` must outlive the stream.
    RecordStream(const RecordType& type, const StreamInput& input, std::optional<size_t> count = std::nullopt);

    // The next record; false once the input or the count is used up, or
    // after a record whose read failed.
    bool next(StreamRecord& record);

    size_t records() const { return index_; }
    // Where the next record would begin: after the last one read, the end of the bytes read.
    int32_t position() const { return position_; }
    bool failed() const { return failed_; }

  private:
    Decoded decodeAt(int32_t offset) const;

    const RecordType& type_;
    const StreamInput& input_;
    std::optional<size_t> count_;
    size_t index_ = 0;
    int32_t position_;
    bool failed_ = false;
};

}  // namespace graphics_parcel

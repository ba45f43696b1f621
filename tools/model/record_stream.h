// Records read one after another from an input until it ends: each read as
// `decode` reads one, from where the one before it ended. A capture of many
// records, or a log with one capture per message, read as a series, from a
// file or as it arrives on a pipe.
#pragma once

#include "catalog/resync.h"
#include "tools/cli/options.h"
#include "tools/model/log_line.h"
#include "tools/model/reading.h"
#include "tools/model/stream_source.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace graphics_parcel {

// The whole input of a stream, for the commands that show it all at once:
// its bytes, where the first record begins, and for hex text from a log,
// the log's lines.
struct StreamInput {
    Bytes bytes;
    int32_t offset = 0;
    std::vector<LogLine> logLines;
    std::vector<std::string> warnings;  // about the input itself, not a record
};

// The input named by FILE, --hex and --offset, at most kMaxInput bytes.
StreamInput readStreamInput(const InputOptions& input);

// --count as typed: none for an empty text, otherwise a whole number from 1.
std::optional<size_t> recordCount(const std::string& text);

// What a damaged record does to the stream (--errors).
enum class OnError {
    Stop,  // the stream ends with it
    Skip   // the stream picks up at the next place where records read again
};
OnError onError(const std::string& text);

// Bytes passed over after a failed record, from where it began.
struct SkippedSpan {
    int64_t from = 0;
    int64_t to = 0;
    bool toEnd = false;  // no record read again before the input ended

    int64_t size() const { return to - from; }
};

struct StreamRecord {
    size_t index = 0;
    // Offsets are the input's. The reading leaves `bytes` empty (they are the
    // stream's) and has no trailing note: what follows a record is the next one.
    Reading reading;
    // Where the record's first byte stands in the log, and for a failed
    // read, the failing byte when it stands on another line.
    std::optional<LogLine> logLine;
    std::optional<LogLine> failureLine;
    std::optional<SkippedSpan> skipped;  // after a failed record, with OnError::Skip
    // Read plainly (RecordStream::readPlainly): `leaves` holds what was read
    // and `reading` only the offset, the end and the status, not the tree.
    bool plain = false;
    graphics_catalog::ReadLeaves leaves;
};

// "record 2 @1120", and for a log ", line 5: 12-21 07:15:08.123 GraphicsHal pid 1234".
std::string recordHeading(const StreamRecord& record);

class RecordStream {
  public:
    // Reads at most `count` records (all when none); `source` must outlive the stream.
    RecordStream(const RecordType& type, StreamSource& source, std::optional<size_t> count = std::nullopt,
                 OnError onError = OnError::Stop);
    // Over a whole input in memory; `input` must outlive the stream.
    RecordStream(const RecordType& type, const StreamInput& input, std::optional<size_t> count = std::nullopt);

    // The next record; false once the input or the count is used up, or
    // after a record whose read failed unless failures are skipped.
    bool next(StreamRecord& record);

    // From now on a record of bytes that reads cleanly is read with the
    // library's own read rather than traced: the trace costs far more, and
    // says nothing of such a record beyond its leaves. Any other record is
    // traced as before.
    void readPlainly() { plain_ = true; }

    size_t records() const { return index_; }
    size_t failures() const { return failures_; }
    int64_t skippedBytes() const { return skippedBytes_; }
    // Where the next record would begin: after the last one read, the end of
    // the bytes read, never beyond the input's end.
    int64_t position() const { return position_; }
    // The bytes after the last record read, once the count is used up:
    // all of them, read on to the end, but of a live input, only those there.
    int64_t unread();
    // Where the first record began.
    int64_t start() const { return source_->offset(); }
    // A record failed, or the input ended at a line of hex text that is not bytes.
    bool failed() const { return failures_ > 0 || !source_->error().empty() || source_->badLines() > 0; }
    const StreamSource& source() const { return *source_; }

  private:
    // The record at `offset`, and why it is refused when its read was fine but its frame is not.
    Decoded decodeAt(int64_t offset, std::string& refusal);
    Decoded decodeWindow(int64_t offset, size_t window) const;
    // A read whose frame ends past the bytes there, or past kMaxInput, is
    // failed: the reason, empty for any other read.
    std::string refuseBeyond(Decoded& decoded, int64_t offset, size_t window) const;
    // The next place after `failedAt` where records read again; none before the input's end.
    std::optional<int64_t> resumePoint(int64_t failedAt);
    std::optional<LogLine> lineAt(int64_t offset) const;
    // The record at the position read plainly into `record`; false, having
    // moved nothing on, when it needs the trace.
    bool nextPlain(StreamRecord& record);

    const RecordType& type_;
    std::unique_ptr<StreamSource> owned_;  // for a whole input in memory
    StreamSource* source_;
    std::optional<size_t> count_;
    OnError onError_;
    size_t index_ = 0;
    size_t failures_ = 0;
    int64_t skippedBytes_ = 0;
    int64_t position_;
    bool stopped_ = false;
    bool plain_ = false;
    // The frame size the good records had, that of a complete record before any.
    graphics_catalog::FrameSizeVote frameSize_;
};

}  // namespace graphics_parcel

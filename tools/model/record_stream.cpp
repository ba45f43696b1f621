#include "tools/model/record_stream.h"

#include "catalog/resync.h"
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/whole_number.h"
#include "tools/model/mixed_sources.h"
#include "introspect/verdicts.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace graphics_parcel {

using graphics_introspect::Node;

namespace {

constexpr int64_t kWord = 4;

// An offset of a window's read at `base` in the input; a frame may have
// moved the read to the end of the 32-bit range, where it stays.
int32_t shifted(int32_t offset, int32_t base) {
    return static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t{offset} + base));
}

// A window's read, moved to where the window lies in the input, whose bytes
// end, as far as the read could see, at `dataEnd`.
void moveBy(Node& node, int32_t base, int32_t dataEnd) {
    node.offset = shifted(node.offset, base);
    if (node.frame) {
        node.frame->start = shifted(node.frame->start, base);
        if (node.frame->fieldsEnd) *node.frame->fieldsEnd = shifted(*node.frame->fieldsEnd, base);
        node.frame->dataSize = dataEnd;
    }
    for (Node& child : node.children) moveBy(child, base, dataEnd);
}

int32_t wordAt(const uint8_t* bytes) {
    int32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

StreamInput readStreamInput(const InputOptions& input) {
    StreamInput stream;
    stream.bytes = captureBytes(input, stream.warnings, "", &stream.logLines);
    stream.offset = inputOffset(input.offset, stream.bytes.size(), stream.warnings);
    return stream;
}

std::optional<size_t> recordCount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    if (parseUnsigned(text, value) != Whole::Ok || value == 0) {
        throw UsageError("--count " + excerpt(text) + ": expected a number of records, a whole number from 1");
    }
    return static_cast<size_t>(std::min<uint64_t>(value, SIZE_MAX));
}

OnError onError(const std::string& text) { return text == "skip" ? OnError::Skip : OnError::Stop; }

std::string recordHeading(const StreamRecord& record) {
    std::string heading = "record " + std::to_string(record.index) + " @" + std::to_string(record.reading.offset);
    const std::optional<LogLine>& log = record.logLine;
    if (!log) return heading;
    heading += ", line " + std::to_string(log->line) + ":";
    for (const std::string* part : {&log->time, &log->tag}) {
        if (!part->empty()) heading += " " + printable(*part);
    }
    return heading + (log->pid.empty() ? "" : " pid " + log->pid);
}

RecordStream::RecordStream(const RecordType& type, StreamSource& source, std::optional<size_t> count, OnError onError)
    : type_(type), source_(&source), count_(count), onError_(onError), position_(source.offset()),
      frameSize_(static_cast<int32_t>(type.wireSize)) {}

RecordStream::RecordStream(const RecordType& type, const StreamInput& input, std::optional<size_t> count)
    : type_(type), owned_(std::make_unique<StreamSource>(input.bytes, input.offset, input.logLines)),
      source_(owned_.get()), count_(count), onError_(OnError::Stop), position_(input.offset),
      frameSize_(static_cast<int32_t>(type.wireSize)) {}

Decoded RecordStream::decodeWindow(int64_t offset, size_t window) const {
    const uint8_t* first = source_->at(offset);
    Decoded decoded = type_.decode(Bytes(first, first + window), 0);
    const auto base = static_cast<int32_t>(offset);
    moveBy(decoded.root, base, static_cast<int32_t>(offset + static_cast<int64_t>(window)));
    decoded.end = shifted(decoded.end, base);
    decoded.failedAt = shifted(decoded.failedAt, base);
    return decoded;
}

std::string RecordStream::refuseBeyond(Decoded& decoded, int64_t offset, size_t window) const {
    const int64_t windowEnd = offset + static_cast<int64_t>(window);
    if (decoded.end <= windowEnd) return std::string();
    // No report counts bytes the input does not have: a failed read that a
    // frame moved past the end stopped at the end.
    if (decoded.status != STATUS_OK) {
        decoded.end = static_cast<int32_t>(windowEnd);
        return std::string();
    }
    const std::string frameEnd = "the record's frame ends @" + std::to_string(decoded.end) + ", ";
    decoded.status = STATUS_NOT_ENOUGH_DATA;
    decoded.failedPath = type_.name;
    decoded.failedAt = static_cast<int32_t>(windowEnd);
    std::string reason = windowEnd == source_->end() && source_->ended()
                                 ? frameEnd + std::to_string(decoded.end - windowEnd) + " bytes past the input's end @" +
                                           std::to_string(windowEnd) + ": a cut record"
                                 : frameEnd + "more than " + std::to_string(kMaxInput >> 20) +
                                           " MiB from its start; no parcel record is that large";
    decoded.end = static_cast<int32_t>(windowEnd);
    return reason;
}

Decoded RecordStream::decodeAt(int64_t offset, std::string& refusal) {
    // A record is read from a window of its own bytes, so that a read costs
    // what the record holds, not what follows it: at first what its size
    // header claims, then, only while the read reaches past the window and
    // more bytes are there, a window twice as large, up to kMaxInput.
    size_t wanted = kWord;
    if (source_->fill(offset + kWord) >= offset + kWord) {
        wanted = static_cast<size_t>(std::clamp<int64_t>(wordAt(source_->at(offset)), kWord, kMaxInput));
    }
    while (true) {
        const int64_t there = source_->fill(offset + static_cast<int64_t>(wanted)) - offset;
        const size_t window = std::min(static_cast<size_t>(there), wanted);
        Decoded decoded = decodeWindow(offset, window);
        const bool moreThere = static_cast<int64_t>(window) < there || !source_->ended();
        const bool reachedPast = decoded.status == STATUS_NOT_ENOUGH_DATA ||
                                 (decoded.status == STATUS_OK && decoded.end > offset + static_cast<int64_t>(window));
        if (!reachedPast || !moreThere || window >= kMaxInput) {
            refusal = refuseBeyond(decoded, offset, window);
            return decoded;
        }
        const int64_t reached = decoded.status == STATUS_OK ? decoded.end - offset : 0;
        wanted = static_cast<size_t>(std::min<int64_t>(kMaxInput, std::max<int64_t>(2 * static_cast<int64_t>(window), reached)));
    }
}

std::optional<int64_t> RecordStream::resumePoint(int64_t failedAt) {
    // A candidate reads only when its size header is the good records' own,
    // so that most places cost one word, and the read is one frame's bytes.
    const auto read = [this](int64_t at) {
        graphics_catalog::ReadAt found;
        if (source_->fill(at + kWord) < at + kWord) return found;
        found.frameSize = wordAt(source_->at(at));
        const int32_t frameSize = frameSize_.size();
        if (found.frameSize != frameSize || source_->fill(at + frameSize) < at + frameSize) return found;
        Reading reading = readingOf(decodeWindow(at, static_cast<size_t>(frameSize)), static_cast<size_t>(source_->end()),
                                    static_cast<int32_t>(at));
        refuseMixedSources(reading, source_->logLinesIn(at, reading.decoded.end));
        found.ok = reading.ok() && reading.warnings.empty();
        found.end = reading.decoded.end;
        return found;
    };
    const auto endsAt = [this](int64_t at) { return source_->fill(at + 1) <= at && source_->ended(); };
    int64_t candidate = failedAt;
    while (true) {
        if (source_->log()) {
            const std::optional<int64_t> line = source_->nextLogLine(candidate);
            if (!line) break;
            candidate = *line;
        } else {
            candidate += kWord;
        }
        source_->release(candidate);
        if (source_->fill(candidate + kWord) < candidate + kWord) break;
        if (graphics_catalog::resumesWhere(candidate, frameSize_.size(), read, endsAt)) return candidate;
    }
    return std::nullopt;
}

bool RecordStream::next(StreamRecord& record) {
    if (stopped_ || (count_ && index_ >= *count_)) return false;
    source_->release(position_);
    if (source_->fill(position_ + 1) <= position_) return false;
    record.index = index_++;
    if (plain_ && nextPlain(record)) return true;
    record.plain = false;
    std::string refusal;
    Decoded decoded = decodeAt(position_, refusal);
    const int64_t there = source_->end();
    record.reading = readingOf(std::move(decoded), static_cast<size_t>(there), static_cast<int32_t>(position_));
    if (!refusal.empty()) {
        record.reading.failure = {STATUS_NOT_ENOUGH_DATA, type_.name, record.reading.decoded.failedAt, refusal};
    }
    refuseMixedSources(record.reading, source_->logLinesIn(position_, record.reading.decoded.end));
    record.logLine = lineAt(position_);
    record.skipped.reset();
    record.failureLine.reset();
    // A frame never ends before it begins, so every record moves the stream on.
    const int64_t end = std::max<int64_t>(position_, record.reading.decoded.end);
    if (record.reading.ok()) {
        frameSize_.add(wordAt(source_->at(position_)));
        position_ = end;
        return true;
    }
    ++failures_;
    const std::optional<LogLine> failing = lineAt(record.reading.failure.offset);
    if (failing && (!record.logLine || failing->line != record.logLine->line)) record.failureLine = failing;
    if (onError_ == OnError::Stop) {
        stopped_ = true;
        position_ = std::min(end, there);
        return true;
    }
    const std::optional<int64_t> found = resumePoint(position_);
    const int64_t resume = found ? *found : source_->fill(INT64_MAX);
    record.skipped = SkippedSpan{position_, resume, !found};
    skippedBytes_ += resume - position_;
    position_ = resume;
    return true;
}

bool RecordStream::nextPlain(StreamRecord& record) {
    // Only a whole frame of bytes that the library reads to its declared end
    // with no sign: then the traced read, from the same window, would say
    // nothing more. A log's lines and places are the trace's to tell.
    if (source_->log() || source_->fill(position_ + kWord) < position_ + kWord) return false;
    const int32_t size = wordAt(source_->at(position_));
    const int64_t end = position_ + size;
    if (size < kWord || int64_t{size} > static_cast<int64_t>(kMaxInput) || end > INT32_MAX ||
        source_->fill(end) < end) {
        return false;
    }
    if (!type_.entry->readPlainly(source_->at(position_), static_cast<size_t>(size), record.leaves) ||
        record.leaves.end > size) {
        return false;
    }
    if (!record.plain) {
        record.reading = Reading();
        record.logLine.reset();
        record.skipped.reset();
        record.failureLine.reset();
        record.plain = true;
    }
    record.reading.offset = static_cast<int32_t>(position_);
    record.reading.inputSize = static_cast<size_t>(source_->end());
    record.reading.decoded.end = static_cast<int32_t>(position_ + record.leaves.end);
    frameSize_.add(size);
    position_ = record.reading.decoded.end;
    return true;
}

int64_t RecordStream::unread() {
    if (!source_->live()) source_->readToEnd();
    return std::max<int64_t>(0, source_->end() - position_);
}

std::optional<LogLine> RecordStream::lineAt(int64_t offset) const {
    const LogLine* line = source_->logLineAt(offset);
    return line ? std::optional<LogLine>(*line) : std::nullopt;
}

}  // namespace graphics_parcel

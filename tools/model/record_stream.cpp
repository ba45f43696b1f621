#include "tools/model/record_stream.h"

#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/whole_number.h"
#include "tools/model/mixed_sources.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace graphics_parcel {

using graphics_introspect::Node;

namespace {

// The furthest end a frame of the tree claims, in the window's offsets.
int64_t furthestFrameEnd(const Node& node) {
    int64_t furthest = node.frame ? node.frame->end() : 0;
    for (const Node& child : node.children) furthest = std::max(furthest, furthestFrameEnd(child));
    return furthest;
}

// A window's read, moved to where the window lies in the input.
void moveBy(Node& node, int32_t base, int32_t inputSize) {
    node.offset += base;
    if (node.frame) {
        node.frame->start += base;
        if (node.frame->fieldsEnd) *node.frame->fieldsEnd += base;
        node.frame->dataSize = inputSize;
    }
    for (Node& child : node.children) moveBy(child, base, inputSize);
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

std::string recordHeading(const StreamRecord& record) {
    std::string heading = "record " + std::to_string(record.index) + " @" + std::to_string(record.reading.offset);
    const LogLine* log = record.logLine;
    if (log == nullptr) return heading;
    heading += ", line " + std::to_string(log->line) + ":";
    for (const std::string* part : {&log->time, &log->tag}) {
        if (!part->empty()) heading += " " + printable(*part);
    }
    return heading + (log->pid.empty() ? "" : " pid " + log->pid);
}

RecordStream::RecordStream(const RecordType& type, const StreamInput& input, std::optional<size_t> count)
    : type_(type), input_(input), count_(count), position_(input.offset) {}

Decoded RecordStream::decodeAt(int32_t offset) const {
    const Bytes& bytes = input_.bytes;
    const size_t remaining = bytes.size() - static_cast<size_t>(offset);
    // Reading the record from a window of its own bytes keeps a stream linear
    // in its input: a read copies what it is given into a parcel. The window
    // first spans what the size header claims, or a complete record.
    int32_t declared = 0;
    if (remaining >= sizeof declared) std::memcpy(&declared, bytes.data() + offset, sizeof declared);
    size_t window = std::min(remaining, std::max(type_.wireSize, static_cast<size_t>(std::max(declared, 0))));
    while (window > 0) {
        const auto first = bytes.begin() + offset;
        Decoded decoded = type_.decode(Bytes(first, first + static_cast<std::ptrdiff_t>(window)), 0);
        if (decoded.status != STATUS_OK) break;
        const int64_t furthest = std::max<int64_t>(decoded.end, furthestFrameEnd(decoded.root));
        // Within the window, the read met exactly what it would have met in the whole input.
        if (furthest <= static_cast<int64_t>(window)) {
            moveBy(decoded.root, offset, static_cast<int32_t>(bytes.size()));
            decoded.end += offset;
            return decoded;
        }
        if (window == remaining) break;
        window = std::min(remaining, std::max(static_cast<size_t>(furthest), 2 * window));
    }
    // A failure, or a frame beyond the input: what the read says of them
    // depends on the whole input, and it ends the stream, so it is read once.
    return type_.decode(bytes, offset);
}

bool RecordStream::next(StreamRecord& record) {
    const size_t size = input_.bytes.size();
    if (failed_ || static_cast<size_t>(position_) >= size || (count_ && index_ >= *count_)) return false;
    record.index = index_++;
    record.reading = readingOf(decodeAt(position_), size, position_);
    refuseMixedSources(record.reading, input_.logLines);
    record.logLine = logLineAt(input_.logLines, static_cast<size_t>(position_));
    failed_ = !record.reading.ok();
    // A frame never ends before it begins, so every record moves the stream on.
    position_ = std::max(position_, record.reading.decoded.end);
    return true;
}

}  // namespace graphics_parcel

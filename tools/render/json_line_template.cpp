#include "tools/render/json_line_template.h"

#include "tools/render/stream_json_line.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace graphics_parcel {

using graphics_introspect::Node;

namespace {

// Leaf i of the sample holds the i-th number from the bottom of the 64-bit
// range, which no other number of the line comes near; all have 19 digits,
// so that none is the start of another.
constexpr int64_t kLeafMarker = std::numeric_limits<int64_t>::min();

void markLeaves(Node& node, int64_t& next) {
    for (int64_t& value : node.values) value = kLeafMarker + next++;
    for (Node& child : node.children) markLeaves(child, next);
}

// The longest a number of the line prints: "-9223372036854775808".
constexpr size_t kDigits = 20;

// Most leaves are 32-bit, widened, and print faster at their own width.
char* leafText(char* next, char* last, int64_t leaf) {
    const auto narrow = static_cast<int32_t>(leaf);
    return narrow == leaf ? std::to_chars(next, last, narrow).ptr : std::to_chars(next, last, leaf).ptr;
}

}  // namespace

JsonLineTemplate::JsonLineTemplate(const RecordType& type) {
    const Bytes sample = type.sample(1);
    StreamRecord record;
    record.reading = readingOf(type.decode(sample, 0), sample.size(), 0);
    int64_t leaves = 0;
    markLeaves(record.reading.decoded.root, leaves);
    leaves_ = static_cast<size_t>(leaves);
    record.index = std::numeric_limits<size_t>::max();
    record.reading.offset = std::numeric_limits<int32_t>::min();
    record.reading.decoded.end = std::numeric_limits<int32_t>::min() + 1;
    const std::string line = streamJsonLine(type, record);

    struct Found {
        size_t at, size;
        int64_t hole;
    };
    std::vector<Found> found;
    const auto findAll = [&](const std::string& marker, int64_t hole) {
        for (size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at + marker.size())) {
            found.push_back({at, marker.size(), hole});
        }
    };
    findAll(std::to_string(record.index), kIndex);
    findAll(std::to_string(record.reading.offset), kOffset);
    findAll(std::to_string(record.reading.decoded.end), kEnd);
    for (int64_t leaf = 0; leaf < leaves; ++leaf) findAll(std::to_string(kLeafMarker + leaf), leaf);
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at < b.at; });
    if (found.size() != leaves_ + 3) throw std::logic_error("the JSON line of " + type.name + " lost a number");

    size_t from = 0;
    for (const Found& hole : found) {
        pieces_.push_back({line.substr(from, hole.at - from), hole.hole});
        from = hole.at + hole.size;
    }
    pieces_.push_back({line.substr(from), kNone});
    room_.resize(line.size() + found.size() * kDigits);
}

std::string_view JsonLineTemplate::line(const StreamRecord& record) {
    const std::vector<int64_t>& leaves = record.leaves.leaves;
    if (leaves.size() != leaves_) throw std::logic_error("a plain record with another count of leaves");
    // Written in place in room for the longest numbers: a line is most of a
    // stream's output, and appending piece by piece costs as much again as
    // the numbers.
    char* const first = room_.data();
    char* const last = first + room_.size();
    char* next = first;
    for (const Piece& piece : pieces_) {
        next = std::copy(piece.text.begin(), piece.text.end(), next);
        switch (piece.hole) {
            case kIndex: next = std::to_chars(next, last, record.index).ptr; break;
            case kOffset: next = std::to_chars(next, last, record.reading.offset).ptr; break;
            case kEnd: next = std::to_chars(next, last, record.reading.decoded.end).ptr; break;
            case kNone: break;
            default: next = leafText(next, last, leaves[static_cast<size_t>(piece.hole)]); break;
        }
    }
    return std::string_view(first, static_cast<size_t>(next - first));
}

}  // namespace graphics_parcel

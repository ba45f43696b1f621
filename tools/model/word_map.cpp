/*
 * Labels each stretch of an input by the part it played in a traced read, and cuts those stretches
 * into words when asked. The constructor does the whole analysis: collect() takes the items the
 * read consumed from the decode tree, and fillGaps() sorts them, clips them to the input and gives
 * the holes between them a role. The resulting spans lie in order and touch each other, and
 * forEachWord() relies on that when it walks them and has wordAt() describe one word at a time.
 * Spans and words point at tree nodes without owning them, so the tree must outlive both.
 */
#include "tools/model/word_map.h"

#include <algorithm>

namespace graphics_parcel {

using graphics_introspect::Node;
using graphics_introspect::Frame;
using graphics_introspect::Failure;
using graphics_introspect::forEachNode;
using graphics_introspect::qualifiedPath;

namespace {

using aidl::vendor::vantorel::hardware::graphics::wire::FieldKind;

constexpr int64_t kWord = 4;

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
int64_t wholeWords(int64_t bytes) { return (bytes + kWord - 1) / kWord * kWord; }

// A header refused with STATUS_BAD_VALUE still took up its word, so it counts as read. With
// another status the frame gets no header span, and a root frame's end counts as unknown.
bool sizeHeaderRead(const Frame& frame) {
    return frame.headerStatus == STATUS_OK || frame.headerStatus == STATUS_BAD_VALUE;
}

// A word of a 64-bit value names the value it is half of, and a word of a
// byte array the elements it holds, since its own decimal value says little.
std::string valueOf(const Word& word) {
    const std::vector<int64_t>& values = word.node->values;
    // A 64-bit scalar has no elements, and its one value stands at index 0.
    const size_t first = word.elements ? word.elements->first : 0;
    if (!word.part.empty()) return " (" + word.part + " of " + std::to_string(values.at(first)) + ")";
    // A word with a single element adds no value, while a word of four bytes gives " = 1, 2, 3,
    // 4".
    if (!word.elements || word.elements->last == first) return "";
    std::string held = " =";
    for (size_t i = first; i <= word.elements->last; ++i) held += (i == first ? " " : ", ") + std::to_string(values.at(i));
    return held;
}

}  // namespace

// roleName() uses the enumerator's number as an index here, so the rows must keep the order of
// Role, with no row missing.
const std::vector<RoleInfo>& roles() {
    static const std::vector<RoleInfo> all = {
            {Role::Header, "header", "size header"},
            {Role::Flag, "flag", "presence flag"},
            {Role::Count, "count", "array count"},
            {Role::Value, "value", "value"},
            {Role::Padding, "padding", "byte-array padding"},
            {Role::Skipped, "skipped", "skipped by the reader"},
            {Role::Before, "before", "before the record"},
            {Role::Beyond, "beyond", "beyond the frame"},
            {Role::Unread, "unread", "never read"},
            {Role::End, "end", "end of the input"},
    };
    return all;
}

const char* roleName(Role role) { return roles()[static_cast<size_t>(role)].name; }

std::string describeWord(const Word& word) {
    // valueOf() dereferences the node, which is null in the spans that fill gaps; the role check
    // keeps those away from it.
    return describeWordPlace(word) + (word.role == Role::Value ? valueOf(word) : "");
}

std::string describeWordPlace(const Word& word) {
    switch (word.role) {
        case Role::Header:
            return "size header of " + word.path;
        case Role::Flag:
            return "presence flag of " + word.path;
        case Role::Count:
            return "array count of " + word.path;
        case Role::Value:
            return word.path;
        case Role::Padding:
            return "padding after " + word.path;
        case Role::Skipped:
            // Skipped spans have two sources: the tail of a frame, which carries the path of its
            // record, and a gap between items, which has no path.
            return word.path.empty() ? "skipped by the reader" : "unknown data skipped in the frame of " + word.path;
        case Role::Before:
            return "before the record (--offset)";
        case Role::Beyond:
            return "beyond the record's frame";
        case Role::Unread:
            return "never read: the read failed before it";
        case Role::End:
            break;
    }
    return "end of the input";
}

WordMap::WordMap(const Node& root, size_t inputSize, int32_t offset, const Failure* failure)
    : inputSize_(inputSize), offset_(offset) {
    // Without a failure failureAt_ stays empty, and then no span becomes Unread and no word is
    // marked as failed.
    if (failure != nullptr) failureAt_ = failure->offset;
    collect(root);
}

// Every item the read took, from the tree; the gaps between them get their
// roles afterwards.
void WordMap::collect(const Node& root) {
    std::vector<Span> items;
    const auto add = [&](int64_t begin, int64_t end, Role role, const Node& node, const std::string& path) -> Span& {
        // The reference returned points into the vector, so it holds only until the next add()
        // call.
        Span& span = items.emplace_back();
        span.begin = begin;
        span.end = end;
        span.role = role;
        span.node = &node;
        span.path = path;
        return span;
    };
    forEachNode(root, [&](const Node& node, const std::string& relative, const Node*) {
        const std::string path = qualifiedPath(root, relative);
        const int64_t at = node.offset;
        switch (node.kind) {
            case FieldKind::Record:
                if (node.flag) add(at, at + kWord, Role::Flag, node, path);
                if (node.frame && sizeHeaderRead(*node.frame)) {
                    const Frame& frame = *node.frame;
                    add(frame.start, frame.start + kWord, Role::Header, node, path);
                    // A frame can claim an end past the data, so the skipped part stops at
                    // whichever comes first.
                    const int64_t skippedTo = std::min<int64_t>(frame.end(), frame.dataSize);
                    if (frame.fieldsEnd && *frame.fieldsEnd < skippedTo) {
                        add(*frame.fieldsEnd, skippedTo, Role::Skipped, node, path);
                    }
                }
                break;
            case FieldKind::RecordArray:
                if (node.length) add(at, at + kWord, Role::Count, node, path);
                break;
            case FieldKind::PrimitiveArray:
                if (node.length) add(at, at + kWord, Role::Count, node, path);
                if (!node.values.empty()) {
                    // Five one-byte elements with the count at 20 give a count span 20 to 24,
                    // elements 24 to 29 and padding 29 to 32.
                    const int64_t elementsEnd = at + kWord + static_cast<int64_t>(node.values.size() * node.wireWidth);
                    Span& elements = add(at + kWord, elementsEnd, Role::Value, node, path);
                    elements.elementWidth = node.wireWidth;
                    elements.elements = node.values.size();
                    const int64_t paddedEnd = at + kWord + wholeWords(elementsEnd - at - kWord);
                    if (paddedEnd > elementsEnd) add(elementsEnd, paddedEnd, Role::Padding, node, path);
                }
                break;
            case FieldKind::Int32:
            case FieldKind::Int64:
            case FieldKind::Int8:
                if (!node.values.empty()) {
                    add(at, at + static_cast<int64_t>(node.wireWidth), Role::Value, node, path).wide =
                            node.wireWidth == 2 * kWord;
                }
                break;
            case FieldKind::Unsupported:
                break;  // no record has such a field: the build refuses it
        }
    });
    // An end of -1 tells fillGaps() that the root frame's extent is unknown.
    const bool rootSized = root.frame && sizeHeaderRead(*root.frame);
    fillGaps(std::move(items), rootSized ? root.frame->end() : -1);
}

// The read moves only forwards, so its items do not overlap; a gap before
// the first item lies before the record, one between items was skipped, and
// what follows the last one lies beyond the record's frame, or was never
// read when the read failed inside the frame.
void WordMap::fillGaps(std::vector<Span> items, int64_t rootEnd) {
    const auto size = static_cast<int64_t>(inputSize_);
    std::stable_sort(items.begin(), items.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    // Starting from the offset makes the record empty, not negative in length, when the read took
    // no item.
    int64_t lastEnd = offset_;
    for (const Span& item : items) lastEnd = std::max(lastEnd, std::min(item.end, size));
    recordBegin_ = offset_;
    recordEnd_ = lastEnd;

    int64_t cursor = 0;
    const auto gap = [&](int64_t end, Role role) {
        // An end at or before the cursor adds nothing, so gapsUpTo() can offer the roles one after
        // another and each takes only what the earlier ones left.
        if (end <= cursor) return;
        Span& span = spans_.emplace_back();
        span.begin = cursor;
        span.end = end;
        span.role = role;
        cursor = end;
    };
    // The order of the roles decides who gets which bytes. With the last item ending at 40, a root
    // frame ending at 48, a failed read and 60 bytes of input, the final call makes 40 to 48
    // Unread and 48 to 60 Beyond. With the frame's end unknown, all 20 bytes become Unread.
    const auto gapsUpTo = [&](int64_t end) {
        gap(std::min<int64_t>(end, offset_), Role::Before);
        gap(std::min(end, lastEnd), Role::Skipped);
        if (failureAt_) gap(rootEnd < 0 ? end : std::min(end, rootEnd), Role::Unread);
        gap(end, Role::Beyond);
    };
    for (Span& item : items) {
        item.end = std::min(item.end, size);
        // An item that overlaps the one before it, or that is empty once clipped to the input, is
        // dropped, which keeps the spans disjoint.
        if (item.begin < cursor || item.begin >= item.end) continue;
        gapsUpTo(item.begin);
        cursor = item.end;
        spans_.push_back(std::move(item));
    }
    // The rest of the input after the last item needs spans too, or its words would never be
    // visited.
    gapsUpTo(size);
}

Word WordMap::wordAt(const Span& span, int64_t at) const {
    Word word;
    word.offset = at;
    // The last word of a span can be short: in a span from 24 to 29 the word at 28 has one byte.
    word.size = static_cast<size_t>(std::min(kWord, span.end - at));
    word.role = span.role;
    word.node = span.node;
    word.path = span.path;
    const auto index = static_cast<size_t>(at - span.begin);
    // The low half of a 64-bit value comes first, so byte 0 of each eight starts the low word and
    // byte 4 the high word.
    const auto halves = [&](size_t byte) { word.part = byte % 8 == 0 ? "low word" : "high word"; };
    if (span.elementWidth == 1) {
        // With five bytes in the array, the word at index 0 is named [0..3] and the one at index 4
        // just [4].
        const size_t last = std::min(index + 3, span.elements - 1);
        word.path += "[" + std::to_string(index) + (last > index ? ".." + std::to_string(last) : "") + "]";
        word.elements = Word::Elements{index, last};
    } else if (span.elementWidth != 0) {
        // With eight-byte elements, index 12 lies in element 1, and 12 % 8 = 4 makes it the high
        // word.
        const size_t element = index / span.elementWidth;
        word.path += "[" + std::to_string(element) + "]";
        word.elements = Word::Elements{element, element};
        if (span.elementWidth == 8) halves(index);
    } else if (span.wide) {
        halves(index);
    }
    word.failure = failureAt_ && *failureAt_ >= at && *failureAt_ < at + static_cast<int64_t>(word.size);
    return word;
}

void WordMap::forEachWord(int64_t from, int64_t to, const std::function<void(const Word&)>& visit) const {
    for (const Span& span : spans_) {
        if (span.end <= from || span.begin >= to) continue;
        // Words are counted from the span's own begin, not from multiples of 4 in the input. The
        // division rounds up to the first word that begins at or after `from`: for a span at 24
        // and `from` 30, two words are passed over and the walk starts at 32.
        const int64_t skip = from > span.begin ? (from - span.begin + kWord - 1) / kWord : 0;
        for (int64_t at = span.begin + skip * kWord; at < std::min(span.end, to); at += kWord) visit(wordAt(span, at));
    }
    const auto size = static_cast<int64_t>(inputSize_);
    // A failure at or past the input's end falls in no real word, so an empty one stands for it.
    // `to` is inclusive here, because a walk over the whole input passes its size as `to`.
    if (failureAt_ && *failureAt_ >= size && size >= from && size <= to) {
        Word end;
        end.offset = size;
        end.size = 0;
        end.role = Role::End;
        end.failure = true;
        visit(end);
    }
}

void WordMap::forEachWord(const std::function<void(const Word&)>& visit) const {
    forEachWord(0, static_cast<int64_t>(inputSize_), visit);
}

}  // namespace graphics_parcel

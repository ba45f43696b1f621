// Where a stream of records picks up again after a damaged one. A short
// frame is a valid record (the fields past it keep their defaults), so
// damaged bytes are full of places that read; as frame synchronisers of
// other stream formats do, a place counts only when the record there reads
// cleanly with the frame size the stream's good records had and the record
// after it does too, or the input ends where the first one ends.
#pragma once

#include <cstdint>

namespace graphics_catalog {

// What one read at a place of the stream found.
struct ReadAt {
    bool ok = false;         // the read succeeded, with nothing to warn of
    int32_t frameSize = 0;   // the record's size header
    int64_t end = 0;         // where the record ended
};

// The frame size the stream's good records had: the one most of them had,
// by a running majority vote, so that a damaged size header that happened to
// read as a longer frame does not become the size the stream looks for.
class FrameSizeVote {
  public:
    // Before any good record: the size of a complete record.
    explicit FrameSizeVote(int32_t completeRecord) : size_(completeRecord) {}

    void add(int32_t frameSize) {
        if (votes_ == 0) size_ = frameSize;
        votes_ += frameSize == size_ ? 1 : -1;
    }
    int32_t size() const { return size_; }

  private:
    int32_t size_;
    int64_t votes_ = 0;
};

// Whether the stream picks up at `candidate`: `read(offset)` gives a ReadAt,
// `frameSize` is the good records' frame size (FrameSizeVote), `endsAt(offset)` whether the bytes end there (for a
// stream still arriving, once that is known).
template <class Read, class EndsAt>
bool resumesWhere(int64_t candidate, int32_t frameSize, const Read& read, const EndsAt& endsAt) {
    const auto clean = [frameSize](const ReadAt& at) { return at.ok && at.frameSize == frameSize; };
    const ReadAt first = read(candidate);
    if (!clean(first) || first.end <= candidate) return false;
    return endsAt(first.end) || clean(read(first.end));
}

// The same for bytes that end at `inputEnd`.
template <class Read>
bool resumesAt(int64_t candidate, int64_t inputEnd, int32_t frameSize, const Read& read) {
    return resumesWhere(candidate, frameSize, read, [inputEnd](int64_t at) { return at == inputEnd; });
}

}  // namespace graphics_catalog

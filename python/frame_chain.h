// The chain of frames in a stream of records, followed by their size
// headers alone. A whole read of a record ends where its frame says, however
// far its contained frames reach, so the chain tells how many records a read
// of the stream can make before any is made, and whether the data ends
// inside a frame.
#pragma once

#include <cstdint>
#include <cstring>

namespace vantorel_python {

// The frame at `start` of `size` bytes: what its size header declares,
// or -1 when fewer than the header's four bytes are left.
inline int64_t declaredFrameSize(const uint8_t* bytes, size_t size, size_t start) {
    if (size - start < 4) return -1;
    int32_t declared = 0;
    std::memcpy(&declared, bytes + start, 4);
    return declared;
}

// Whether the data ends inside the frame at `start`: its header is cut, or
// it declares more bytes than are left.
inline bool frameIsCut(const uint8_t* bytes, size_t size, size_t start) {
    const int64_t declared = declaredFrameSize(bytes, size, start);
    return declared < 0 || static_cast<uint64_t>(declared) > size - start;
}

// The most records a read of the stream makes, at most `limit`: one per
// frame of the chain, the last one that cannot be read included.
inline size_t framesInStream(const uint8_t* bytes, size_t size, size_t limit) {
    size_t frames = 0;
    for (size_t start = 0; start < size && frames < limit; ++frames) {
        const int64_t declared = declaredFrameSize(bytes, size, start);
        // A frame smaller than its own header is refused, and so ends the read.
        if (declared < 4 || static_cast<uint64_t>(declared) > size - start) return frames + 1;
        start += static_cast<size_t>(declared);
    }
    return frames;
}

}  // namespace vantorel_python

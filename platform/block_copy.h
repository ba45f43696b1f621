// Copying array elements between a caller's array and the parcel's buffer at
// a speed that does not depend on where the two lie relative to each other.
#pragma once

#include <cstddef>
#include <cstring>

namespace block_copy {

// Below this many bytes the C library's memcpy is faster, whatever the
// placement: it copies short runs with a few overlapping moves and no loop.
inline constexpr size_t kMinimumBytes = 256;

// Copies `bytes` from `from` to `to`, which must not overlap; `bytes` must
// be at least kMinimumBytes.
void copyLarge(void* to, const void* from, size_t bytes);

// Copies `bytes` from `from` to `to`, which must not overlap, like memcpy.
inline void copy(void* to, const void* from, size_t bytes) {
    if (bytes < kMinimumBytes) {
        std::memcpy(to, from, bytes);
    } else {
        copyLarge(to, from, bytes);
    }
}

}  // namespace block_copy

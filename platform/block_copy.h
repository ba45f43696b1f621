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
// be at least kMinimumBytes. Runs the wide loop where the processor has the
// moves for it, the portable one elsewhere.
void copyLarge(void* to, const void* from, size_t bytes);

// The portable loop alone, which copyLarge runs where there is no wider one.
// A host that runs the wide loop tests this one through it.
void copyLargePortable(void* to, const void* from, size_t bytes);

using LargeCopy = void (*)(void* to, const void* from, size_t bytes);

// Copies `bytes` from `from` to `to`, which must not overlap, like memcpy.
template <LargeCopy Large = copyLarge>
inline void copy(void* to, const void* from, size_t bytes) {
    if (bytes < kMinimumBytes) {
        std::memcpy(to, from, bytes);
    } else {
        Large(to, from, bytes);
    }
}

}  // namespace block_copy

// The C library's memcpy slows down by up to 25 times when the distance
// between source and destination, modulo 4096, is a few bytes, and by a
// third at many other distances (glibc 2.36 on x86-64). This copy moves
// 32-byte blocks with the destination aligned to a block, so that no store
// straddles two blocks and only the loads pay for misalignment, and its time
// stays within a few percent of an aligned copy at every distance.

#include "block_copy.h"

#include <cstdint>

namespace block_copy {
namespace {

constexpr size_t kBlock = 32;
// Blocks per loop step: four moves per branch keep the loop at one store
// per cycle wherever the code lands; a one-block loop that straddles a
// 64-byte line of code runs at half speed.
constexpr size_t kStep = 4 * kBlock;

// A constant-size memcpy compiles to the widest moves the target has.
struct DirectMove {
    static void move(unsigned char* to, const unsigned char* from) { std::memcpy(to, from, kBlock); }
};

template <typename Move>
inline void copyBlocks(unsigned char* to, const unsigned char* from, size_t bytes) {
    // The first and last blocks are moved unaligned and may overlap the
    // aligned ones in between, which covers every length of at least a block.
    Move::move(to, from);
    const size_t last = bytes - kBlock;
    size_t offset = kBlock - (reinterpret_cast<uintptr_t>(to) & (kBlock - 1));
    for (; offset + kStep <= last; offset += kStep) {
        Move::move(to + offset, from + offset);
        Move::move(to + offset + kBlock, from + offset + kBlock);
        Move::move(to + offset + 2 * kBlock, from + offset + 2 * kBlock);
        Move::move(to + offset + 3 * kBlock, from + offset + 3 * kBlock);
    }
    for (; offset < last; offset += kBlock) Move::move(to + offset, from + offset);
    Move::move(to + last, from + last);
}

#if defined(__x86_64__) || defined(__i386__)
// GCC splits a constant 32-byte memcpy into two 16-byte moves even where
// 32-byte registers exist; through a local of a 32-byte vector type it is
// one load and one store.
struct VectorMove {
    typedef unsigned char Vector __attribute__((vector_size(kBlock)));
    static void move(unsigned char* to, const unsigned char* from) {
        Vector block;
        std::memcpy(&block, from, kBlock);
        std::memcpy(to, &block, kBlock);
    }
};

// The C library's memcpy uses 32-byte moves where the processor has them;
// 16-byte moves cannot keep up with it, so this build runs where AVX2 is
// present and the portable one elsewhere.
[[gnu::target("avx2")]] void copyWide(unsigned char* to, const unsigned char* from, size_t bytes) {
    copyBlocks<VectorMove>(to, from, bytes);
}

bool hasWideMoves() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace

void copyLarge(void* to, const void* from, size_t bytes) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = hasWideMoves();
    if (wide) {
        copyWide(out, in, bytes);
        return;
    }
#endif
    copyBlocks<DirectMove>(out, in, bytes);
}

}  // namespace block_copy

// The C library's memcpy slows down by 25 times and more when the
// destination lies a few bytes after the source modulo 4096, and by a
// fifth to a half at many other distances (glibc 2.36 on x86-64). This copy
// moves 32-byte blocks with the destination aligned to a block, so that no
// store straddles two blocks and only the loads pay for misalignment, in
// the direction that keeps loads clear of the stores before them.

#include "block_copy.h"

#include <cstdint>

namespace block_copy {
namespace {

constexpr size_t kBlock = 32;
// Bytes per loop step, four blocks: four moves per branch keep the loop at
// one store per cycle wherever the code lands, where a one-block loop that
// straddles a 64-byte line of code runs at half speed.
constexpr size_t kStep = 4 * kBlock;

// A constant-size memcpy compiles to the widest moves the target has.
struct DirectMove {
    static void move(unsigned char* to, const unsigned char* from) { std::memcpy(to, from, kBlock); }
};

// Blocks from the first to the last.
template <typename Move>
inline void copyForward(unsigned char* to, const unsigned char* from, size_t bytes) {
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

// Blocks from the last to the first, the mirror image of copyForward:
// `end` is where the next block down ends, at a block boundary of `to`.
template <typename Move>
inline void copyBackward(unsigned char* to, const unsigned char* from, size_t bytes) {
    Move::move(to + bytes - kBlock, from + bytes - kBlock);
    size_t end = bytes - (reinterpret_cast<uintptr_t>(to + bytes) & (kBlock - 1));
    if (end == bytes) end -= kBlock;
    for (; end >= kStep; end -= kStep) {
        Move::move(to + end - kBlock, from + end - kBlock);
        Move::move(to + end - 2 * kBlock, from + end - 2 * kBlock);
        Move::move(to + end - 3 * kBlock, from + end - 3 * kBlock);
        Move::move(to + end - 4 * kBlock, from + end - 4 * kBlock);
    }
    for (; end > kBlock; end -= kBlock) Move::move(to + end - kBlock, from + end - kBlock);
    Move::move(to, from);
}

// A load whose address matches that of an earlier store still in flight in
// its low 12 bits waits for the store (4K aliasing). With the destination
// less than two blocks ahead of the source modulo a page, a forward copy's
// every load matches the store just before it; a backward copy's loads all
// lie below its stores.
constexpr uintptr_t kPage = 4096;
constexpr uintptr_t kAliasingDistance = 2 * kBlock;

template <typename Move>
inline void copyBlocks(unsigned char* to, const unsigned char* from, size_t bytes) {
    const uintptr_t distance = (reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from)) % kPage;
    if (distance < kAliasingDistance) {
        copyBackward<Move>(to, from, bytes);
    } else {
        copyForward<Move>(to, from, bytes);
    }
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
    copyLargePortable(out, in, bytes);
}

void copyLargePortable(void* to, const void* from, size_t bytes) {
    copyBlocks<DirectMove>(static_cast<unsigned char*>(to), static_cast<const unsigned char*>(from), bytes);
}

}  // namespace block_copy

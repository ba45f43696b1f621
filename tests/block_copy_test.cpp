// The parcel layer's array copy: every byte of every length arrives, with
// source and destination at any alignment to the copy's 32-byte blocks and
// at any distance from each other, and nothing around the destination
// changes; for the loop the processor gets and for the portable one, which a
// host with wider moves would otherwise never run.

#include "block_copy.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Lengths around the switch from memcpy to blocks, around one and several
// four-block loop steps (each with every kind of remainder: none, a partial
// block, whole blocks), and the arrays records carry.
const size_t kLengths[] = {0,   1,   3,   31,  32,  33,  255, 256, 257, 287,
                           288, 289, 383, 384, 385, 415, 1000, 4096, 4100, 16384};
// Where the source starts past a 64-byte boundary: aligned, by a word, by
// a byte, a block's width either way.
const size_t kOffsets[] = {0, 1, 4, 28, 31, 32, 33, 60};
// How far the destination lies after the source modulo 4096, which decides
// the direction of the copy: on either side of two blocks, and at the other
// end of a page.
const size_t kDistances[] = {0, 1, 4, 28, 32, 63, 64, 65, 100, 2048, 4064, 4092, 4095};

constexpr size_t kLine = 64;
constexpr size_t kPage = 4096;
constexpr uint8_t kUntouched = 0xA5;

struct Loop {
    const char* name;
    void (*copy)(void* to, const void* from, size_t bytes);
};

void PrintTo(const Loop& loop, std::ostream* os) { *os << loop.name; }

class BlockCopyTest : public testing::TestWithParam<Loop> {
  protected:
    // Copies `length` bytes from `from` bytes past a 64-byte boundary to
    // `distance` bytes past the next page multiple after the source, then
    // checks the copy and that the lines around it kept their values.
    void check(size_t length, size_t from, size_t distance) {
        SCOPED_TRACE("length " + std::to_string(length) + ", source at " + std::to_string(from) +
                     " past a 64-byte boundary, destination " + std::to_string(distance) +
                     " bytes after it modulo 4096");
        const size_t span = (length + from + kLine + kPage - 1) / kPage * kPage;
        memory_.assign(kLine + span + distance + length + kLine + kLine, kUntouched);
        const auto address = reinterpret_cast<uintptr_t>(memory_.data());
        const size_t in = static_cast<size_t>((kLine - address % kLine) % kLine) + from;
        const size_t out = in + span + distance;
        for (size_t index = 0; index < length; ++index) {
            memory_[in + index] = static_cast<uint8_t>(index * 7 + index / 251 + 1);
        }
        GetParam().copy(memory_.data() + out, memory_.data() + in, length);
        for (size_t index = out - kLine; index < out + length + kLine; ++index) {
            const bool copied = index >= out && index < out + length;
            const uint8_t expected = copied ? memory_[index - out + in] : kUntouched;
            if (memory_[index] != expected) {
                ADD_FAILURE() << "byte " << static_cast<std::ptrdiff_t>(index - out) << " from the destination's start is "
                              << int{memory_[index]} << ", expected " << int{expected};
                return;
            }
        }
    }

    std::vector<uint8_t> memory_;
};

TEST_P(BlockCopyTest, CopiesEveryLengthAtEveryAlignmentAndDistance) {
    for (size_t length : kLengths) {
        for (size_t from : kOffsets) {
            for (size_t distance : kDistances) check(length, from, distance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, BlockCopyTest,
                         testing::Values(Loop{"Chosen", block_copy::copy<>},
                                         Loop{"Portable", block_copy::copy<block_copy::copyLargePortable>}),
                         [](const testing::TestParamInfo<Loop>& info) { return info.param.name; });

}  // namespace

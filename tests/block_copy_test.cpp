// The parcel layer's array copy: every byte of every length arrives, with
// source and destination at any alignment to the copy's 32-byte blocks and
// to each other, and nothing around the destination changes.

#include "block_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Lengths around the switch from memcpy to blocks, around one and several
// four-block loop steps (each with every kind of remainder: none, a partial
// block, whole blocks), and the arrays records carry.
const size_t kLengths[] = {0,   1,   3,   31,  32,  33,  255, 256, 257, 287,
                           288, 289, 383, 384, 385, 415, 1000, 4096, 4100, 16384};
// Offsets from a 64-byte boundary, for source and destination alike:
// aligned, by a word, by a byte, a block's width either way.
const size_t kOffsets[] = {0, 1, 4, 28, 31, 32, 33, 60};

constexpr size_t kLine = 64;
constexpr uint8_t kUntouched = 0xA5;

// Where `offset` bytes past the first 64-byte boundary after a guard line
// falls in `buffer`.
size_t placed(const std::vector<uint8_t>& buffer, size_t offset) {
    const auto start = reinterpret_cast<uintptr_t>(buffer.data()) + kLine;
    return static_cast<size_t>((kLine - start % kLine) % kLine) + kLine + offset;
}

class BlockCopyTest : public testing::Test {
  protected:
    // Copies `length` bytes from `from` bytes past a 64-byte boundary to
    // `to` bytes past one, then checks the copy and that the bytes around it
    // kept their values.
    void check(size_t length, size_t from, size_t to) {
        SCOPED_TRACE("length " + std::to_string(length) + ", source at " + std::to_string(from) +
                     ", destination at " + std::to_string(to) + " past a 64-byte boundary");
        source_.resize(3 * kLine + length);
        for (size_t index = 0; index < source_.size(); ++index) {
            source_[index] = static_cast<uint8_t>(index * 7 + index / 251 + 1);
        }
        destination_.assign(3 * kLine + length + kLine, kUntouched);
        const size_t in = placed(source_, from);
        const size_t out = placed(destination_, to);
        block_copy::copy(destination_.data() + out, source_.data() + in, length);
        for (size_t index = 0; index < destination_.size(); ++index) {
            const bool copied = index >= out && index < out + length;
            const uint8_t expected = copied ? source_[index - out + in] : kUntouched;
            if (destination_[index] != expected) {
                ADD_FAILURE() << "byte " << index - out << " from the destination's start is "
                              << int{destination_[index]} << ", expected " << int{expected};
                return;
            }
        }
    }

    std::vector<uint8_t> source_;
    std::vector<uint8_t> destination_;
};

TEST_F(BlockCopyTest, CopiesEveryLengthAtEveryAlignment) {
    for (size_t length : kLengths) {
        for (size_t from : kOffsets) {
            for (size_t to : kOffsets) check(length, from, to);
        }
    }
}

}  // namespace

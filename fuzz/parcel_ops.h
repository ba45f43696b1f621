// The parcel operations the parcel-sequence fuzzer draws, by the byte that
// picks each; its seeds spell sequences with the same names.
#pragma once

#include <cstdint>

namespace graphics_fuzz {

enum class ParcelOp : uint8_t {
    WriteInt32,
    WriteInt64,
    WriteByte,
    ReadInt32,
    ReadInt64,
    ReadByte,
    WriteInt32Array,
    WriteInt64Array,
    WriteByteArray,
    ReadInt32Array,
    ReadInt64Array,
    ReadByteArray,
    WriteParcelableArray,
    ReadParcelableArray,
    SetPosition,
    Marshal,
    Unmarshal,
    Reset,
    Limit,
    kCount
};

constexpr uint8_t op(ParcelOp which) { return static_cast<uint8_t>(which); }

// What a callback does, one byte: the low two bits how many operations it
// runs on the parcel first; bit 2 refuses (a length callback) or fails (an
// element callback); bit 3 hands out no buffer (a primitive length callback).
constexpr uint8_t kCallbackOps = 0x03;
constexpr uint8_t kCallbackRefuses = 0x04;
constexpr uint8_t kCallbackGivesNoBuffer = 0x08;

}  // namespace graphics_fuzz

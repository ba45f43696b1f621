// Bytes for the program's tests: as text to feed it, as int32 words, joined,
// with a word overwritten, cut short.
#pragma once

#include "catalog/parcel.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace graphics_parcel_test {

using Bytes = std::vector<uint8_t>;

inline std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline Bytes words(std::initializer_list<int32_t> values) {
    return graphics_catalog::Parcel::wordBytes(std::vector<int32_t>(values));
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes withWord(Bytes bytes, size_t offset, int32_t word) {
    std::memcpy(bytes.data() + offset, &word, sizeof word);
    return bytes;
}

inline Bytes prefix(const Bytes& bytes, size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

}  // namespace graphics_parcel_test

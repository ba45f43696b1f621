// Sample records: every leaf filled with a value distinct from the others of
// its kind, so that a misplaced value shows. The inspector's `sample`, the
// fuzzers' seeds, the benchmarks and the tests all use these.
#pragma once

#include "catalog/leaves.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace graphics_catalog {

// The k-th value of a type for a seed: for seed 0 the type's extremes first;
// otherwise an odd multiple of k in the type's width, which never repeats
// within 2^bits.
template <typename T>
T distinctValue(uint64_t k, uint64_t seed) {
    using Limits = std::numeric_limits<T>;
    if (seed == 0 && k == 0) return Limits::min();
    if (seed == 0 && k == 1) return Limits::max();
    using Unsigned = std::make_unsigned_t<T>;
    const auto scrambled = static_cast<Unsigned>((k + seed * 0x2545F4914F6CDD1DULL) * 0x9E3779B97F4A7C15ULL);
    return static_cast<T>(scrambled);
}

// The counter of a scalar kind's values; a kind without one stops the build.
template <wire::FieldKind kind>
uint64_t& counterOf(uint64_t& int8s, uint64_t& int32s, uint64_t& int64s) {
    if constexpr (kind == wire::FieldKind::Int8) {
        return int8s;
    } else if constexpr (kind == wire::FieldKind::Int32) {
        return int32s;
    } else {
        static_assert(kind == wire::FieldKind::Int64, "a scalar kind without a counter");
        return int64s;
    }
}

// Fills every leaf with a value distinct from the others of its kind.
template <typename Record>
void fillDistinct(Record& record, uint64_t seed = 0) {
    uint64_t int8s = 0, int32s = 0, int64s = 0;
    forEachLeafTogether(
            [&](auto& value) {
                using T = std::remove_reference_t<decltype(value)>;
                uint64_t& k = counterOf<wire::kindOf<T>>(int8s, int32s, int64s);
                value = distinctValue<T>(k++, seed);
            },
            record);
}

template <typename Record>
Record distinctRecord(uint64_t seed = 0) {
    Record record;
    fillDistinct(record, seed);
    return record;
}

}  // namespace graphics_catalog

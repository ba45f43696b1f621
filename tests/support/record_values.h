// Field-list driven helpers for records: walk every scalar leaf, fill a
// record with distinct values, compare two records and name where they differ.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "core/codecs.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace graphics_support {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

// Calls leaf(path, scalar&) for every scalar in wire order; paths read like
// "sfInfo.cropRect3.value2" or "entries[1].bins[7]".
template <typename Value, typename Leaf>
void forEachLeaf(Value& value, const std::string& path, Leaf& leaf) {
    using Plain = std::remove_const_t<Value>;
    if constexpr (wire::isRecord<Plain>) {
        wire::forEachField<Plain>([&](const auto& field) {
            forEachLeaf(value.*field.member, path.empty() ? field.name : path + "." + field.name, leaf);
            return true;
        });
    } else if constexpr (wire::ArrayOf<Plain>::value) {
        for (size_t i = 0; i < value.size(); ++i) forEachLeaf(value[i], path + "[" + std::to_string(i) + "]", leaf);
    } else {
        leaf(path, value);
    }
}

// Walks records of one type side by side, without building paths: calls
// visit(leaf, otherLeaf...) with the leaves at the same place in each.
template <typename Visit, typename Value, typename... Others>
void forEachLeafTogether(Visit& visit, Value& value, Others&... others) {
    using Plain = std::remove_const_t<Value>;
    if constexpr (wire::isRecord<Plain>) {
        wire::forEachField<Plain>([&](const auto& field) {
            forEachLeafTogether(visit, value.*field.member, others.*field.member...);
            return true;
        });
    } else if constexpr (wire::ArrayOf<Plain>::value) {
        for (size_t i = 0; i < value.size(); ++i) forEachLeafTogether(visit, value[i], others[i]...);
    } else {
        visit(value, others...);
    }
}

template <typename Value, typename Pair>
void forEachLeafPair(const Value& a, const Value& b, Pair& pair) {
    forEachLeafTogether(pair, a, b);
}

// The k-th value of a type for a seed: the type's extremes first, then an
// odd multiple of k in the type's width, which never repeats within 2^bits.
template <typename T>
T distinctValue(uint64_t k, uint64_t seed) {
    using Limits = std::numeric_limits<T>;
    if (k == 0) return Limits::min();
    if (k == 1) return Limits::max();
    using Unsigned = std::make_unsigned_t<T>;
    const auto scrambled = static_cast<Unsigned>((k + seed * 0x2545F4914F6CDD1DULL) * 0x9E3779B97F4A7C15ULL);
    return static_cast<T>(scrambled);
}

// Fills every leaf with a value distinct from the others of its type.
template <typename Record>
void fillDistinct(Record& record, uint64_t seed = 0) {
    uint64_t counts[3] = {0, 0, 0};  // int8, int32, int64 leaves so far
    auto leaf = [&](const std::string&, auto& value) {
        using T = std::remove_reference_t<decltype(value)>;
        uint64_t& k = counts[sizeof(T) == 1 ? 0 : sizeof(T) == 4 ? 1 : 2];
        value = distinctValue<T>(k++, seed);
    };
    forEachLeaf(record, std::string(), leaf);
}

template <typename Record>
Record distinctRecord(uint64_t seed = 0) {
    Record record;
    fillDistinct(record, seed);
    return record;
}

template <typename Record>
bool equalRecords(const Record& a, const Record& b) {
    bool equal = true;
    auto pair = [&](const auto& x, const auto& y) { equal = equal && x == y; };
    forEachLeafPair(a, b, pair);
    return equal;
}

// The paths of the leaves where the two records differ, in wire order.
template <typename Record>
std::vector<std::string> differences(const Record& a, const Record& b) {
    std::vector<int64_t> other;
    auto collect = [&](const std::string&, const auto& value) { other.push_back(value); };
    forEachLeaf(b, std::string(), collect);
    std::vector<std::string> paths;
    size_t i = 0;
    auto compare = [&](const std::string& path, const auto& value) {
        if (static_cast<int64_t>(value) != other[i++]) paths.push_back(path);
    };
    forEachLeaf(a, std::string(), compare);
    return paths;
}

}  // namespace graphics_support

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

// A record with a fixed, recognisable value in every leaf: what a reader's
// record held before the read, so that kept and updated leaves tell apart.
template <typename Record>
Record oldRecord() {
    Record record;
    auto leaf = [](const std::string&, auto& value) { value = 77; };
    forEachLeaf(record, std::string(), leaf);
    return record;
}

// Whether `path` is `prefix` itself or lies inside it ("a.b" and "a.b[3].c"
// are inside "a.b", "a.bc" is not); the empty prefix holds everything.
inline bool isWithin(const std::string& path, const std::string& prefix) {
    if (prefix.empty() || path == prefix) return true;
    return path.compare(0, prefix.size(), prefix) == 0 && (path[prefix.size()] == '.' || path[prefix.size()] == '[');
}

// `sent`, except that every leaf `keepsOld(path)` selects holds `old`'s value:
// what a reader should hold after a read that did not reach those leaves.
template <typename Record, typename Select>
Record blend(const Record& sent, const Record& old, Select keepsOld) {
    std::vector<int64_t> oldValues;
    auto collect = [&](const std::string&, const auto& value) { oldValues.push_back(value); };
    forEachLeaf(old, std::string(), collect);
    Record out = sent;
    size_t i = 0;
    auto choose = [&](const std::string& path, auto& value) {
        using T = std::remove_reference_t<decltype(value)>;
        if (keepsOld(path)) value = static_cast<T>(oldValues[i]);
        ++i;
    };
    forEachLeaf(out, std::string(), choose);
    return out;
}

// Selects the leaf at or inside `path` and every leaf after it in wire order.
inline auto fromPath(std::string path) {
    return [path, reached = false](const std::string& leaf) mutable {
        reached = reached || isWithin(leaf, path);
        return reached;
    };
}

// Selects the leaves inside any of `paths`.
inline auto withinAny(std::vector<std::string> paths) {
    return [paths](const std::string& leaf) {
        for (const std::string& path : paths) {
            if (isWithin(leaf, path)) return true;
        }
        return false;
    };
}

}  // namespace graphics_support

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

// Where a leaf lies, for walks that name it: "sfInfo.cropRect3.value2",
// "entries[1].bins[7]".
struct LeafPath {
    std::string text;
    LeafPath field(const char* name) const { return {text.empty() ? name : text + "." + name}; }
    LeafPath element(size_t index) const { return {text + "[" + std::to_string(index) + "]"}; }
};
// For walks that need no names, so that they build no strings.
struct NoPath {
    NoPath field(const char*) const { return {}; }
    NoPath element(size_t) const { return {}; }
};

// Walks records of one type side by side in wire order and calls
// visit(leaf, otherLeaf...), or visit(path, leaf, otherLeaf...) when the walk
// names its leaves, with the scalars at the same place in each.
template <typename Path, typename Visit, typename Value, typename... Others>
void walkLeaves(const Path& path, Visit& visit, Value& value, Others&... others) {
    using Plain = std::remove_const_t<Value>;
    if constexpr (wire::isRecord<Plain>) {
        wire::forEachField<Plain>([&](const auto& field) {
            walkLeaves(path.field(field.name), visit, value.*field.member, others.*field.member...);
            return true;
        });
    } else if constexpr (wire::ArrayOf<Plain>::value) {
        for (size_t i = 0; i < value.size(); ++i) walkLeaves(path.element(i), visit, value[i], others[i]...);
    } else if constexpr (std::is_same_v<Path, LeafPath>) {
        visit(path.text, value, others...);
    } else {
        visit(value, others...);
    }
}

// Calls leaf(path, scalar&, otherScalar&...) for every scalar, in wire order.
template <typename Leaf, typename Value, typename... Others>
void forEachLeaf(Leaf&& leaf, Value& value, Others&... others) {
    walkLeaves(LeafPath{}, leaf, value, others...);
}

// Calls visit(scalar&, otherScalar&...) for every scalar, without paths.
template <typename Visit, typename Value, typename... Others>
void forEachLeafTogether(Visit&& visit, Value& value, Others&... others) {
    walkLeaves(NoPath{}, visit, value, others...);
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
    forEachLeafTogether(
            [&](auto& value) {
                using T = std::remove_reference_t<decltype(value)>;
                uint64_t& k = counts[sizeof(T) == 1 ? 0 : sizeof(T) == 4 ? 1 : 2];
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

template <typename Record>
bool equalRecords(const Record& a, const Record& b) {
    bool equal = true;
    forEachLeafTogether([&](const auto& x, const auto& y) { equal = equal && x == y; }, a, b);
    return equal;
}

// The paths of the leaves where the two records differ, in wire order.
template <typename Record>
std::vector<std::string> differences(const Record& a, const Record& b) {
    std::vector<std::string> paths;
    forEachLeaf(
            [&](const std::string& path, const auto& x, const auto& y) {
                if (x != y) paths.push_back(path);
            },
            a, b);
    return paths;
}

// A record with a fixed, recognisable value in every leaf: what a reader's
// record held before the read, so that kept and updated leaves tell apart.
template <typename Record>
Record oldRecord() {
    Record record;
    forEachLeafTogether([](auto& value) { value = 77; }, record);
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
    Record out = sent;
    forEachLeaf(
            [&](const std::string& path, auto& value, const auto& oldValue) {
                if (keepsOld(path)) value = oldValue;
            },
            out, old);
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

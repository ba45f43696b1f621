// What a reader should hold after a read that did not reach every leaf: the
// sent record with selected leaves taken from the record it held before.
#pragma once

#include "catalog/leaves.h"

#include <string>
#include <vector>

namespace graphics_support {

using graphics_catalog::forEachLeaf;
using graphics_catalog::forEachLeafTogether;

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

// `sent`, except that every leaf `keepsOld(path)` selects holds `old`'s value.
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

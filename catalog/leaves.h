// Walks over the scalar leaves of records, driven by their field lists:
// visit every leaf in wire order, side by side across records of one type,
// with or without its path; compare two records and name where they differ.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "introspect/field_path.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace graphics_catalog {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

using graphics_introspect::FieldPath;

// For walks that need no names, so that they build no strings.
struct NoPath {
    NoPath field(const char*) const { return {}; }
    NoPath element(size_t) const { return {}; }
};

// Walks values of one type side by side in wire order and calls
// visit(leaf, otherLeaf...), or visit(path, leaf, otherLeaf...) when the walk
// names its leaves, with the scalars at the same place in each.
template <typename Path, typename Visit, typename Value, typename... Others>
void walkLeaves(const Path& path, Visit& visit, Value& value, Others&... others) {
    using Plain = std::remove_const_t<Value>;
    constexpr wire::FieldKind kind = wire::kindOf<Plain>;
    if constexpr (kind == wire::FieldKind::Record) {
        wire::forEachField<Plain>([&](const auto& field) {
            walkLeaves(path.field(field.name), visit, value.*field.member, others.*field.member...);
            return true;
        });
    } else if constexpr (wire::isArrayKind(kind)) {
        for (size_t i = 0; i < value.size(); ++i) walkLeaves(path.element(i), visit, value[i], others[i]...);
    } else if constexpr (std::is_same_v<Path, FieldPath>) {
        static_assert(wire::isScalarKind(kind));
        visit(path.text(), value, others...);
    } else {
        static_assert(wire::isScalarKind(kind));
        visit(value, others...);
    }
}

// Calls leaf(path, scalar&, otherScalar&...) for every scalar, in wire order.
template <typename Leaf, typename Value, typename... Others>
void forEachLeaf(Leaf&& leaf, Value& value, Others&... others) {
    walkLeaves(FieldPath{}, leaf, value, others...);
}

// Calls visit(scalar&, otherScalar&...) for every scalar, without paths.
template <typename Visit, typename Value, typename... Others>
void forEachLeafTogether(Visit&& visit, Value& value, Others&... others) {
    walkLeaves(NoPath{}, visit, value, others...);
}

// The path of every scalar leaf of a record, in wire order.
template <typename Record>
std::vector<std::string> leafPaths() {
    std::vector<std::string> paths;
    const Record record{};
    forEachLeaf([&](const std::string& path, const auto&) { paths.push_back(path); }, record);
    return paths;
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

}  // namespace graphics_catalog

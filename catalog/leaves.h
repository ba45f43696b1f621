// The scalar leaves of records, as a visitor of the field walk: visit every
// leaf in wire order, side by side across records of one type, with or
// without its path; compare two records and name where they differ.
#pragma once

#include "introspect/field_walk.h"

#include <string>
#include <type_traits>
#include <vector>

namespace graphics_catalog {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

using graphics_introspect::FieldPath;

// Calls visit(leaf, otherLeaf...), or visit(path, leaf, otherLeaf...) when
// the walk names its leaves, with the scalars at the same place in each.
template <typename Visit>
struct LeafVisitor : wire::FieldVisitor {
    Visit& visit;

    explicit LeafVisitor(Visit& leaf) : visit(leaf) {}

    template <typename Path, typename... Values>
    bool scalar(const Path& path, Values&... values) {
        if constexpr (std::is_same_v<Path, FieldPath>) {
            visit(path.text(), values...);
        } else {
            visit(values...);
        }
        return true;
    }
};

// Calls leaf(path, scalar&, otherScalar&...) for every scalar, in wire order.
template <typename Leaf, typename Value, typename... Others>
void forEachLeaf(Leaf&& leaf, Value& value, Others&... others) {
    LeafVisitor<Leaf> visitor(leaf);
    graphics_introspect::walkFields(visitor, value, others...);
}

// Calls visit(scalar&, otherScalar&...) for every scalar, without paths,
// which then build no strings.
template <typename Visit, typename Value, typename... Others>
void forEachLeafTogether(Visit&& visit, Value& value, Others&... others) {
    LeafVisitor<Visit> visitor(visit);
    wire::walkValue(wire::NoPath{}, visitor, value, others...);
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

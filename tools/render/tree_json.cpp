#include "tools/render/tree_json.h"

#include <nlohmann/json.hpp>

namespace graphics_parcel {

using graphics_introspect::Node;

namespace {

using aidl::vendor::vantorel::hardware::graphics::wire::FieldKind;

Json children(const Node& node, Json container) {
    for (const Node& child : node.children) {
        if (container.is_object()) {
            container[child.label] = valuesRead(child);
        } else {
            container.push_back(valuesRead(child));
        }
    }
    return container;
}

}  // namespace

// A field whose read began but failed is null; one never reached is absent.
Json valuesRead(const Node& node) {
    // Every kind is listed, so that a new one stops the build here.
    switch (node.kind) {
        case FieldKind::Record:
            return node.frame ? children(node, Json::object()) : Json();
        case FieldKind::RecordArray:
            return children(node, Json::array());
        case FieldKind::PrimitiveArray:
            return node.values.empty() ? Json() : Json(node.values);
        case FieldKind::Int32:
        case FieldKind::Int64:
        case FieldKind::Int8:
            return node.values.empty() ? Json() : Json(node.values.front());
        case FieldKind::Unsupported:
            break;  // no record has such a field: the build refuses it
    }
    return Json();
}

}  // namespace graphics_parcel

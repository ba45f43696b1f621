#include "tree_json.h"

namespace graphics_parcel {

// A field whose read began but failed is null; one never reached is absent.
Json valuesRead(const Node& node) {
    if (node.kind == Kind::Record && !node.frame) return Json();
    if (node.kind == Kind::Record || node.kind == Kind::RecordArray) {
        Json children = node.kind == Kind::Record ? Json::object() : Json::array();
        for (const Node& child : node.children) {
            if (node.kind == Kind::Record) {
                children[child.label] = valuesRead(child);
            } else {
                children.push_back(valuesRead(child));
            }
        }
        return children;
    }
    if (node.values.empty()) return Json();
    return node.kind == Kind::Array ? Json(node.values) : Json(node.values.front());
}

}  // namespace graphics_parcel

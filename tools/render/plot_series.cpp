/*
 * Collects the integer arrays of a decoded tree as labelled series, in the order forEachNode
 * visits them.
 */
#include "tools/render/plot_series.h"

namespace graphics_parcel {

using graphics_introspect::Node;
using graphics_introspect::forEachNode;

std::vector<PlotSeries> arraysRead(const Node& root) {
    namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;
    std::vector<PlotSeries> series;
    forEachNode(root, [&](const Node& node, const std::string& path, const Node*) {
        // An array without values gives no series.
        if (node.kind == wire::FieldKind::PrimitiveArray && !node.values.empty()) series.push_back({path, node.values});
    });
    return series;
}

}  // namespace graphics_parcel

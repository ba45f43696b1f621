// What `plot` draws from a read: every integer array the read reached, in
// wire order, labelled with its path as `decode` names it ("entries[1].bins").
#pragma once

#include "introspect/decode_tree.h"
#include "tools/render/svg_plot.h"

#include <vector>

namespace graphics_parcel {

using graphics_introspect::Node;

std::vector<PlotSeries> arraysRead(const Node& root);

}  // namespace graphics_parcel

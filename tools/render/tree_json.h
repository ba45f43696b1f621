// What a read saw, as JSON: only the fields it actually read, so that a
// field the frame never reached is absent rather than shown at its default.
#pragma once

#include "introspect/decode_tree.h"
#include "tools/model/json_types.h"

namespace graphics_parcel {

using graphics_introspect::Node;

// The fields read, as `encode` takes them: records as objects, arrays as
// arrays; a field whose read failed is null.
Json valuesRead(const Node& root);

}  // namespace graphics_parcel

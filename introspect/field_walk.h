// The field walk of the records (FieldWalk.h) with every step's path spelled
// as FieldPath does: "sfInfo.cropRect3.value2", "entries[1].bins[7]". A
// visitor derives from FieldVisitor and replaces the hooks it needs; each
// hook gets the path of what it is about.
#pragma once

#include "introspect/field_path.h"

#include <aidl/vendor/vantorel/hardware/graphics/FieldWalk.h>

namespace graphics_introspect {

using aidl::vendor::vantorel::hardware::graphics::wire::FieldVisitor;

// Walks `value` and `others` (all of one type), paths relative to them;
// returns whether the walk went through, no scalar hook having ended it.
template <typename Visitor, typename Value, typename... Others>
bool walkFields(Visitor& visitor, Value& value, Others&... others) {
    return aidl::vendor::vantorel::hardware::graphics::wire::walkValue(FieldPath{}, visitor, value, others...);
}

}  // namespace graphics_introspect

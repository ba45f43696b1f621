// The frozen layout as JSON, the form `schema --json` prints and `compat`
// compares.
#pragma once

#include "introspect/layout.h"

#include <nlohmann/json.hpp>

namespace graphics_parcel {

using graphics_introspect::Layout;

nlohmann::ordered_json layoutJson(const Layout& layout);
// Throws graphics_introspect::LayoutError for anything layoutJson would not have produced.
Layout layoutFromJson(const nlohmann::ordered_json& json);

}  // namespace graphics_parcel

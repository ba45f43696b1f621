// The inspector's own verdict beside the library's: what the library
// accepts but no healthy writer produces. A writer's size header always
// covers exactly its fields and lies inside its container and the input, and
// every presence flag it writes is 1.
#pragma once

#include "introspect/decode_tree.h"

#include <string>
#include <vector>

namespace graphics_introspect {

// One line per finding, each starting with the path of the frame or flag.
std::vector<std::string> frameWarnings(const Node& root);

}  // namespace graphics_introspect

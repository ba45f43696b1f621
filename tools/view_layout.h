// One record as the view page draws it: its tree and the roles of its words,
// without the values its bytes hold and with every offset counted from the
// record's start. Records a writer sent alike have one layout, which the
// page keeps once and fills with each record's values from its bytes.
#pragma once

#include "json_types.h"
#include "reading.h"

#include <cstdint>
#include <string>

namespace graphics_parcel {

// The layout of the reading's record, with the words that begin in [from, to).
//   {"failed", "verdict", "warnings", "general", "tree", "words"}
// A tree node: {"id", "path", "heading", "notes", "warnings", "children",
// "last"}, with "failure" where the read failed; a scalar read has "value":
// {"at", "kind"}, where it lies and what kind of number it is, a primitive
// array read "elements": {"at", "kind", "count"}, where the first lies. A
// node's subtree is the ids from its own up to "last".
// A word: {"offset", "size", "role", "meaning"}, with "node" and
// "elements" [first, last] when it belongs to one, "part" for a half of a
// 64-bit value and "failure" on the failing word.
Json recordLayout(const Reading& reading, int64_t from, int64_t to);

// `text` with every offset in it ("@12", "byte 12") moved by `by`.
std::string shiftedOffsets(const std::string& text, int64_t by);

}  // namespace graphics_parcel

// How the inspector prints a decoded tree: one line per frame, field and
// element with its offset and value, the frames' notes below them, in
// colour on a terminal.
#pragma once

#include "tools/cli/io.h"
#include "tools/cli/options.h"
#include "introspect/decode_tree.h"
#include "tools/render/sparkline.h"

#include <string>

namespace graphics_parcel {

using graphics_introspect::Node;

struct TreeStyle {
    bool color = false;
    bool full = false;  // print every array element
    Charset charset = Charset::Ascii;  // of the sparklines under long arrays
    // A scalar's heading ends with its value; the view page reads the value
    // from the bytes itself, so that records alike share one heading.
    bool scalarValues = true;
};

// Arrays longer than kShortArray print their first kShownElements only,
// with a summary line below.
constexpr size_t kShortArray = 16;
constexpr size_t kShownElements = 8;

// The style --color (auto: a terminal, unless NO_COLOR is set), --charset
// (auto: blocks on a UTF-8 terminal) and --full ask for, printing to `output`.
TreeStyle treeStyle(const ProgramOptions& program, const std::string& charset, bool full, const Output& output);

std::string renderTree(const Node& root, const TreeStyle& style);

// One node's line of the tree without its indent, and for an array without
// its values: "cropRect2 @8: CropRect, flag 1, frame @12 size 20".
std::string nodeHeading(const Node& node, bool root, const TreeStyle& style);

// A note below the tree, "(...)", in the colour of the tree's notes.
std::string noteLine(const TreeStyle& style, const std::string& note);

}  // namespace graphics_parcel

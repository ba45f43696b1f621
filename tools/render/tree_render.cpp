/*
 * Turns a decoded node tree into indented text. Renderer walks it depth first, appending to one
 * string: a node's own line comes from heading(), which hands records and arrays to record() and
 * array(), then come its children, then its frame's notes. Colour goes through paint(), so plain
 * and coloured output differ only in escape sequences. nodeHeading gives one line without the
 * walk, and treeStyle settles colour and charset beforehand.
 */
#include "tools/render/tree_render.h"

#include <cstdlib>

namespace graphics_parcel {

using graphics_introspect::Node;
using graphics_introspect::Frame;
using graphics_introspect::frameNotes;
using graphics_introspect::frameProblems;
using graphics_introspect::offsetText;
using graphics_introspect::joined;
using graphics_introspect::headerProblem;
using graphics_introspect::lengthProblem;

namespace {

using aidl::vendor::vantorel::hardware::graphics::wire::FieldKind;

constexpr const char* kName = "\x1b[36m";
constexpr const char* kOffset = "\x1b[2m";
constexpr const char* kType = "\x1b[32m";
constexpr const char* kNote = "\x1b[33m";
constexpr const char* kError = "\x1b[1;31m";

// The reset follows the text at once, so a colour never runs on into the punctuation or the next
// line.
std::string paint(const TreeStyle& style, const char* escape, const std::string& text) {
    return style.color ? escape + text + "\x1b[0m" : text;
}


std::string values(const Node& node, bool full) {
    // 16 values print in full; 17 print the first 8 and "... 9 more", unless full is set.
    const size_t shown = full || node.values.size() <= kShortArray ? node.values.size() : kShownElements;
    std::string out = "[";
    for (size_t i = 0; i < shown; ++i) out += (i == 0 ? "" : ", ") + std::to_string(node.values[i]);
    if (shown < node.values.size()) {
        out += ", ... " + std::to_string(node.values.size() - shown) + " more; --full shows all";
    }
    return out + "]";
}

class Renderer {
  public:
    explicit Renderer(const TreeStyle& style) : style_(style) {}

    // Output is appended to out_, which is not cleared, so a Renderer serves one render() call.
    std::string render(const Node& root) {
        node(root, 0, nullptr);
        return out_;
    }

    std::string heading(const Node& node, bool root) const {
        std::string line = paint(style_, kName, node.label) + " " + paint(style_, kOffset, offsetText(node.offset)) + ":";
        if (!root) line += " " + paint(style_, kType, node.type);
        // Every kind is listed, so that a new one stops the build here.
        switch (node.kind) {
            case FieldKind::Record:
                return line + record(node, root);
            case FieldKind::RecordArray:
            case FieldKind::PrimitiveArray:
                return line + array(node);
            case FieldKind::Int32:
            case FieldKind::Int64:
            case FieldKind::Int8:
                if (node.values.empty()) return line + ", " + paint(style_, kError, "not readable");
                return style_.scalarValues ? line + " = " + std::to_string(node.values.front()) : line;
            case FieldKind::Unsupported:
                break;  // no record has such a field: the build refuses it
        }
        return line;
    }

  private:
    // `container` is the frame of the nearest enclosing record, null at the root. A node without a
    // frame, such as an array, passes it on to its children, so that a record inside an array is
    // still checked against the record around the array.
    void node(const Node& node, size_t depth, const Frame* container) {
        const std::string indent(2 * depth, ' ');
        out_ += indent + heading(node, depth == 0);
        if (node.kind == FieldKind::PrimitiveArray) {
            if (!node.values.empty()) out_ += " = " + values(node, style_.full);
            // The summary line depends on length alone, so a long array keeps it even when all its
            // values are printed.
            if (node.values.size() > kShortArray) {
                out_ += "\n" + indent + "  " + summaryLine(node.values, style_.charset);
            }
        }
        out_ += "\n";
        const Frame* inner = node.frame ? &*node.frame : container;
        for (const Node& child : node.children) this->node(child, depth + 1, inner);
        if (node.frame) {
            // Notes come after the whole subtree, indented one step deeper than the node, level
            // with its children.
            for (const auto& notes : {frameNotes(*node.frame), frameProblems(*node.frame, container)}) {
                for (const std::string& note : notes) out_ += indent + "  " + noteLine(style_, note);
            }
        }
    }

    std::string record(const Node& node, bool root) const {
        std::vector<std::string> parts;
        // The flag is held only if it was read: 0 prints as absent in the error colour, 1 plainly,
        // and another value, such as 2, with a note. The root's line never complains of a missing
        // flag.
        if (node.flag) {
            const std::string flag = "flag " + std::to_string(*node.flag);
            if (*node.flag == 0) {
                parts.push_back(paint(style_, kError, flag + ": absent"));
            } else {
                parts.push_back(*node.flag == 1 ? flag : paint(style_, kNote, flag + " (a writer sends 1)"));
            }
        } else if (!root) {
            parts.push_back(paint(style_, kError, "presence flag not readable"));
        }
        if (node.frame) {
            const Frame& header = *node.frame;
            std::string frame = "frame";
            if (!root) frame += " " + paint(style_, kOffset, offsetText(header.start));
            // With STATUS_BAD_VALUE the size is printed too, so that the number stands beside the
            // problem reported for it.
            const bool sizeRead = header.headerStatus == STATUS_OK || header.headerStatus == STATUS_BAD_VALUE;
            if (sizeRead) frame += " size " + std::to_string(header.size);
            if (header.headerStatus != STATUS_OK) frame += ": " + paint(style_, kError, headerProblem(header));
            parts.push_back(frame);
        }
        return (root ? " " : ", ") + joined(parts, ", ");
    }

    // The checks run from the length to the elements, and the first that fails is the one
    // reported. A primitive array that read well adds nothing here, because node() appends its
    // values; nodeHeading therefore leaves them out.
    std::string array(const Node& node) const {
        if (!node.length) return ", " + paint(style_, kError, "length not readable");
        if (!node.lengthAccepted) return ", " + paint(style_, kError, lengthProblem(node));
        if (node.kind == FieldKind::RecordArray) return ", length " + std::to_string(*node.length);
        if (node.status != STATUS_OK) return ", " + paint(style_, kError, "elements not readable");
        return "";
    }

    // Held by reference: the style must outlive the Renderer, which it does where one is built and
    // used within a single expression.
    const TreeStyle& style_;
    std::string out_;
};

}  // namespace

std::string renderTree(const Node& root, const TreeStyle& style) { return Renderer(style).render(root); }

std::string nodeHeading(const Node& node, bool root, const TreeStyle& style) {
    return Renderer(style).heading(node, root);
}

// The line break is included, after the colour reset, so callers append the result as it is.
std::string noteLine(const TreeStyle& style, const std::string& note) {
    return paint(style, kNote, "(" + note + ")") + "\n";
}

TreeStyle treeStyle(const ProgramOptions& program, const std::string& charset, bool full, const Output& output) {
    TreeStyle style;
    // An explicit choice wins over the terminal and the environment; a colour setting other than
    // "auto" or "always" means no colour.
    if (program.color != "auto") {
        style.color = program.color == "always";
    } else {
        const char* noColor = std::getenv("NO_COLOR");
        // An empty NO_COLOR counts as unset. Output that is not a terminal gets neither colour
        // nor, below, block characters unless they are asked for.
        style.color = output.terminal() && (noColor == nullptr || noColor[0] == '\0');
    }
    if (charset != "auto") {
        style.charset = charset == "utf-8" ? Charset::Utf8 : Charset::Ascii;
    } else {
        style.charset = output.terminal() && localeIsUtf8() ? Charset::Utf8 : Charset::Ascii;
    }
    style.full = full;
    return style;
}

}  // namespace graphics_parcel

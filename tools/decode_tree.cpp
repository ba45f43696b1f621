/*
 * Turns the tree a traced read leaves behind into what the commands show: an indented text tree,
 * the place and reason of a failure, notes and problems of each frame, and a flat map of leaf
 * values. It reads no parcel and leaves the tree unchanged, working from the offsets, statuses and
 * frames stored in the nodes. Renderer does its own walk because it needs depth and the enclosing
 * frame, while path-based queries go through forEachNode(). The renderer and locateFailure() share
 * the header and length wording, so tree and failure message agree.
 */
#include "decode_tree.h"

#include <algorithm>

namespace graphics_parcel {

namespace {

constexpr const char* kName = "\x1b[36m";
constexpr const char* kOffset = "\x1b[2m";
constexpr const char* kType = "\x1b[32m";
constexpr const char* kNote = "\x1b[33m";
constexpr const char* kError = "\x1b[1;31m";

// Arrays longer than this print their first kShownElements only.
constexpr size_t kShortArray = 16;
constexpr size_t kShownElements = 8;

// The reset is added with the escape or not at all, so output without color holds no escape
// sequences.
std::string paint(const TreeStyle& style, const char* escape, const std::string& text) {
    return style.color ? escape + text + "\x1b[0m" : text;
}

std::string at(int64_t offset) { return "@" + std::to_string(offset); }

std::string join(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : separator) + item;
    return out;
}

// Visits a node before its children. The container handed on is the nearest ancestor that has a
// frame, never the node itself; a record array has none of its own, so its elements get the record
// that holds the array.
void visitNodes(const Node& node, const std::string& path, const Node* container, const NodeVisit& visit) {
    visit(node, path, container);
    const Node* inner = node.frame ? &node : container;
    for (const Node& child : node.children) visitNodes(child, childPath(path, child), inner, visit);
}

const Node* failingChild(const Node& node) {
    for (const Node& child : node.children) {
        if (child.status != STATUS_OK) return &child;
    }
    return nullptr;
}

// Meant for a header status other than OK. STATUS_BAD_VALUE is the case where a size was read and
// then refused, so only there is the size quoted.
std::string headerProblem(const Frame& frame) {
    if (frame.headerStatus != STATUS_BAD_VALUE) return "the size header could not be read";
    if (frame.size < 4) return "size header " + std::to_string(frame.size) + " is below 4";
    return "size header " + std::to_string(frame.size) + " puts the frame's end beyond the largest position";
}

// Dereferences the length, so callers must first check that one was read.
std::string lengthProblem(const Node& node) {
    return "array length " + std::to_string(*node.length) + " refused: it must be " +
           std::to_string(node.declaredLength);
}

// Without full, 16 values print whole, while 17 print the first 8 and "... 9 more".
std::string values(const Node& node, bool full) {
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

    // node() appends to out_, which is never cleared, so a Renderer is good for one tree.
    std::string render(const Node& root) {
        node(root, 0, nullptr);
        return out_;
    }

    // Leaves out_ alone, so nodeHeading() can use it for a single line. An array's values are not
    // part of it; node() adds them.
    std::string heading(const Node& node, bool root) const {
        std::string line = paint(style_, kName, node.label) + " " + paint(style_, kOffset, at(node.offset)) + ":";
        if (!root) line += " " + paint(style_, kType, node.type);
        switch (node.kind) {
            case Kind::Record:
                return line + record(node, root);
            case Kind::RecordArray:
            case Kind::Array:
                return line + array(node);
            case Kind::Scalar:
                break;
        }
        if (node.values.empty()) return line + ", " + paint(style_, kError, "not readable");
        return line + " = " + std::to_string(node.values.front());
    }

  private:
    void node(const Node& node, size_t depth, const Frame* container) {
        const std::string indent(2 * depth, ' ');
        out_ += indent + heading(node, depth == 0);
        if (node.kind == Kind::Array) {
            if (!node.values.empty()) out_ += " = " + values(node, style_.full);
            // Depends on the length alone, so a long array gets its summary line even when --full
            // prints every element.
            if (node.values.size() > kShortArray) {
                out_ += "\n" + indent + "  " + summaryLine(node.values, style_.charset);
            }
        }
        out_ += "\n";
        const Frame* inner = node.frame ? &*node.frame : container;
        // The parameter hides the method of the same name, hence this->.
        for (const Node& child : node.children) this->node(child, depth + 1, inner);
        // Notes follow the children, at the children's indentation, so they stand where the frame
        // ends.
        if (node.frame) {
            for (const auto& notes : {frameNotes(*node.frame), frameProblems(*node.frame, container)}) {
                for (const std::string& note : notes) out_ += indent + "  " + noteLine(style_, note);
            }
        }
    }

    // The root has no presence flag, so a missing one is an error only below it. A flag of 0 means
    // absent; another value such as 2 still counts as present but is marked, since writers send 1.
    std::string record(const Node& node, bool root) const {
        std::vector<std::string> parts;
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
            if (!root) frame += " " + paint(style_, kOffset, at(header.start));
            const bool sizeRead = header.headerStatus == STATUS_OK || header.headerStatus == STATUS_BAD_VALUE;
            if (sizeRead) frame += " size " + std::to_string(header.size);
            if (header.headerStatus != STATUS_OK) frame += ": " + paint(style_, kError, headerProblem(header));
            parts.push_back(frame);
        }
        return (root ? " " : ", ") + join(parts, ", ");
    }

    // The checks follow the order of the read, and lengthProblem() relies on the first. An empty
    // result means the elements were read and node() can append them.
    std::string array(const Node& node) const {
        if (!node.length) return ", " + paint(style_, kError, "length not readable");
        if (!node.lengthAccepted) return ", " + paint(style_, kError, lengthProblem(node));
        if (node.kind == Kind::RecordArray) return ", length " + std::to_string(*node.length);
        if (node.status != STATUS_OK) return ", " + paint(style_, kError, "elements not readable");
        return "";
    }

    // A reference, so the style must outlive the Renderer.
    const TreeStyle& style_;
    std::string out_;
};

// "it needs 8 bytes from @12, 2 are there": why a read ran out of data.
std::string shortfall(size_t needed, int64_t from, size_t inputSize) {
    // Signed arithmetic with a floor of 0: a read from @20 of a 16-byte input gives -4, reported
    // as 0 bytes there, where unsigned subtraction would wrap.
    const int64_t there = std::max<int64_t>(0, static_cast<int64_t>(inputSize) - from);
    return ": it needs " + std::to_string(needed) + " bytes from " + at(from) + ", " + std::to_string(there) +
           (there == 1 ? " is there" : " are there");
}

}  // namespace

// Follows the first failing child at each level down to the deepest failing node, which supplies
// the reason, while the status is the root's. With root T the path may read "T.entries[2].bins".
Failure locateFailure(const Node& root, size_t inputSize) {
    Failure failure;
    failure.status = root.status;
    failure.path = root.label;
    const Node* node = &root;
    while (const Node* child = failingChild(*node)) {
        failure.path = childPath(failure.path, *child);
        node = child;
    }
    failure.offset = node->offset;
    // Only a read that ran out of data is explained by the bytes it lacked.
    const bool shortOfData = failure.status == STATUS_NOT_ENOUGH_DATA;
    const auto lacking = [&](size_t needed, int64_t from) {
        return shortOfData ? shortfall(needed, from, inputSize) : std::string();
    };
    if (node->frame && node->frame->headerStatus != STATUS_OK) {
        // In a nested record the node's own offset is that of its presence flag, so the offset
        // moves on to the size header that failed.
        failure.offset = node->frame->start;
        failure.reason = headerProblem(*node->frame) + lacking(4, node->frame->start);
    } else if (node->kind == Kind::Record && node != &root && !node->frame) {
        failure.reason = node->flag ? "presence flag 0: the record is marked absent"
                                    : "the presence flag could not be read" + lacking(4, node->offset);
    } else if (node->kind == Kind::Scalar) {
        failure.reason = "the " + node->type + " could not be read" + lacking(node->wireWidth, node->offset);
    } else if (!node->length) {
        failure.reason = "the array length could not be read" + lacking(4, node->offset);
    } else if (!node->lengthAccepted) {
        failure.reason = lengthProblem(*node);
    } else {
        // Elements are padded to whole words after the length.
        const size_t bytes = (node->declaredLength * node->wireWidth + 3) / 4 * 4;
        // Five one-byte elements need (5 + 3) / 4 * 4 = 8 bytes. They are counted from 4 past the
        // node's offset, because the length word comes first.
        failure.reason = "the array's " + std::to_string(node->declaredLength) + " elements could not be read" +
                         lacking(bytes, int64_t{node->offset} + 4);
    }
    return failure;
}

// Gives "entries[2]" for an index, "entries[2].bins" for a name, and the bare label under an empty
// path. The label must not be empty, since its first character is inspected.
std::string childPath(const std::string& path, const Node& child) {
    if (child.label.front() == '[' || path.empty()) return path + child.label;
    return path + "." + child.label;
}

// The root is visited with an empty path, so paths leave out its label; qualifiedPath() puts it
// back.
void forEachNode(const Node& root, const NodeVisit& visit) { visitNodes(root, "", nullptr, visit); }

// Values that could not be read have no entry. Keys sort as text, so "bins[10]" comes before
// "bins[2]".
std::map<std::string, int64_t> valuesByLeaf(const Node& root) {
    std::map<std::string, int64_t> leaves;
    forEachNode(root, [&](const Node& node, const std::string& path, const Node*) {
        if (node.kind == Kind::Scalar && !node.values.empty()) leaves[path] = node.values.front();
        if (node.kind != Kind::Array) return;
        for (size_t i = 0; i < node.values.size(); ++i) leaves[path + "[" + std::to_string(i) + "]"] = node.values[i];
    });
    return leaves;
}

std::string qualifiedPath(const Node& root, const std::string& path) {
    if (path.empty()) return root.label;
    return path.front() == '[' ? root.label + path : root.label + "." + path;
}

std::vector<std::string> frameNotes(const Frame& frame) {
    std::vector<std::string> notes;
    if (!frame.fieldsEnd) return notes;
    const int64_t end = frame.end();
    const int64_t fieldsEnd = *frame.fieldsEnd;
    if (!frame.missing.empty()) {
        notes.push_back("frame ends " + at(end) + " before " + join(frame.missing, ", ") +
                        (frame.missing.size() == 1 ? ": it keeps its default" : ": they keep their defaults"));
    }
    // Only bytes that exist count as skipped: fields ending @24 in a frame ending @40, with 32
    // bytes of data, give 8 bytes skipped, and frameProblems() covers the rest.
    const int64_t skippedTo = std::min<int64_t>(end, frame.dataSize);
    if (fieldsEnd < skippedTo) {
        notes.push_back(std::to_string(skippedTo - fieldsEnd) + " bytes of unknown data skipped, " + at(fieldsEnd) +
                        " to " + at(skippedTo));
    }
    return notes;
}

std::vector<std::string> frameProblems(const Frame& frame, const Frame* container) {
    std::vector<std::string> problems;
    if (!frame.fieldsEnd) return problems;
    const int64_t end = frame.end();
    // An overrun is measured against the enclosing frame first, and against the input only if that
    // one holds: ending @48 inside a frame that ends @40 is 8 bytes beyond.
    if (container != nullptr && end > container->end()) {
        std::string problem = "frame @" + std::to_string(frame.start) + " size " + std::to_string(frame.size) +
                              " ends " + at(end) + ", " + std::to_string(end - container->end()) +
                              " bytes beyond the frame that holds it, which ends " + at(container->end());
        if (!container->missing.empty()) problem += "; so " + join(container->missing, ", ") + " of that frame are never read";
        problems.push_back(problem);
    } else if (end > frame.dataSize) {
        problems.push_back("frame ends " + at(end) + ", " + std::to_string(end - frame.dataSize) +
                           " bytes beyond the end of the input");
    }
    // Independent of the checks above, so a frame can report both an end too far out and a field
    // that runs past it.
    if (*frame.fieldsEnd > end) {
        problems.push_back("the last field runs " + std::to_string(*frame.fieldsEnd - end) +
                           " bytes past the frame's end " + at(end) + "; reading goes on from there");
    }
    return problems;
}

// Collects frameNotes() only, not frameProblems(), and prefixes each with its full path because
// the lines stand apart from the tree.
std::vector<std::string> allNotes(const Node& root) {
    std::vector<std::string> notes;
    forEachNode(root, [&](const Node& node, const std::string& path, const Node*) {
        if (!node.frame) return;
        for (const std::string& note : frameNotes(*node.frame)) notes.push_back(qualifiedPath(root, path) + ": " + note);
    });
    return notes;
}

std::string renderTree(const Node& root, const TreeStyle& style) { return Renderer(style).render(root); }

std::string nodeHeading(const Node& node, bool root, const TreeStyle& style) {
    return Renderer(style).heading(node, root);
}

// The newline stays outside the painted text, so the color is reset before the line ends.
std::string noteLine(const TreeStyle& style, const std::string& note) {
    return paint(style, kNote, "(" + note + ")") + "\n";
}

}  // namespace graphics_parcel

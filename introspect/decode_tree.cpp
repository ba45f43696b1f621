/*
 * Turns the tree of a traced read into conclusions: where and why it failed, which values it
 * produced, and what a frame skipped, left at defaults or overran. locateFailure follows failing
 * children down from the root, while the whole-tree queries go through forEachNode, which hands
 * them paths and enclosing frames. Notes and problems need `fieldsEnd`, so a frame whose read
 * never reached its end yields neither. The tree is only read here.
 */
#include "introspect/decode_tree.h"

#include "introspect/field_path.h"
#include "introspect/kind_traits.h"

#include <algorithm>

namespace graphics_introspect {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

// An element must go by its index: its label is already "[1]", and joining that as a field would
// give "entries.[1]" instead of "entries[1]".
std::string childPath(const std::string& path, const Node& child) {
    const FieldPath parent(path);
    return (child.index ? parent.element(*child.index) : parent.field(child.label)).text();
}

namespace {

// A parent is visited before its children. Nodes without a frame, such as arrays, pass their own
// container on, so an element of a record array is measured against the record holding the array.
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

}  // namespace

std::string offsetText(int64_t offset) { return "@" + std::to_string(offset); }

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : separator) + item;
    return out;
}

// With another status than STATUS_BAD_VALUE the size was never obtained, so it is not printed. The
// size counts its own 4-byte header, hence the minimum of 4; a refused size that is large enough
// can only have failed on its end position.
std::string headerProblem(const Frame& frame) {
    if (frame.headerStatus != STATUS_BAD_VALUE) return "the size header could not be read";
    if (frame.size < 4) return "size header " + std::to_string(frame.size) + " is below 4";
    return "size header " + std::to_string(frame.size) + " puts the frame's end beyond the largest position";
}

// Dereferences `length` unchecked, so call it only for a node whose length is set, as
// locateFailure does.
std::string lengthProblem(const Node& node) {
    return "array length " + std::to_string(*node.length) + " refused: it must be " +
           std::to_string(node.declaredLength);
}

namespace {

// "it needs 8 bytes from @12, 2 are there": why a read ran out of data.
std::string shortfall(size_t needed, int64_t from, size_t inputSize) {
    // A read starting beyond the input has 0 bytes there, not a negative number. With 14 bytes of
    // input, a read from @12 finds 2.
    const int64_t there = std::max<int64_t>(0, static_cast<int64_t>(inputSize) - from);
    return ": it needs " + std::to_string(needed) + " bytes from " + offsetText(from) + ", " + std::to_string(there) +
           (there == 1 ? " is there" : " are there");
}

}  // namespace

Failure locateFailure(const Node& root, const std::string& path, int32_t offset, size_t inputSize) {
    Failure failure;
    failure.status = root.status;
    // Path and offset are the caller's; the tree supplies the status, from the root, and the
    // reason, from the deepest failing node.
    failure.path = path;
    failure.offset = offset;
    const Node* node = &root;
    while (const Node* child = failingChild(*node)) node = child;
    // Only a read that ran out of data is explained by the bytes it lacked.
    const bool shortOfData = failure.status == STATUS_NOT_ENOUGH_DATA;
    const auto lacking = [&](size_t needed, int64_t from) {
        return shortOfData ? shortfall(needed, from, inputSize) : std::string();
    };
    // The header comes first because a record whose header failed does have a frame; one without a
    // frame stopped earlier, at its presence flag. The root has no such flag and is left out of
    // that second case.
    if (node->frame && node->frame->headerStatus != STATUS_OK) {
        failure.reason = headerProblem(*node->frame) + lacking(4, node->frame->start);
    } else if (node->kind == wire::FieldKind::Record && node != &root && !node->frame) {
        failure.reason = node->flag ? "presence flag 0: the record is marked absent"
                                    : "the presence flag could not be read" + lacking(4, node->offset);
    } else if (wire::isScalarKind(node->kind)) {
        failure.reason = "the " + node->type + " could not be read" + lacking(node->wireWidth, node->offset);
    } else if (!node->length) {
        // TreeTrace reads the count again when the parcel refused it unasked, so a length still
        // unset means that the count itself was unreadable.
        failure.reason = "the array length could not be read" + lacking(4, node->offset);
    } else if (!node->lengthAccepted) {
        failure.reason = lengthProblem(*node);
    } else {
        // Elements are padded to whole words after the length.
        const size_t bytes = wordPadded(node->declaredLength * node->wireWidth);
        // The elements start 4 bytes after the node's offset, behind the count. An int8[5] at @20
        // needs 8 bytes from @24, its 5 bytes being padded to two words.
        failure.reason = "the array's " + std::to_string(node->declaredLength) + " elements could not be read" +
                         lacking(bytes, int64_t{node->offset} + 4);
    }
    return failure;
}

void forEachNode(const Node& root, const NodeVisit& visit) { visitNodes(root, "", nullptr, visit); }

std::map<std::string, int64_t> valuesByLeaf(const Node& root) {
    std::map<std::string, int64_t> leaves;
    forEachNode(root, [&](const Node& node, const std::string& path, const Node*) {
        // Values are kept only for a field read with STATUS_OK, so an empty list marks a scalar
        // that was not read and gets no entry.
        if (wire::isScalarKind(node.kind) && !node.values.empty()) leaves[path] = node.values.front();
        if (node.kind != wire::FieldKind::PrimitiveArray) return;
        for (size_t i = 0; i < node.values.size(); ++i) leaves[FieldPath(path).element(i).text()] = node.values[i];
    });
    return leaves;
}

std::string qualifiedPath(const Node& root, const std::string& path) {
    return FieldPath(path).under(root.label).text();
}

std::vector<std::string> frameNotes(const Frame& frame) {
    std::vector<std::string> notes;
    if (!frame.fieldsEnd) return notes;
    const int64_t end = frame.end();
    const int64_t fieldsEnd = *frame.fieldsEnd;
    if (!frame.missing.empty()) {
        notes.push_back("frame ends " + offsetText(end) + " before " + joined(frame.missing, ", ") +
                        (frame.missing.size() == 1 ? ": it keeps its default" : ": they keep their defaults"));
    }
    // Only bytes that exist count as skipped. For a frame ending at @40 in 32 bytes of data, with
    // fields ending at @24, this reports 8 bytes, @24 to @32; frameProblems reports the overrun.
    const int64_t skippedTo = std::min<int64_t>(end, frame.dataSize);
    if (fieldsEnd < skippedTo) {
        notes.push_back(std::to_string(skippedTo - fieldsEnd) + " bytes of unknown data skipped, " + offsetText(fieldsEnd) +
                        " to " + offsetText(skippedTo));
    }
    return notes;
}

std::vector<std::string> frameProblems(const Frame& frame, const Frame* container) {
    std::vector<std::string> problems;
    if (!frame.fieldsEnd) return problems;
    const int64_t end = frame.end();
    // An end equal to the container's is fine. A frame overrunning both its container and the
    // input is reported against the container only.
    if (container != nullptr && end > container->end()) {
        std::string problem = "frame @" + std::to_string(frame.start) + " size " + std::to_string(frame.size) +
                              " ends " + offsetText(end) + ", " + std::to_string(end - container->end()) +
                              " bytes beyond the frame that holds it, which ends " + offsetText(container->end());
        if (!container->missing.empty()) problem += "; so " + joined(container->missing, ", ") + " of that frame are never read";
        problems.push_back(problem);
    } else if (end > frame.dataSize) {
        problems.push_back("frame ends " + offsetText(end) + ", " + std::to_string(end - frame.dataSize) +
                           " bytes beyond the end of the input");
    }
    // Checked apart from the frame's end, since a field can begin inside the frame and still run
    // over: with start 0 and size 6, a 4-byte field at @4 ends at @8, 2 bytes past.
    if (*frame.fieldsEnd > end) {
        problems.push_back("the last field runs " + std::to_string(*frame.fieldsEnd - end) +
                           " bytes past the frame's end " + offsetText(end) + "; reading goes on from there");
    }
    return problems;
}

std::vector<std::string> allNotes(const Node& root) {
    std::vector<std::string> notes;
    forEachNode(root, [&](const Node& node, const std::string& path, const Node*) {
        if (!node.frame) return;
        for (const std::string& note : frameNotes(*node.frame)) notes.push_back(qualifiedPath(root, path) + ": " + note);
    });
    return notes;
}

}  // namespace graphics_introspect

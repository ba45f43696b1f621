// What a traced read saw, as a tree of the frames, fields and elements it
// met, with byte offsets; and what the inspector concludes from it: where a
// read failed, what a frame's reader skipped or kept. tree_render.h prints it.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>
#include <android/binder_status.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace graphics_introspect {

struct Frame {
    int32_t start = 0;
    int32_t size = 0;  // as declared by the size header
    binder_status_t headerStatus = STATUS_OK;
    // The frame ended before the field at this index and the ones after it,
    // named in `missing` once the record type is known.
    std::optional<size_t> stoppedBefore;
    std::vector<std::string> missing;
    // Set when the read reached the frame's end: where the fields ended,
    // before the move to the declared end, and how much data the parcel held.
    std::optional<int32_t> fieldsEnd;
    int32_t dataSize = 0;

    int64_t end() const { return int64_t{start} + size; }
};

// The root record, a field, or an element of a record array.
struct Node {
    aidl::vendor::vantorel::hardware::graphics::wire::FieldKind kind =
            aidl::vendor::vantorel::hardware::graphics::wire::FieldKind::Record;
    std::string label;  // the record type at the root, a field name, or "[i]"
    std::optional<size_t> index;  // of an element of a record array
    std::string type;   // "int32", "int8[64]", "CropRect", "IspStatistics[4]"
    int32_t offset = 0;  // where the field, element or root frame begins
    binder_status_t status = STATUS_OK;
    std::optional<int32_t> flag;    // presence flag of an embedded record or element
    std::optional<Frame> frame;     // a record's own frame
    std::optional<int32_t> length;  // the length an array announced
    bool lengthAccepted = true;
    size_t declaredLength = 0;     // what an array must hold
    // Bytes on the wire of a scalar, or of one element of a primitive array.
    size_t wireWidth = 0;
    std::vector<int64_t> values;  // a scalar or a primitive array, once read
    std::vector<Node> children;   // fields of a record, elements of a record array
};

struct Failure {
    binder_status_t status = STATUS_OK;
    std::string path;  // "HwcInfoV1.sfInfo.cropRect3"
    int32_t offset = 0;
    std::string reason;
};

// Why a failed read stopped where it did, at `path` and `offset` as the read
// reported them (introspect/read_failure.h): what the deepest node on the
// failing chain says. A read that ran out of data says how many bytes it
// needed and how many of the input's `inputSize` were there.
Failure locateFailure(const Node& root, const std::string& path, int32_t offset, size_t inputSize);

// The path of a child below the relative path of its parent: "sfInfo.cropRect3", "entries[1]".
std::string childPath(const std::string& path, const Node& child);

// Calls visit(node, path, container) for every node in wire order: `path` is
// relative to the root ("" for the root itself, "sfInfo.cropRect3",
// "entries[1].bins"), `container` the nearest enclosing node that has a
// frame, null for the root.
using NodeVisit = std::function<void(const Node& node, const std::string& path, const Node* container)>;
void forEachNode(const Node& root, const NodeVisit& visit);

// The scalars a read produced, by leaf path: "sfInfo.cropRect3.value2",
// "bins[7]". A leaf the read never reached has no entry.
std::map<std::string, int64_t> valuesByLeaf(const Node& root);

// A relative path with the root's type in front: "SfInfo.cropRect3", "SfInfo".
std::string qualifiedPath(const Node& root, const std::string& path);

// What a frame's reader did beyond reading its fields when the writer had
// another version of the record: fields kept at their defaults, unknown data
// skipped.
std::vector<std::string> frameNotes(const Frame& frame);

// What no writer's frame does, shown in the tree where it happens and
// warned about (verdicts.h): a frame ending beyond the frame that holds it
// (`container`, null for the root) or beyond the input, a last field running
// past the frame's end.
std::vector<std::string> frameProblems(const Frame& frame, const Frame* container);

// Every frame note of the tree, each prefixed with the frame's path.
std::vector<std::string> allNotes(const Node& root);

// "@12"
std::string offsetText(int64_t offset);
// The items with `separator` between them.
std::string joined(const std::vector<std::string>& items, const char* separator);
// Why a frame's size header was refused, or an array's length.
std::string headerProblem(const Frame& frame);
std::string lengthProblem(const Node& node);

}  // namespace graphics_introspect

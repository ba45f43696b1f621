// What a traced read saw, as a tree of the frames, fields and elements it
// met, with byte offsets; and how the inspector prints and summarises it.
#pragma once

#include <android/binder_status.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace graphics_parcel {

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

enum class Kind { Record, RecordArray, Array, Scalar };

// The root record, a field, or an element of a record array.
struct Node {
    Kind kind = Kind::Record;
    std::string label;  // the record type at the root, a field name, or "[i]"
    std::string type;   // "int32", "int8[64]", "CropRect", "IspStatistics[4]"
    int32_t offset = 0;  // where the field, element or root frame begins
    binder_status_t status = STATUS_OK;
    std::optional<int32_t> flag;    // presence flag of an embedded record or element
    std::optional<Frame> frame;     // a record's own frame
    std::optional<int32_t> length;  // the length an array announced
    bool lengthAccepted = true;
    size_t declaredLength = 0;     // what an array must hold
    std::vector<int64_t> values;  // a scalar or a primitive array, once read
    std::vector<Node> children;   // fields of a record, elements of a record array
};

struct Failure {
    binder_status_t status = STATUS_OK;
    std::string path;  // "HwcInfoV1.sfInfo.cropRect3"
    int32_t offset = 0;
    std::string reason;
};

// Where and why a failed read stopped: the deepest node on the failing chain.
Failure locateFailure(const Node& root);

// What a frame's reader did beyond reading its fields: fields kept at their
// defaults, unknown data skipped, a last field running past the frame's end.
std::vector<std::string> frameNotes(const Frame& frame);

// Every frame note of the tree, each prefixed with the frame's path.
std::vector<std::string> allNotes(const Node& root);

struct TreeStyle {
    bool color = false;
    bool full = false;  // print every array element
};

std::string renderTree(const Node& root, const TreeStyle& style);

// A note below the tree, "(...)", in the colour of the tree's notes.
std::string noteLine(const TreeStyle& style, const std::string& note);

}  // namespace graphics_parcel

// The wire layout of the records as their field lists give it (layout_of.h
// measures it): for each record its descriptor, the bytes of a complete frame
// and every field with its kind and byte offset. The frozen layout of a released version is this,
// saved; the build's own is compared with it, and a later version's with an
// older one, to tell which changes its peers survive.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace graphics_introspect {

struct FieldLayout {
    std::string name;
    std::string kind;  // "int32", "int64", "byte", "array", "record" or "record array"
    std::string type;  // the embedded record, or an array's element type; empty for scalars
    size_t length = 0;  // of an array
    size_t offset = 0;  // of the field's first byte in a complete image of its record
};

struct RecordLayout {
    std::string name;
    std::string descriptor;
    size_t size = 0;  // of a complete frame, its size header included
    std::vector<FieldLayout> fields;
};

using Layout = std::vector<RecordLayout>;

// A layout document that is not one the layout's printers could have
// written; the message says where.
class LayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The layout as `graphics-parcel schema` prints it and layout/vN.txt holds it.
std::string layoutText(const Layout& layout);
// Throws LayoutError for anything layoutText would not have produced.
Layout layoutFromText(const std::string& text);

// "int32", "array of 20 int32", "record CropRect", "record array of 15 DolbyFaceDetection".
std::string kindText(const FieldLayout& field);

// Every way `actual` differs from `expected`, one line each, naming the
// record and the field: "CropRect.value3: frozen value3 int32 @12, built
// value3 int64 @12".
std::vector<std::string> layoutDifferences(const Layout& expected, const Layout& actual, const char* expectedName,
                                           const char* actualName);

// Every change from `older` to `newer` that a peer built on `older` cannot
// survive: a record or field removed, a field retyped, moved, or inserted
// before the end of the older fields. Appended fields and new records are
// fine, as frames let older readers skip and newer ones stop early.
std::vector<std::string> incompatibleChanges(const Layout& older, const Layout& newer);

}  // namespace graphics_introspect

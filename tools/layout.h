// The wire layout of the records as their field lists give it: for each
// record its descriptor, the bytes of a complete frame and every field with
// its kind and byte offset. The frozen layout of a released version is this,
// saved as JSON; the build's own is compared with it, and a later version's
// with an older one, to tell which changes its peers survive.
#pragma once

#include "catalog/catalog.h"
#include "catalog/parcel.h"
#include "decode_trace.h"

#include "core/write.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace graphics_parcel {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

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

// A layout document that is not one `schema --json` could have printed;
// the message says where.
class LayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The inspector's type names, but for 8-bit values, which the layout calls
// what they travel as in a record: a byte.
template <typename T>
std::string wireTypeName() {
    static_assert(!wire::isArrayKind(wire::kindOf<T>), "arrays have no element type of their own");
    return wire::kindOf<T> == wire::FieldKind::Int8 ? "byte" : typeName<T>();
}

template <typename Member>
FieldLayout fieldLayout(const char* name) {
    constexpr wire::FieldKind kind = wire::kindOf<Member>;
    FieldLayout field;
    field.name = name;
    if constexpr (wire::isArrayKind(kind)) {
        field.kind = kind == wire::FieldKind::RecordArray ? "record array" : "array";
        field.type = wireTypeName<typename wire::ArrayOf<Member>::Element>();
        field.length = wire::ArrayOf<Member>::size;
    } else if constexpr (kind == wire::FieldKind::Record) {
        field.kind = "record";
        field.type = wireTypeName<Member>();
    } else {
        field.kind = wireTypeName<Member>();
    }
    return field;
}

// Writes a default record and reads it back through the inspector's traced
// read: the frame size and the offsets are what the library produces, not a
// second statement of its rules.
template <typename Record>
RecordLayout layoutOf(std::string descriptor) {
    RecordLayout layout;
    layout.name = graphics_catalog::typeName<Record>();
    layout.descriptor = std::move(descriptor);
    wire::forEachField<Record>([&](const auto& field) {
        layout.fields.push_back(fieldLayout<typename std::decay_t<decltype(field)>::Type>(field.name));
        return true;
    });
    Record record{};
    graphics_catalog::Parcel parcel;
    if (wire::writeRecord(parcel.get(), record) != STATUS_OK) throw std::runtime_error("writing " + layout.name + " failed");
    layout.size = static_cast<size_t>(parcel.size());
    parcel.seek(0);
    Node root;
    TreeTrace trace(root);
    if (graphics_introspect::tracedRead(parcel.get(), record, trace) != STATUS_OK || root.children.size() != layout.fields.size()) {
        throw std::runtime_error("reading " + layout.name + " back failed");
    }
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        layout.fields[i].offset = static_cast<size_t>(root.children[i].offset - root.frame->start);
    }
    return layout;
}

// Every record of the catalog, in registry order.
Layout builtLayout();

std::string layoutText(const Layout& layout);
nlohmann::ordered_json layoutJson(const Layout& layout);
// Throws LayoutError for anything layoutJson would not have produced.
Layout layoutFromJson(const nlohmann::ordered_json& json);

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

}  // namespace graphics_parcel

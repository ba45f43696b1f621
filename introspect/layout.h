// The wire layout of the records as their field lists give it: for each
// record its descriptor, the bytes of a complete frame and every field with
// its kind and byte offset. The frozen layout of a released version is this,
// saved; the build's own is compared with it, and a later version's with an
// older one, to tell which changes its peers survive.
#pragma once

#include "introspect/kind_traits.h"
#include "core/read.h"

#include "catalog/parcel.h"

#include "core/write.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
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

template <typename Member>
FieldLayout fieldLayout(const char* name) {
    FieldLayout field;
    field.name = name;
    field.kind = TraitsOf<Member>::layoutName;
    if constexpr (wire::isArrayKind(wire::kindOf<Member>)) {
        field.type = layoutTypeName<typename wire::ArrayOf<Member>::Element>();
        field.length = wire::ArrayOf<Member>::size;
    } else if constexpr (wire::kindOf<Member> == wire::FieldKind::Record) {
        field.type = layoutTypeName<Member>();
    }
    return field;
}

// Where each of the outermost record's fields begins, relative to its frame.
class FieldOffsets : public wire::ReadObserver {
  public:
    template <typename Record>
    void frameHeader(const AParcel*, const Record&, int32_t start, int32_t, binder_status_t) {
        if (depth_ == 0) start_ = start;
    }
    template <typename Field>
    void fieldBegin(const AParcel* parcel, const Field&) {
        if (depth_++ == 0) offsets_.push_back(static_cast<size_t>(AParcel_getDataPosition(parcel) - start_));
    }
    template <typename Field>
    void fieldEnd(const AParcel*, const Field&, const typename Field::Type&, binder_status_t) {
        --depth_;
    }
    const std::vector<size_t>& offsets() const { return offsets_; }

  private:
    size_t depth_ = 0;
    int32_t start_ = 0;
    std::vector<size_t> offsets_;
};

// Writes a default record and reads it back through the traced read: the
// frame size and the offsets are what the library produces, not a second
// statement of its rules.
template <typename Record>
RecordLayout layoutOf(std::string descriptor) {
    RecordLayout layout;
    layout.name = recordName<Record>();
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
    FieldOffsets offsets;
    if (wire::readRecord(parcel.get(), record, offsets) != STATUS_OK || offsets.offsets().size() != layout.fields.size()) {
        throw std::runtime_error("reading " + layout.name + " back failed");
    }
    for (size_t i = 0; i < layout.fields.size(); ++i) layout.fields[i].offset = offsets.offsets()[i];
    return layout;
}

// Every record of the catalog, in registry order.
Layout builtLayout();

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

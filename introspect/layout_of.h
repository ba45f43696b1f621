// A record's layout measured from its field list and the library's own
// write and read, with an observer of the read.
#pragma once

#include "introspect/kind_traits.h"
#include "introspect/layout.h"

#include "core/read.h"
#include "core/write.h"

#include <android/binder_parcel.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace graphics_introspect {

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

// Writes a default record and reads it back, observing the read: the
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
    const std::unique_ptr<AParcel, void (*)(AParcel*)> parcel(AParcel_create(), AParcel_delete);
    if (wire::writeRecord(parcel.get(), record) != STATUS_OK) throw std::runtime_error("writing " + layout.name + " failed");
    layout.size = static_cast<size_t>(AParcel_getDataSize(parcel.get()));
    (void)AParcel_setDataPosition(parcel.get(), 0);
    FieldOffsets offsets;
    if (wire::readRecord(parcel.get(), record, offsets) != STATUS_OK || offsets.offsets().size() != layout.fields.size()) {
        throw std::runtime_error("reading " + layout.name + " back failed");
    }
    for (size_t i = 0; i < layout.fields.size(); ++i) layout.fields[i].offset = offsets.offsets()[i];
    return layout;
}

}  // namespace graphics_introspect

// The parcel calls the frame rules require of a record's write and read,
// counted from its field list: the floor no encoder of this wire format on
// this parcel interface can go below.
//
// - A frame: its start position and a placeholder size header; at the end
//   the end position, a move back, the size, a move forward (6 calls to
//   write). Reading: the start position and the size header, and a move to
//   the frame's end (3 calls).
// - Reading asks for the position before every field, to stop where an older
//   writer's frame ends.
// - A scalar or a primitive array is one call; a contained record is its
//   presence flag and its frame; a record array is one call and, for each
//   element, its presence flag and its frame.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstddef>

namespace counts {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

struct CallPlan {
    size_t fields = 0;  // at every level: a contained record counts, and so does each of its fields
    size_t writeCalls = 0;
    size_t readCalls = 0;

    CallPlan& operator+=(const CallPlan& other) {
        fields += other.fields;
        writeCalls += other.writeCalls;
        readCalls += other.readCalls;
        return *this;
    }
    CallPlan times(size_t n) const { return {fields * n, writeCalls * n, readCalls * n}; }
};

template <typename Record>
constexpr CallPlan mandatedCalls();

// A record behind its presence flag, as a contained record or an element.
template <typename Record>
constexpr CallPlan presentRecord() {
    CallPlan plan{0, 1, 1};
    plan += mandatedCalls<Record>();
    return plan;
}

template <typename Member>
constexpr CallPlan fieldCalls() {
    constexpr wire::FieldKind kind = wire::kindOf<Member>;
    CallPlan plan{1, 1, 2};  // the field's own call; reading asks for the position first
    if constexpr (kind == wire::FieldKind::Record) {
        plan.writeCalls = 0;
        plan.readCalls = 1;
        plan += presentRecord<Member>();
    } else if constexpr (kind == wire::FieldKind::RecordArray) {
        plan += presentRecord<typename wire::ArrayOf<Member>::Element>().times(wire::ArrayOf<Member>::size);
    } else {
        static_assert(wire::isScalarKind(kind) || kind == wire::FieldKind::PrimitiveArray);
    }
    return plan;
}

template <typename Record>
constexpr CallPlan mandatedCalls() {
    CallPlan plan{0, 6, 3};
    wire::forEachField<Record>([&](const auto& field) {
        plan += fieldCalls<typename std::remove_reference_t<decltype(field)>::Type>();
        return true;
    });
    return plan;
}

}  // namespace counts

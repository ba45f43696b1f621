// The observer that the read algorithm reports to. The library reads with
// NoTrace, whose hooks compile to nothing; the inspector and the tests
// instantiate the same algorithm with observers of their own to learn
// offsets and failure points. Every hook is told what it is about: the
// record whose frame it is, the field-list entry, the array element.
#pragma once

#include <android/binder_parcel.h>

#include <cstddef>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

struct NoTrace {
    // Plain reads descend into contained records through their exported
    // readFromParcel and the exported element readers; traced reads stay in
    // the template so that every level reports to the same observer.
    static constexpr bool kPlain = true;

    // The size header of `record`'s frame at `start` was read and checked with this outcome.
    template <typename Record>
    void frameHeader(const AParcel*, const Record&, int32_t /*start*/, int32_t /*size*/, binder_status_t) {}
    // The frame ended before field `index`; it and the later fields keep their values.
    template <typename Record>
    void frameStop(const AParcel*, const Record&, size_t /*index*/) {}
    // No more fields are read, all of them or up to where the frame ended; the
    // position moves on to the frame's declared end.
    template <typename Record>
    void frameEnd(const AParcel*, const Record&, int32_t /*declaredEnd*/) {}
    template <typename Field>
    void fieldBegin(const AParcel*, const Field&) {}
    template <typename Field>
    void fieldEnd(const AParcel*, const Field&, const typename Field::Type&, binder_status_t) {}
    // A presence flag was read (or its read failed).
    void presence(const AParcel*, int32_t /*flag*/, binder_status_t) {}
    // An array announced `length` elements; `accepted` is the length check's verdict.
    void arrayLength(int32_t /*length*/, bool /*accepted*/) {}
    template <typename Element>
    void elementBegin(const AParcel*, const Element&, size_t /*index*/) {}
    template <typename Element>
    void elementEnd(const AParcel*, const Element&, binder_status_t) {}
};

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

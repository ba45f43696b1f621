// The observer that the read algorithm reports to. The library reads with
// NoTrace, whose hooks compile to nothing; the inspector instantiates the same
// algorithm with a tracing observer to learn offsets and failure points.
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

    // The size header at `start` was read and checked with this outcome.
    void frameHeader(const AParcel*, int32_t /*start*/, int32_t /*size*/, binder_status_t) {}
    // The frame ended before the field at `index`; it and the later fields keep their values.
    void frameStop(const AParcel*, size_t /*index*/) {}
    // No more fields are read, all of them or up to where the frame ended; the
    // position moves on to the frame's declared end.
    void frameEnd(const AParcel*, int32_t /*declaredEnd*/) {}
    void fieldBegin(const AParcel*, const char* /*name*/) {}
    template <typename Member>
    void fieldEnd(const AParcel*, const Member&, binder_status_t) {}
    // A presence flag was read (or its read failed).
    void presence(const AParcel*, int32_t /*flag*/, binder_status_t) {}
    // An array announced `length` elements; `accepted` is the length check's verdict.
    void arrayLength(int32_t /*length*/, bool /*accepted*/) {}
    void elementBegin(const AParcel*, size_t /*index*/) {}
    void elementEnd(const AParcel*, binder_status_t) {}
};

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

// The read algorithm, derived from a record's field list: one frame around
// the fields in wire order, contained records read through their exported
// operations. The introspection layer (introspect/traced_read.h) makes the
// same calls with an observer.
#pragma once

#include "core/codecs.h"
#include "core/frame.h"

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// Fields are read in place; a read never resets a field, so what the frame
// does not reach, or what lies after a failure, keeps its previous value.
template <typename Record>
binder_status_t readRecord(const AParcel* parcel, Record& record) {
    FrameReader frame;
    binder_status_t status = frame.open(parcel);
    if (status != STATUS_OK) return status;
    // Inlined, as in writeRecord, so that a field costs its platform call and
    // a status test, nothing more.
    forEachField<Record>([&](const auto& field) __attribute__((always_inline)) {
        // A frame from an older writer ends before our later fields: they keep
        // their values. Rare, so the complete read runs straight through.
        if (__builtin_expect(frame.ended(parcel), false)) return false;
        status = readField(parcel, record.*field.member);
        return status == STATUS_OK;
    });
    if (status != STATUS_OK) return status;
    frame.close(parcel);
    return STATUS_OK;
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

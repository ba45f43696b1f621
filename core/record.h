// A record's two operations, derived from its field list: one frame around
// the fields in wire order. VANTOREL_GRAPHICS_RECORD defines them, and the
// descriptor, for one record.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "core/codecs.h"
#include "core/field_check.h"
#include "core/frame.h"
#include "core/trace.h"

namespace aidl::vendor::vantorel::hardware::graphics::wire {

template <typename Record>
binder_status_t writeRecord(AParcel* parcel, const Record& record) {
    FrameWriter frame;
    binder_status_t status = frame.open(parcel);
    if (status != STATUS_OK) return status;
    // Inlined, as in readRecord, so that a field costs its platform call and
    // a status test, nothing more.
    forEachField<Record>([&](const auto& field) __attribute__((always_inline)) {
        status = writeField(parcel, record.*field.member);
        return status == STATUS_OK;
    });
    // A failed field leaves the placeholder in place: the frame is unfinished.
    if (status != STATUS_OK) return status;
    frame.close(parcel);
    return STATUS_OK;
}

// Fields are read in place; a read never resets a field, so what the frame
// does not reach, or what lies after a failure, keeps its previous value.
template <typename Record, typename Trace>
binder_status_t readRecord(const AParcel* parcel, Record& record, Trace& trace) {
    FrameReader frame;
    binder_status_t status = frame.open(parcel);
    trace.frameHeader(parcel, frame.start(), frame.size(), status);
    if (status != STATUS_OK) return status;
    size_t index = 0;
    forEachField<Record>([&](const auto& field) __attribute__((always_inline)) {
        // A frame from an older writer ends before our later fields: they keep their values.
        if (frame.ended(parcel)) {
            trace.frameStop(parcel, index);
            return false;
        }
        trace.fieldBegin(parcel, field.name);
        status = readField(parcel, record.*field.member, trace);
        trace.fieldEnd(parcel, record.*field.member, status);
        ++index;
        return status == STATUS_OK;
    });
    if (status != STATUS_OK) return status;
    trace.frameEnd(parcel, frame.end());
    frame.close(parcel);
    return STATUS_OK;
}

template <typename Record>
binder_status_t readRecord(const AParcel* parcel, Record& record) {
    NoTrace plain;
    return readRecord(parcel, record, plain);
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

// Defines a record's descriptor and operations; the build stops here when the
// record's members and its field list disagree.
#define VANTOREL_GRAPHICS_RECORD(Record)                                                             \
    static_assert(::aidl::vendor::vantorel::hardware::graphics::wire::listsEveryMemberInOrder<Record>(), \
                  #Record ": the field list must name every member once, in declaration order");     \
    const char* Record::descriptor = "vendor.vantorel.hardware.graphics." #Record;                   \
    binder_status_t Record::readFromParcel(const AParcel* parcel) {                                  \
        return ::aidl::vendor::vantorel::hardware::graphics::wire::readRecord(parcel, *this);        \
    }                                                                                                \
    binder_status_t Record::writeToParcel(AParcel* parcel) const {                                   \
        return ::aidl::vendor::vantorel::hardware::graphics::wire::writeRecord(parcel, *this);       \
    }

// The read algorithm, derived from a record's field list: one frame around
// the fields in wire order. The library runs it with NoTrace, descending into
// contained records through their exported operations; an observer that is
// not plain (the inspector's, the tests') keeps the descent in this template
// so that it sees every level.
#pragma once

#include "core/codecs.h"
#include "core/frame.h"
#include "core/trace.h"

namespace aidl::vendor::vantorel::hardware::graphics::wire {

template <typename Record, typename Trace>
binder_status_t readRecord(const AParcel* parcel, Record& record, Trace& trace);

// What a traced array read hands the platform as its array data: the field
// itself and the observer the callbacks report to.
template <typename Array, typename Trace>
struct TracedArray {
    Array* array;
    Trace* trace;
};

template <typename T, size_t N, typename Trace>
bool tracedArrayLength(void* arrayData, int32_t length, T** outBuffer) {
    auto& traced = *static_cast<TracedArray<std::array<T, N>, Trace>*>(arrayData);
    const bool accepted = ndk::AParcel_stdArrayAllocator<T, N>(traced.array, length, outBuffer);
    traced.trace->arrayLength(length, accepted);
    return accepted;
}

template <typename T, size_t N, typename Trace>
bool tracedRecordArrayLength(void* arrayData, int32_t length) {
    auto& traced = *static_cast<TracedArray<std::array<T, N>, Trace>*>(arrayData);
    const bool accepted = ndk::AParcel_stdArrayExternalAllocator<N>(traced.array, length);
    traced.trace->arrayLength(length, accepted);
    return accepted;
}

template <typename T, typename Trace>
binder_status_t readTracedEmbedded(const AParcel* parcel, T& record, Trace& trace) {
    const binder_status_t status = readPresence(parcel, trace);
    if (status != STATUS_OK) return status;
    return readRecord(parcel, record, trace);
}

template <typename T, size_t N, typename Trace>
binder_status_t readTracedElement(const AParcel* parcel, void* arrayData, size_t index) {
    auto& traced = *static_cast<TracedArray<std::array<T, N>, Trace>*>(arrayData);
    T& element = elementAt<T, N>(traced.array, index);
    traced.trace->elementBegin(parcel, element, index);
    const binder_status_t status = readTracedEmbedded(parcel, element, *traced.trace);
    traced.trace->elementEnd(parcel, element, status);
    return status;
}

// The same platform calls as readField, with callbacks that report to the
// observer and descend through readRecord.
template <typename Member, typename Trace>
binder_status_t readTracedField(const AParcel* parcel, Member& field, Trace& trace) {
    constexpr FieldKind kind = kindOf<Member>;
    if constexpr (kind == FieldKind::Record) {
        return readTracedEmbedded(parcel, field, trace);
    } else if constexpr (kind == FieldKind::RecordArray) {
        using Element = typename ArrayOf<Member>::Element;
        constexpr size_t N = ArrayOf<Member>::size;
        TracedArray<Member, Trace> traced{&field, &trace};
        return AParcel_readParcelableArray(parcel, &traced, tracedRecordArrayLength<Element, N, Trace>,
                                           readTracedElement<Element, N, Trace>);
    } else if constexpr (kind == FieldKind::PrimitiveArray) {
        using Element = typename ArrayOf<Member>::Element;
        TracedArray<Member, Trace> traced{&field, &trace};
        return readArray(parcel, &traced, tracedArrayLength<Element, ArrayOf<Member>::size, Trace>);
    } else {
        return readField(parcel, field);
    }
}

// Fields are read in place; a read never resets a field, so what the frame
// does not reach, or what lies after a failure, keeps its previous value.
template <typename Record, typename Trace>
binder_status_t readRecord(const AParcel* parcel, Record& record, Trace& trace) {
    FrameReader frame;
    binder_status_t status = frame.open(parcel);
    trace.frameHeader(parcel, record, frame.start(), frame.size(), status);
    if (status != STATUS_OK) return status;
    size_t index = 0;
    // Inlined, as in writeRecord, so that a field costs its platform call and
    // a status test, nothing more.
    forEachField<Record>([&](const auto& field) __attribute__((always_inline)) {
        // A frame from an older writer ends before our later fields: they keep their values.
        if (frame.ended(parcel)) {
            trace.frameStop(parcel, record, index);
            return false;
        }
        auto& member = record.*field.member;
        trace.fieldBegin(parcel, field);
        if constexpr (Trace::kPlain) {
            status = readField(parcel, member);
        } else {
            status = readTracedField(parcel, member, trace);
        }
        trace.fieldEnd(parcel, field, member, status);
        ++index;
        return status == STATUS_OK;
    });
    if (status != STATUS_OK) return status;
    trace.frameEnd(parcel, record, frame.end());
    frame.close(parcel);
    return STATUS_OK;
}

template <typename Record>
binder_status_t readRecord(const AParcel* parcel, Record& record) {
    NoTrace plain;
    return readRecord(parcel, record, plain);
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

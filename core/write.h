// The write algorithm, derived from a record's field list: a frame whose size
// header is filled in once the fields are written, and how each kind of
// field is written inside it. Contained records are written by their own
// exported operations, behind a presence flag.
#pragma once

#include "core/codecs.h"
#include "core/frame.h"

namespace ndk {

// Embedded record: presence flag, then the record's own frame.
template <typename T>
binder_status_t AParcel_writeData(AParcel* parcel, const T& record) {
    // Our records always exist, so every flag written says present.
    const binder_status_t status = AParcel_writeInt32(parcel, 1);
    if (status != STATUS_OK) return status;
    return record.writeToParcel(parcel);
}

template <typename T, size_t N>
binder_status_t AParcel_writeStdArrayData(AParcel* parcel, const void* arrayData, size_t index) {
    namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;
    return AParcel_writeData(parcel, wire::elementAt<T, N>(arrayData, index));
}

}  // namespace ndk

namespace aidl::vendor::vantorel::hardware::graphics::wire {

template <typename Member>
binder_status_t writeField(AParcel* parcel, const Member& field) {
    constexpr FieldKind kind = kindOf<Member>;
    if constexpr (kind == FieldKind::Record) {
        return ndk::AParcel_writeData(parcel, field);
    } else if constexpr (kind == FieldKind::RecordArray) {
        using Element = typename ArrayOf<Member>::Element;
        constexpr size_t N = ArrayOf<Member>::size;
        return AParcel_writeParcelableArray(parcel, &field, static_cast<int32_t>(N),
                                            ndk::AParcel_writeStdArrayData<Element, N>);
    } else if constexpr (kind == FieldKind::PrimitiveArray) {
        return writeArray(parcel, field.data(), static_cast<int32_t>(ArrayOf<Member>::size));
    } else {
        static_assert(isScalarKind(kind));
        return writeScalar(parcel, field);
    }
}

template <typename Record>
binder_status_t writeRecord(AParcel* parcel, const Record& record) {
    FrameWriter frame;
    binder_status_t status = frame.open(parcel);
    if (status != STATUS_OK) return status;
    forEachField<Record>([&](const auto& field) __attribute__((always_inline)) {
        status = writeField(parcel, record.*field.member);
        return status == STATUS_OK;
    });
    // A failed field leaves the placeholder in place: the frame is unfinished.
    if (status != STATUS_OK) return status;
    frame.close(parcel);
    return STATUS_OK;
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

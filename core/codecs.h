// The field codecs: how each kind of field travels inside a frame. Scalars go
// straight to the platform; fixed primitive arrays through an exact-length
// callback that decodes into the record's own array; embedded records and
// record-array elements as a presence flag followed by their own frame,
// which their own operations read and write.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "core/parcel_calls.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ndk {

// The helpers the codecs below call, in the platform's naming, defined at the
// end of this file. They stay out of the public headers, which declare only
// the exported element reader and writer: a user's call to any of these would
// compile and then fail to link.

// Length callback of a fixed primitive array of N elements: accepts exactly N
// and hands the platform the record's own array to decode into.
template <typename T, size_t N>
bool AParcel_stdArrayAllocator(void* arrayData, int32_t length, T** outBuffer);

// Length callback of a fixed record array: accepts exactly N; the elements
// already exist in the record.
template <size_t N>
bool AParcel_stdArrayExternalAllocator(void* arrayData, int32_t length);

// Embedded record: presence flag, then the record's own frame.
template <typename T>
binder_status_t AParcel_readData(const AParcel* parcel, T* record);
template <typename T>
binder_status_t AParcel_writeData(AParcel* parcel, const T& record);

}  // namespace ndk

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// The presence flag in front of an embedded record or an element. Records
// are never absent on our side; a writer that marks one absent sent
// something we cannot represent.
constexpr binder_status_t presenceVerdict(int32_t flag) { return flag == 0 ? STATUS_UNEXPECTED_NULL : STATUS_OK; }

inline binder_status_t readPresence(const AParcel* parcel) {
    int32_t flag = 0;
    const binder_status_t status = AParcel_readInt32(parcel, &flag);
    if (status != STATUS_OK) return status;
    return presenceVerdict(flag);
}

// The element an element callback is asked for. The platform asks only for
// indices below the accepted count; anything else is a broken contract and
// at() ends the process.
template <typename T, size_t N>
T& elementAt(void* arrayData, size_t index) {
    return static_cast<std::array<T, N>*>(arrayData)->at(index);
}
template <typename T, size_t N>
const T& elementAt(const void* arrayData, size_t index) {
    return static_cast<const std::array<T, N>*>(arrayData)->at(index);
}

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

// A field read the library's own way: contained records through their
// exported operations and the exported element readers.
template <typename Member>
binder_status_t readField(const AParcel* parcel, Member& field) {
    constexpr FieldKind kind = kindOf<Member>;
    if constexpr (kind == FieldKind::Record) {
        return ndk::AParcel_readData(parcel, &field);
    } else if constexpr (kind == FieldKind::RecordArray) {
        using Element = typename ArrayOf<Member>::Element;
        constexpr size_t N = ArrayOf<Member>::size;
        return AParcel_readParcelableArray(parcel, &field, ndk::AParcel_stdArrayExternalAllocator<N>,
                                           ndk::AParcel_readStdArrayData<Element, N>);
    } else if constexpr (kind == FieldKind::PrimitiveArray) {
        using Element = typename ArrayOf<Member>::Element;
        return readArray(parcel, &field, ndk::AParcel_stdArrayAllocator<Element, ArrayOf<Member>::size>);
    } else {
        static_assert(isScalarKind(kind));
        return readScalar(parcel, &field);
    }
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

namespace ndk {

template <typename T, size_t N>
bool AParcel_stdArrayAllocator(void* arrayData, int32_t length, T** outBuffer) {
    // Any other count, larger, smaller or negative, fails the platform's read
    // before a single element lands in the record.
    if (length != static_cast<int32_t>(N)) return false;
    *outBuffer = static_cast<std::array<T, N>*>(arrayData)->data();
    return true;
}

template <size_t N>
bool AParcel_stdArrayExternalAllocator(void* /*arrayData*/, int32_t length) {
    return length == static_cast<int32_t>(N);
}

template <typename T, size_t N>
binder_status_t AParcel_readStdArrayData(const AParcel* parcel, void* arrayData, size_t index) {
    namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;
    T& element = wire::elementAt<T, N>(arrayData, index);
    const binder_status_t status = wire::readPresence(parcel);
    if (status != STATUS_OK) return status;
    return element.readFromParcel(parcel);
}

template <typename T, size_t N>
binder_status_t AParcel_writeStdArrayData(AParcel* parcel, const void* arrayData, size_t index) {
    namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;
    return AParcel_writeData(parcel, wire::elementAt<T, N>(arrayData, index));
}

template <typename T>
binder_status_t AParcel_readData(const AParcel* parcel, T* record) {
    const binder_status_t status = aidl::vendor::vantorel::hardware::graphics::wire::readPresence(parcel);
    if (status != STATUS_OK) return status;
    return record->readFromParcel(parcel);
}

template <typename T>
binder_status_t AParcel_writeData(AParcel* parcel, const T& record) {
    // Our records always exist, so every flag written says present.
    const binder_status_t status = AParcel_writeInt32(parcel, 1);
    if (status != STATUS_OK) return status;
    return record.writeToParcel(parcel);
}

}  // namespace ndk

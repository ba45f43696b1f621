// The field codecs: how each field type travels inside a frame. Scalars go
// straight to the platform; fixed primitive arrays through an exact-length
// callback that decodes into the record's own array; embedded records and
// record-array elements as a presence flag followed by their own frame.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "core/parcel_calls.h"
#include "core/trace.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

template <typename Record, typename Trace>
binder_status_t readRecord(const AParcel* parcel, Record& record, Trace& trace);

template <typename T>
struct ArrayOf {
    static constexpr bool value = false;
};
template <typename T, size_t N>
struct ArrayOf<std::array<T, N>> {
    static constexpr bool value = true;
    using Element = T;
    static constexpr size_t size = N;
    static_assert(N <= INT32_MAX, "an array's length travels as an int32");
};

template <typename Member>
constexpr bool isRecordArray() {
    if constexpr (ArrayOf<Member>::value) return isRecord<typename ArrayOf<Member>::Element>;
    return false;
}

template <typename Array>
Array& arrayAt(void* arrayData) {
    return *static_cast<Array*>(arrayData);
}

// A present embedded record or element: the flag, then its own frame.
template <typename T, typename Trace>
binder_status_t readEmbedded(const AParcel* parcel, T& record, Trace& trace) {
    int32_t flag = 0;
    const binder_status_t status = AParcel_readInt32(parcel, &flag);
    trace.presence(parcel, flag, status);
    if (status != STATUS_OK) return status;
    // Records are never absent on our side; a writer that marks one absent
    // sent something we cannot represent.
    if (flag == 0) return STATUS_UNEXPECTED_NULL;
    if constexpr (Trace::kPlain) {
        return record.readFromParcel(parcel);
    } else {
        return readRecord(parcel, record, trace);
    }
}

template <typename T, size_t N, typename Trace>
binder_status_t readElement(const AParcel* parcel, std::array<T, N>& array, size_t index, Trace& trace) {
    // The platform asks only for indices below the accepted count; anything
    // else is a broken contract and at() ends the process.
    T& element = array.at(index);
    trace.elementBegin(parcel, index);
    const binder_status_t status = readEmbedded(parcel, element, trace);
    trace.elementEnd(parcel, status);
    return status;
}

// What a traced array read hands the platform as its array data: the field
// itself and the observer the callbacks report to.
template <typename Array, typename Trace>
struct TracedArray {
    Array* array;
    Trace* trace;
};

template <typename T, size_t N, typename Trace>
bool tracedArrayLength(void* arrayData, int32_t length, T** outBuffer) {
    auto& traced = arrayAt<TracedArray<std::array<T, N>, Trace>>(arrayData);
    const bool accepted = ndk::AParcel_stdArrayAllocator<T, N>(traced.array, length, outBuffer);
    traced.trace->arrayLength(length, accepted);
    return accepted;
}

template <typename T, size_t N, typename Trace>
bool tracedRecordArrayLength(void* arrayData, int32_t length) {
    auto& traced = arrayAt<TracedArray<std::array<T, N>, Trace>>(arrayData);
    const bool accepted = ndk::AParcel_stdArrayExternalAllocator<N>(traced.array, length);
    traced.trace->arrayLength(length, accepted);
    return accepted;
}

template <typename T, size_t N, typename Trace>
binder_status_t tracedElement(const AParcel* parcel, void* arrayData, size_t index) {
    auto& traced = arrayAt<TracedArray<std::array<T, N>, Trace>>(arrayData);
    return readElement(parcel, *traced.array, index, *traced.trace);
}

template <typename Member>
binder_status_t writeField(AParcel* parcel, const Member& field) {
    if constexpr (isRecord<Member>) {
        return ndk::AParcel_writeData(parcel, field);
    } else if constexpr (isRecordArray<Member>()) {
        using Element = typename ArrayOf<Member>::Element;
        constexpr size_t N = ArrayOf<Member>::size;
        return AParcel_writeParcelableArray(parcel, &field, static_cast<int32_t>(N),
                                            ndk::AParcel_writeStdArrayData<Element, N>);
    } else if constexpr (ArrayOf<Member>::value) {
        return writeArray(parcel, field.data(), static_cast<int32_t>(ArrayOf<Member>::size));
    } else {
        return writeScalar(parcel, field);
    }
}

template <typename Member, typename Trace>
binder_status_t readField(const AParcel* parcel, Member& field, Trace& trace) {
    if constexpr (isRecord<Member>) {
        if constexpr (Trace::kPlain) {
            return ndk::AParcel_readData(parcel, &field);
        } else {
            return readEmbedded(parcel, field, trace);
        }
    } else if constexpr (isRecordArray<Member>()) {
        using Element = typename ArrayOf<Member>::Element;
        constexpr size_t N = ArrayOf<Member>::size;
        if constexpr (Trace::kPlain) {
            return AParcel_readParcelableArray(parcel, &field, ndk::AParcel_stdArrayExternalAllocator<N>,
                                               ndk::AParcel_readStdArrayData<Element, N>);
        } else {
            TracedArray<Member, Trace> traced{&field, &trace};
            return AParcel_readParcelableArray(parcel, &traced, tracedRecordArrayLength<Element, N, Trace>,
                                               tracedElement<Element, N, Trace>);
        }
    } else if constexpr (ArrayOf<Member>::value) {
        using Element = typename ArrayOf<Member>::Element;
        constexpr size_t N = ArrayOf<Member>::size;
        if constexpr (Trace::kPlain) {
            return readArray(parcel, &field, ndk::AParcel_stdArrayAllocator<Element, N>);
        } else {
            TracedArray<Member, Trace> traced{&field, &trace};
            return readArray(parcel, &traced, tracedArrayLength<Element, N, Trace>);
        }
    } else {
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
    aidl::vendor::vantorel::hardware::graphics::wire::NoTrace plain;
    return aidl::vendor::vantorel::hardware::graphics::wire::readElement(
            parcel, *static_cast<std::array<T, N>*>(arrayData), index, plain);
}

template <typename T, size_t N>
binder_status_t AParcel_writeStdArrayData(AParcel* parcel, const void* arrayData, size_t index) {
    const T& element = static_cast<const std::array<T, N>*>(arrayData)->at(index);
    return AParcel_writeData(parcel, element);
}

template <typename T>
binder_status_t AParcel_readData(const AParcel* parcel, T* record) {
    aidl::vendor::vantorel::hardware::graphics::wire::NoTrace plain;
    return aidl::vendor::vantorel::hardware::graphics::wire::readEmbedded(parcel, *record, plain);
}

template <typename T>
binder_status_t AParcel_writeData(AParcel* parcel, const T& record) {
    // Our records always exist, so every flag written says present.
    const binder_status_t status = AParcel_writeInt32(parcel, 1);
    if (status != STATUS_OK) return status;
    return record.writeToParcel(parcel);
}

}  // namespace ndk

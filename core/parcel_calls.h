// The platform parcel operations, chosen by C++ type: one place that says
// which call encodes which field type.
#pragma once

#include <android/binder_parcel.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// Maps int8_t, int32_t and int64_t, alone or in arrays, to the platform's parcel calls by overload
// resolution, so templated field code names no width. Each wrapper returns the platform's status
// unchanged for the caller to test.
inline binder_status_t writeScalar(AParcel* parcel, int32_t value) { return AParcel_writeInt32(parcel, value); }
inline binder_status_t writeScalar(AParcel* parcel, int64_t value) { return AParcel_writeInt64(parcel, value); }
inline binder_status_t writeScalar(AParcel* parcel, int8_t value) { return AParcel_writeByte(parcel, value); }

// Pointers to different integer types do not convert, so a member of another type fails to compile
// here, while writeScalar would take an int16_t by promotion to int32_t.
inline binder_status_t readScalar(const AParcel* parcel, int32_t* value) { return AParcel_readInt32(parcel, value); }
inline binder_status_t readScalar(const AParcel* parcel, int64_t* value) { return AParcel_readInt64(parcel, value); }
inline binder_status_t readScalar(const AParcel* parcel, int8_t* value) { return AParcel_readByte(parcel, value); }

// count is in elements, not bytes: four int32_t values pass 4, not 16. The platform writes it
// ahead of the elements, and the reader's allocator gets it as the length to check.
inline binder_status_t writeArray(AParcel* parcel, const int32_t* elements, int32_t count) {
    return AParcel_writeInt32Array(parcel, elements, count);
}
inline binder_status_t writeArray(AParcel* parcel, const int64_t* elements, int32_t count) {
    return AParcel_writeInt64Array(parcel, elements, count);
}
inline binder_status_t writeArray(AParcel* parcel, const int8_t* elements, int32_t count) {
    return AParcel_writeByteArray(parcel, elements, count);
}

// arrayData is untyped, so the allocator's type alone picks the overload. The pointer reaches the
// allocator as it is and must point to what that callback casts it to.
inline binder_status_t readArray(const AParcel* parcel, void* arrayData, AParcel_int32ArrayAllocator allocator) {
    return AParcel_readInt32Array(parcel, arrayData, allocator);
}
inline binder_status_t readArray(const AParcel* parcel, void* arrayData, AParcel_int64ArrayAllocator allocator) {
    return AParcel_readInt64Array(parcel, arrayData, allocator);
}
inline binder_status_t readArray(const AParcel* parcel, void* arrayData, AParcel_byteArrayAllocator allocator) {
    return AParcel_readByteArray(parcel, arrayData, allocator);
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

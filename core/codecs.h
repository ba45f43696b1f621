// What the field codecs of both directions share: the presence flag in front
// of an embedded record or an element, the length callbacks that accept a
// fixed array's exact length, and the bounds-checked element access of the
// element callbacks. How each kind of field is read is in core/read.h, how
// it is written in core/write.h.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "core/parcel_calls.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ndk {

// Length callback of a fixed primitive array of N elements: accepts exactly N
// and hands the platform the record's own array to decode into. It stays out
// of the public headers, which declare only the exported element reader and
// writer: a user's call would compile and then fail to link.
template <typename T, size_t N>
bool AParcel_stdArrayAllocator(void* arrayData, int32_t length, T** outBuffer) {
    // Any other count, larger, smaller or negative, fails the platform's read
    // before a single element lands in the record.
    if (length != static_cast<int32_t>(N)) return false;
    *outBuffer = static_cast<std::array<T, N>*>(arrayData)->data();
    return true;
}

// Length callback of a fixed record array: accepts exactly N; the elements
// already exist in the record.
template <size_t N>
bool AParcel_stdArrayExternalAllocator(void* /*arrayData*/, int32_t length) {
    return length == static_cast<int32_t>(N);
}

}  // namespace ndk

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// The presence flag in front of an embedded record or an element. Records
// are never absent on our side; a writer that marks one absent sent
// something we cannot represent.
constexpr binder_status_t presenceVerdict(int32_t flag) { return flag == 0 ? STATUS_UNEXPECTED_NULL : STATUS_OK; }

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

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

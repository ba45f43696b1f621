// How far into the data a single decode reads. A record is read from a
// window of the bytes after it: first as far as its frame's size header says
// it reaches, then, only while the read runs out of data at the window's end
// (a contained frame may claim bytes past its container's), from windows
// twice as large. So a read costs at most about four times the bytes it
// reached, whatever follows the record, and its verdict is the one the whole
// data would give, up to the largest data a parcel holds: a window never
// grows past that, so the parcel layer's refusal of a larger one never
// stands in for the record's own status.
#pragma once

#include <android/binder_status.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vantorel_python {

// The most bytes the parcel layer holds: its positions are int32.
constexpr size_t kLargestParcel = INT32_MAX;

// `take(window)` puts the first `window` bytes into the parcel (its status:
// a refusal leaves the parcel and the record as the last read left them);
// `read()` reads the record from the parcel's start.
template <typename Take, typename Read>
binder_status_t readThroughWindows(size_t reach, size_t available, size_t largest, Take&& take, Read&& read) {
    const size_t most = std::min(available, largest);
    size_t window = std::min(reach, most);
    binder_status_t status = take(window);
    if (status != STATUS_OK) return status;
    status = read();
    while (status == STATUS_NOT_ENOUGH_DATA && window < most) {
        window = window > 0 && most - window > window ? window * 2 : most;
        if (take(window) != STATUS_OK) return status;
        status = read();
    }
    return status;
}

}  // namespace vantorel_python

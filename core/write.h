// The write algorithm, derived from a record's field list: a frame whose size
// header is filled in once the fields are written.
#pragma once

#include "core/codecs.h"
#include "core/frame.h"

namespace aidl::vendor::vantorel::hardware::graphics::wire {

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

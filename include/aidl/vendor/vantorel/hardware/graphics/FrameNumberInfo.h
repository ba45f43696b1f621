// FrameNumberInfo: a frame number; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT FrameNumberInfo {
    int64_t frameNumber = 0;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<FrameNumberInfo> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(FrameNumberInfo, frameNumber));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

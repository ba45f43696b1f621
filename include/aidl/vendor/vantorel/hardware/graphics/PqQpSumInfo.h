// PqQpSumInfo: a picture-quality QP sum; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT PqQpSumInfo {
    int32_t pqQpSum = 0;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<PqQpSumInfo> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(PqQpSumInfo, pqQpSum));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

// HwcInfoV1: everything HWC reports of a frame, as seven contained records.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>
#include <aidl/vendor/vantorel/hardware/graphics/AiPqInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/BasicBufferInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/FbtCacheInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/FrameNumberInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/NnModelInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/PqQpSumInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/SfInfo.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT HwcInfoV1 {
    BasicBufferInfo basicBufferInfo;
    SfInfo sfInfo;
    FrameNumberInfo frameNumberInfo;
    FbtCacheInfo fbtCacheInfo;
    AiPqInfo aiPqInfo;
    NnModelInfo nnModelInfo;
    PqQpSumInfo pqQpSumInfo;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<HwcInfoV1> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(HwcInfoV1, basicBufferInfo),
            VANTOREL_GRAPHICS_FIELD(HwcInfoV1, sfInfo),
            VANTOREL_GRAPHICS_FIELD(HwcInfoV1, frameNumberInfo),
            VANTOREL_GRAPHICS_FIELD(HwcInfoV1, fbtCacheInfo),
            VANTOREL_GRAPHICS_FIELD(HwcInfoV1, aiPqInfo),
            VANTOREL_GRAPHICS_FIELD(HwcInfoV1, nnModelInfo),
            VANTOREL_GRAPHICS_FIELD(HwcInfoV1, pqQpSumInfo));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

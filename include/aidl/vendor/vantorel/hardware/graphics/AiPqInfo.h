// AiPqInfo: AI picture-quality information; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT AiPqInfo {
    int64_t value1 = 0;
    std::array<int32_t, 20> array2 = {};
    int32_t value3 = 0;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<AiPqInfo> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(AiPqInfo, value1),
            VANTOREL_GRAPHICS_FIELD(AiPqInfo, array2),
            VANTOREL_GRAPHICS_FIELD(AiPqInfo, value3));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

// IspStatisticsBatch: four IspStatistics sent as one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT IspStatisticsBatch {
    std::array<IspStatistics, 4> entries;
    int32_t value2 = 0;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<IspStatisticsBatch> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(IspStatisticsBatch, entries),
            VANTOREL_GRAPHICS_FIELD(IspStatisticsBatch, value2));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

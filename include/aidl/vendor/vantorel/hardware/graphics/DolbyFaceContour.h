// DolbyFaceContour: the contour of one face; DolbyFaceBeautyData holds five.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT DolbyFaceContour {
    std::array<int32_t, 136> array1 = {};
    std::array<int8_t, 68> array2 = {};
    int32_t value3 = 0;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<DolbyFaceContour> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(DolbyFaceContour, array1),
            VANTOREL_GRAPHICS_FIELD(DolbyFaceContour, array2),
            VANTOREL_GRAPHICS_FIELD(DolbyFaceContour, value3));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

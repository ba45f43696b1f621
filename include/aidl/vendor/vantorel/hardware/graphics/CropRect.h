// CropRect: a crop rectangle; SfInfo holds two.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Starts as four zeros, so a rectangle nobody has filled in compares equal to another such one.
struct VANTOREL_GRAPHICS_EXPORT CropRect {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

// Ties the struct to the generic field walk, which finds the members through this specialisation.
// A member added to the struct but not listed here would be skipped by comparison, printing and
// hashing.
template <>
struct wire::FieldList<CropRect> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(CropRect, value1),
            VANTOREL_GRAPHICS_FIELD(CropRect, value2),
            VANTOREL_GRAPHICS_FIELD(CropRect, value3),
            VANTOREL_GRAPHICS_FIELD(CropRect, value4));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

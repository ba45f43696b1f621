// DolbyFaceContour: the contour of one face; DolbyFaceBeautyData holds five.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// The two arrays differ in element width as well as length: 136 numbers of 32 bits, then 68 of 8
// bits.
struct VANTOREL_GRAPHICS_EXPORT DolbyFaceContour {
    std::array<int32_t, 136> array1 = {};
    std::array<int8_t, 68> array2 = {};
    int32_t value3 = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

// One record gives a walk 205 scalars, 136 + 68 + 1.
VANTOREL_GRAPHICS_FIELD_LIST(DolbyFaceContour,
        VANTOREL_GRAPHICS_FIELD(array1),
        VANTOREL_GRAPHICS_FIELD(array2),
        VANTOREL_GRAPHICS_FIELD(value3))

}  // namespace aidl::vendor::vantorel::hardware::graphics

// DolbySkinColorInfo: skin colour information; DolbyFaceBeautyData holds two.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Nine 32-bit numbers that start at zero. DolbyFaceBeautyData holds two of these records by value,
// so a field added here makes it grow by two.
struct VANTOREL_GRAPHICS_EXPORT DolbySkinColorInfo {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

// As the last array of DolbyFaceBeautyData, these records end its walk with 18 scalars, the nine
// of the first element before the nine of the second.
VANTOREL_GRAPHICS_FIELD_LIST(DolbySkinColorInfo,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2),
        VANTOREL_GRAPHICS_FIELD(value3),
        VANTOREL_GRAPHICS_FIELD(value4),
        VANTOREL_GRAPHICS_FIELD(value5),
        VANTOREL_GRAPHICS_FIELD(value6),
        VANTOREL_GRAPHICS_FIELD(value7),
        VANTOREL_GRAPHICS_FIELD(value8),
        VANTOREL_GRAPHICS_FIELD(value9))

}  // namespace aidl::vendor::vantorel::hardware::graphics

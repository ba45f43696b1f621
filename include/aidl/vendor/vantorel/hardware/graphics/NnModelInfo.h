// NnModelInfo: neural-network model information; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Fourteen 32-bit values followed by a block of 64 signed bytes, flat with no nested records.
struct VANTOREL_GRAPHICS_EXPORT NnModelInfo {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;
    int32_t value11 = 0;
    int32_t value12 = 0;
    int32_t value13 = 0;
    int32_t value14 = 0;
    // Elements are int8_t, so fieldKindOf classes the field as a primitive array. Bytes compare as
    // signed numbers, -1 below 0, and print as numbers: a byte of 65 shows as 65, not A. The
    // braces zero the block, which would otherwise start out indeterminate.
    std::array<int8_t, 64> array15 = {};

    // Declares toString, whose body comes from the field list after the struct.
    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(NnModelInfo,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2),
        VANTOREL_GRAPHICS_FIELD(value3),
        VANTOREL_GRAPHICS_FIELD(value4),
        VANTOREL_GRAPHICS_FIELD(value5),
        VANTOREL_GRAPHICS_FIELD(value6),
        VANTOREL_GRAPHICS_FIELD(value7),
        VANTOREL_GRAPHICS_FIELD(value8),
        VANTOREL_GRAPHICS_FIELD(value9),
        VANTOREL_GRAPHICS_FIELD(value10),
        VANTOREL_GRAPHICS_FIELD(value11),
        VANTOREL_GRAPHICS_FIELD(value12),
        VANTOREL_GRAPHICS_FIELD(value13),
        VANTOREL_GRAPHICS_FIELD(value14),
        VANTOREL_GRAPHICS_FIELD(array15))

}  // namespace aidl::vendor::vantorel::hardware::graphics

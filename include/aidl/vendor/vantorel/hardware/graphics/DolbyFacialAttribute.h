// DolbyFacialAttribute: the attributes of one face; DolbyFaceBeautyData holds five.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// The 32-bit value4 follows three single bytes, so the compiler puts a padding byte before it. The
// field walk goes member by member and doesn't see that byte; a raw memory comparison would.
struct VANTOREL_GRAPHICS_EXPORT DolbyFacialAttribute {
    int8_t value1 = 0;
    int8_t value2 = 0;
    int8_t value3 = 0;
    int32_t value4 = 0;
    int8_t value5 = 0;
    int8_t value6 = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

// Keeps value4 between the byte fields, in the members' own order.
VANTOREL_GRAPHICS_FIELD_LIST(DolbyFacialAttribute,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2),
        VANTOREL_GRAPHICS_FIELD(value3),
        VANTOREL_GRAPHICS_FIELD(value4),
        VANTOREL_GRAPHICS_FIELD(value5),
        VANTOREL_GRAPHICS_FIELD(value6))

}  // namespace aidl::vendor::vantorel::hardware::graphics

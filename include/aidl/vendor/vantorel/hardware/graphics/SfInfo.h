// SfInfo: surface information with two crop rectangles; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>
#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Mixes plain integers with two nested rectangles, which are walked in place, between value1 and
// value4.
struct VANTOREL_GRAPHICS_EXPORT SfInfo {
    int32_t value1 = 0;
    CropRect cropRect2;
    CropRect cropRect3;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

// The rectangles keep their position here as in the struct. With equal value1, two records are
// ordered by cropRect2, then cropRect3, and only then by value4 onward; moving the rectangles to
// the end would change both that order and the wire layout.
VANTOREL_GRAPHICS_FIELD_LIST(SfInfo,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(cropRect2),
        VANTOREL_GRAPHICS_FIELD(cropRect3),
        VANTOREL_GRAPHICS_FIELD(value4),
        VANTOREL_GRAPHICS_FIELD(value5),
        VANTOREL_GRAPHICS_FIELD(value6),
        VANTOREL_GRAPHICS_FIELD(value7),
        VANTOREL_GRAPHICS_FIELD(value8),
        VANTOREL_GRAPHICS_FIELD(value9),
        VANTOREL_GRAPHICS_FIELD(value10))

}  // namespace aidl::vendor::vantorel::hardware::graphics

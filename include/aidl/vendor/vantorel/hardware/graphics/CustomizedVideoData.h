// CustomizedVideoData: per-frame customised video data, sent on its own.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// The arrays are stored inside the object, so its 1042 numbers of 4 bytes take at least 4168
// bytes; each copy or local variable costs that much.
struct VANTOREL_GRAPHICS_EXPORT CustomizedVideoData {
    std::array<int32_t, 1024> array1 = {};
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    std::array<int32_t, 12> array8 = {};

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

// The walk goes through all 1024 elements of array1 before it reaches value2, and array8 comes
// last, after the six scalars.
VANTOREL_GRAPHICS_FIELD_LIST(CustomizedVideoData,
        VANTOREL_GRAPHICS_FIELD(array1),
        VANTOREL_GRAPHICS_FIELD(value2),
        VANTOREL_GRAPHICS_FIELD(value3),
        VANTOREL_GRAPHICS_FIELD(value4),
        VANTOREL_GRAPHICS_FIELD(value5),
        VANTOREL_GRAPHICS_FIELD(value6),
        VANTOREL_GRAPHICS_FIELD(value7),
        VANTOREL_GRAPHICS_FIELD(array8))

}  // namespace aidl::vendor::vantorel::hardware::graphics

// SmvrInfo: slow-motion video information, sent on its own.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// A plain record, zero by default, whose field list below gives the wire order; a complete frame
// takes 276 bytes: 4 size header, 4 int32, 4+256 counted array, 8 int64.
struct VANTOREL_GRAPHICS_EXPORT SmvrInfo {
    int32_t value1 = 0;
    std::array<int64_t, 32> array2 = {};
    int64_t value3 = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(SmvrInfo,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(array2),
        VANTOREL_GRAPHICS_FIELD(value3))

}  // namespace aidl::vendor::vantorel::hardware::graphics

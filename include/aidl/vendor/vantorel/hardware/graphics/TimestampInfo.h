// TimestampInfo: timestamps of a frame, sent on its own.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// A plain record, zero by default, whose field list below gives the wire order; a complete frame
// takes 72 bytes: 4 size header, 8+8 for two int64, 4+48 counted array.
struct VANTOREL_GRAPHICS_EXPORT TimestampInfo {
    int64_t value1 = 0;
    int64_t value2 = 0;
    std::array<int32_t, 12> array3 = {};

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(TimestampInfo,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2),
        VANTOREL_GRAPHICS_FIELD(array3))

}  // namespace aidl::vendor::vantorel::hardware::graphics

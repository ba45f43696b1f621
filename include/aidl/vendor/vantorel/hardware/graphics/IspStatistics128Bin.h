// IspStatistics128Bin: ISP statistics with a 128-bin histogram; the 128-bin batches hold them.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Carries eight scalars followed by the histogram, walked in that order, so two records are
// compared by bins only when value1 to value8 all match.
struct VANTOREL_GRAPHICS_EXPORT IspStatistics128Bin {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    // 64-bit, unlike the six before it: fieldKindOf picks the wire kind from the declared type, so
    // changing the type changes the format.
    int64_t value7 = 0;
    int64_t value8 = 0;
    // The empty braces zero all 128 counts; without them a default-initialised record would hold
    // indeterminate values.
    std::array<int32_t, 128> bins = {};

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(IspStatistics128Bin,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2),
        VANTOREL_GRAPHICS_FIELD(value3),
        VANTOREL_GRAPHICS_FIELD(value4),
        VANTOREL_GRAPHICS_FIELD(value5),
        VANTOREL_GRAPHICS_FIELD(value6),
        VANTOREL_GRAPHICS_FIELD(value7),
        VANTOREL_GRAPHICS_FIELD(value8),
        VANTOREL_GRAPHICS_FIELD(bins))

}  // namespace aidl::vendor::vantorel::hardware::graphics

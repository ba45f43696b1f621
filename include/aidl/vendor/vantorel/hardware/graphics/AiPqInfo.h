// AiPqInfo: AI picture-quality information; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT AiPqInfo {
    int64_t value1 = 0;
    // The empty braces zero all 20 elements, as the scalars beside it are zeroed.
    std::array<int32_t, 20> array2 = {};
    int32_t value3 = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

// A walk over one record follows this list and reaches 22 scalars: value1, the 20 elements of
// array2, then value3.
VANTOREL_GRAPHICS_FIELD_LIST(AiPqInfo,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(array2),
        VANTOREL_GRAPHICS_FIELD(value3))

}  // namespace aidl::vendor::vantorel::hardware::graphics

// PqQpSumInfo: a picture-quality QP sum; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT PqQpSumInfo {
    int32_t pqQpSum = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(PqQpSumInfo,
        VANTOREL_GRAPHICS_FIELD(pqQpSum))

}  // namespace aidl::vendor::vantorel::hardware::graphics

// FbtCacheInfo: the frame-buffer-target cache state; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT FbtCacheInfo {
    int32_t fbtCache = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(FbtCacheInfo,
        VANTOREL_GRAPHICS_FIELD(fbtCache))

}  // namespace aidl::vendor::vantorel::hardware::graphics

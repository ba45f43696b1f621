// FrameNumberInfo: a frame number; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT FrameNumberInfo {
    int64_t frameNumber = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(FrameNumberInfo,
        VANTOREL_GRAPHICS_FIELD(frameNumber))

}  // namespace aidl::vendor::vantorel::hardware::graphics

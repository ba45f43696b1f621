// IspStatisticsBasicInfo: basic ISP statistics, sent on their own.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Four zero-initialised 32-bit values, compared in list order: {1, 9, 0, 0} sorts before {2, 0, 0,
// 0}, because value1 differs first and the later values are then not looked at.
struct VANTOREL_GRAPHICS_EXPORT IspStatisticsBasicInfo {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(IspStatisticsBasicInfo,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(value2),
        VANTOREL_GRAPHICS_FIELD(value3),
        VANTOREL_GRAPHICS_FIELD(value4))

}  // namespace aidl::vendor::vantorel::hardware::graphics

// IspStatisticsBatch: four IspStatistics sent as one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Puts a scalar behind four whole statistics records.
struct VANTOREL_GRAPHICS_EXPORT IspStatisticsBatch {
    std::array<IspStatistics, 4> entries;
    int32_t value2 = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

// As value2 comes last in the list, it affects < and == only when all four entries are equal.
VANTOREL_GRAPHICS_FIELD_LIST(IspStatisticsBatch,
        VANTOREL_GRAPHICS_FIELD(entries),
        VANTOREL_GRAPHICS_FIELD(value2))

}  // namespace aidl::vendor::vantorel::hardware::graphics

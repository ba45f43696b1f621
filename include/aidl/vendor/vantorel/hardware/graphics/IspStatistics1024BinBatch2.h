// IspStatistics1024BinBatch2: two IspStatistics1024Bin sent as one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics1024Bin.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Holds both statistics inline in a fixed array, which the field list passes on as one
// record-array field. Comparison settles on entries[0] first and looks at entries[1] only when
// those are equal.
struct VANTOREL_GRAPHICS_EXPORT IspStatistics1024BinBatch2 {
    std::array<IspStatistics1024Bin, 2> entries;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(IspStatistics1024BinBatch2,
        VANTOREL_GRAPHICS_FIELD(entries))

}  // namespace aidl::vendor::vantorel::hardware::graphics

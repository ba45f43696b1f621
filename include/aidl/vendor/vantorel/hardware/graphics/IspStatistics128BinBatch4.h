// IspStatistics128BinBatch4: four IspStatistics128Bin sent as one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128Bin.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Keeps four 128-bin statistics inline and exposes them as a single field, so walking the record
// visits entries[0] to entries[3] in turn, each with its scalars before its bins.
struct VANTOREL_GRAPHICS_EXPORT IspStatistics128BinBatch4 {
    std::array<IspStatistics128Bin, 4> entries;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(IspStatistics128BinBatch4,
        VANTOREL_GRAPHICS_FIELD(entries))

}  // namespace aidl::vendor::vantorel::hardware::graphics

// DataspaceInfo: a dataspace, sent on its own.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT DataspaceInfo {
    int32_t dataspace = 0;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

VANTOREL_GRAPHICS_FIELD_LIST(DataspaceInfo,
        VANTOREL_GRAPHICS_FIELD(dataspace))

}  // namespace aidl::vendor::vantorel::hardware::graphics

// Generated from records/registry.def when CMake configures the build. Edit the registry, not this file.
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128BinBatch4.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(IspStatistics128BinBatch4)

}  // namespace aidl::vendor::vantorel::hardware::graphics

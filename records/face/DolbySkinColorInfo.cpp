// Written from records/registry.def by cmake/WriteRegistryFiles.cmake. Edit the registry, then run it.
#include <aidl/vendor/vantorel/hardware/graphics/DolbySkinColorInfo.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(DolbySkinColorInfo)

}  // namespace aidl::vendor::vantorel::hardware::graphics

// Written from records/registry.def by cmake/WriteRegistryFiles.cmake. Edit the registry, then run it.
#include <aidl/vendor/vantorel/hardware/graphics/NnModelInfo.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(NnModelInfo)

}  // namespace aidl::vendor::vantorel::hardware::graphics

// Generated from records/registry.def when CMake configures the build. Edit the registry, not this file.
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceDetection.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(DolbyFaceDetection)

}  // namespace aidl::vendor::vantorel::hardware::graphics

#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceDetection.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(DolbyFaceDetection)

}  // namespace aidl::vendor::vantorel::hardware::graphics

#include <aidl/vendor/vantorel/hardware/graphics/DolbySkinColorInfo.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(DolbySkinColorInfo)

}  // namespace aidl::vendor::vantorel::hardware::graphics

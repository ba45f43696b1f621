/*
 * Expands the shared record macro for DolbyFaceBeautyData inside the graphics namespace.
 */
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceBeautyData.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(DolbyFaceBeautyData)

}  // namespace aidl::vendor::vantorel::hardware::graphics

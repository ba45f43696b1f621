/*
 * Expands the shared record macro for PqQpSumInfo, in its own namespace.
 */
#include <aidl/vendor/vantorel/hardware/graphics/PqQpSumInfo.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(PqQpSumInfo)

}  // namespace aidl::vendor::vantorel::hardware::graphics

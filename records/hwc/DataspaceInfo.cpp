/*
 * Expands the shared record macro for DataspaceInfo, in its own namespace.
 */
#include <aidl/vendor/vantorel/hardware/graphics/DataspaceInfo.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(DataspaceInfo)

}  // namespace aidl::vendor::vantorel::hardware::graphics

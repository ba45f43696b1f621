/*
 * Expands the shared record macro for IspStatistics128BinBatch2, within the record's own
 * namespace.
 */
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128BinBatch2.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(IspStatistics128BinBatch2)

}  // namespace aidl::vendor::vantorel::hardware::graphics

/*
 * Expands the shared record macro for IspStatistics1024BinBatch4, within the record's own
 * namespace.
 */
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics1024BinBatch4.h>

#include "core/record.h"

namespace aidl::vendor::vantorel::hardware::graphics {

VANTOREL_GRAPHICS_RECORD(IspStatistics1024BinBatch4)

}  // namespace aidl::vendor::vantorel::hardware::graphics

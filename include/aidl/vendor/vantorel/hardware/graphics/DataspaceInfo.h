// DataspaceInfo: a dataspace, sent on its own.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

struct VANTOREL_GRAPHICS_EXPORT DataspaceInfo {
    int32_t dataspace = 0;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<DataspaceInfo> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(DataspaceInfo, dataspace));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

// BasicBufferInfo: what HWC knows of a buffer; HwcInfoV1 holds one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Nine scalars and no arrays: value3 and value8 are 32 bits wide, the others 64. A field's type
// here has to stay the one the other side of the parcel uses.
struct VANTOREL_GRAPHICS_EXPORT BasicBufferInfo {
    int64_t value1 = 0;
    int64_t value2 = 0;
    int32_t value3 = 0;
    int64_t value4 = 0;
    int64_t value5 = 0;
    int64_t value6 = 0;
    int64_t value7 = 0;
    int32_t value8 = 0;
    int64_t value9 = 0;

    // Fills this object from the parcel, so it can't be const, while writeToParcel leaves the
    // object unchanged. The returned status tells the caller whether the transfer worked.
    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<BasicBufferInfo> {
    // The walk takes the fields in this order, so an entry moved here moves in the walk even if
    // the struct stays the same.
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(BasicBufferInfo, value1),
            VANTOREL_GRAPHICS_FIELD(BasicBufferInfo, value2),
            VANTOREL_GRAPHICS_FIELD(BasicBufferInfo, value3),
            VANTOREL_GRAPHICS_FIELD(BasicBufferInfo, value4),
            VANTOREL_GRAPHICS_FIELD(BasicBufferInfo, value5),
            VANTOREL_GRAPHICS_FIELD(BasicBufferInfo, value6),
            VANTOREL_GRAPHICS_FIELD(BasicBufferInfo, value7),
            VANTOREL_GRAPHICS_FIELD(BasicBufferInfo, value8),
            VANTOREL_GRAPHICS_FIELD(BasicBufferInfo, value9));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

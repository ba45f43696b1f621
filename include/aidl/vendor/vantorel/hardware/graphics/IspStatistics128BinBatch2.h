// IspStatistics128BinBatch2: two IspStatistics128Bin sent as one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128Bin.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Holds two 128-bin statistics records inline, with its parcel operations declared by hand.
struct VANTOREL_GRAPHICS_EXPORT IspStatistics128BinBatch2 {
    // Needs no initialiser: each element's own member initialisers zero its scalars and bins, so a
    // default-constructed batch starts with 2 x 128 zero bins.
    std::array<IspStatistics128Bin, 2> entries;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<IspStatistics128BinBatch2> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(IspStatistics128BinBatch2, entries));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

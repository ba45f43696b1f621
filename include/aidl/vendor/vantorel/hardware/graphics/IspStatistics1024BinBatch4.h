// IspStatistics1024BinBatch4: four IspStatistics1024Bin sent as one.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics1024Bin.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Holds four statistics records inline, with a hand-declared parcel reader and writer in place of
// the shared member macro.
struct VANTOREL_GRAPHICS_EXPORT IspStatistics1024BinBatch4 {
    // The length is part of the type: std::array<T, 4> and std::array<T, 2> are distinct types, so
    // each needs its own instances of the element callbacks.
    std::array<IspStatistics1024Bin, 4> entries;

    binder_status_t readFromParcel(const AParcel* parcel);
    binder_status_t writeToParcel(AParcel* parcel) const;
    static const char* descriptor;
};

template <>
struct wire::FieldList<IspStatistics1024BinBatch4> {
    static constexpr auto fields = std::make_tuple(
            VANTOREL_GRAPHICS_FIELD(IspStatistics1024BinBatch4, entries));
};

}  // namespace aidl::vendor::vantorel::hardware::graphics

// The platform asks element callbacks only for indices below the accepted
// count; any other index is a broken contract that ends the process, even
// for a caller that catches exceptions, as this test does. This file sees the
// callbacks only as the library exports them, so that the calls reach the
// library's own instances.

#include <aidl/vendor/vantorel/hardware/graphics/DolbySkinColorInfo.h>

#include "catalog/parcel.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using aidl::vendor::vantorel::hardware::graphics::DolbySkinColorInfo;

TEST(ElementCallbackDeathTest, IndexAtOrBeyondTheLengthEndsTheProcess) {
    std::array<DolbySkinColorInfo, 2> elements{};
    graphics_catalog::Parcel parcel;
    const auto reader = ndk::AParcel_readStdArrayData<DolbySkinColorInfo, 2>;
    const auto writer = ndk::AParcel_writeStdArrayData<DolbySkinColorInfo, 2>;
    EXPECT_DEATH((void)reader(parcel, &elements, 2), "array::at");
    EXPECT_DEATH((void)writer(parcel, &elements, 7), "array::at");
    EXPECT_EQ(parcel.size(), 0);
}

}  // namespace

// std::hash on records: a leaf counts by its place, not only its value.

#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>
#include <aidl/vendor/vantorel/hardware/graphics/SfInfo.h>

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

namespace {

using namespace aidl::vendor::vantorel::hardware::graphics;

TEST(RecordStdHash, LeavesCountByTheirPlaceNotOnlyTheirValue) {
    const std::hash<CropRect> hash;
    EXPECT_NE(hash(CropRect{1, 2, 0, 0}), hash(CropRect{2, 1, 0, 0}));
    EXPECT_NE(hash(CropRect{0, 0, 0, 1}), hash(CropRect{0, 0, 1, 0}));
    EXPECT_NE(hash(CropRect{}), hash(CropRect{0, 0, 0, -1}));
    const std::unordered_set<SfInfo> seen = {SfInfo{}, SfInfo{}};
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace

// Records in a user's own GoogleTest suite, through the installed package:
// a failing EXPECT_EQ prints both records as toString() does, and records
// serve as unordered_map keys.
#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>
#include <aidl/vendor/vantorel/hardware/graphics/SfInfo.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unordered_map>

using aidl::vendor::vantorel::hardware::graphics::CropRect;
using aidl::vendor::vantorel::hardware::graphics::SfInfo;

TEST(RecordsInGoogleTest, AFailedExpectationPrintsTheRecords) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ((CropRect{1, 2, 3, 4}), (CropRect{1, 2, 3, 5})),
                            "CropRect{value1: 1, value2: 2, value3: 3, value4: 5}");
    EXPECT_EQ(testing::PrintToString(CropRect{-1, 0, 1920, 1080}),
              "CropRect{value1: -1, value2: 0, value3: 1920, value4: 1080}");
}

TEST(RecordsInGoogleTest, RecordsAreUnorderedMapKeys) {
    std::unordered_map<SfInfo, int> seen;
    SfInfo wide;
    wide.cropRect2 = {0, 0, 1920, 1080};
    ++seen[wide];
    ++seen[SfInfo{}];
    ++seen[wide];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[wide], 2);
}

// A CropRect with a value more or fewer, inside SfInfo and one frame deeper,
// inside HwcInfoV1.

#include "skew_test.h"

namespace {

// SfInfo's second field is cropRect2, followed by cropRect3; HwcInfoV1's is sfInfo.
using SfInfoWithNewerRect = Swapped<SfInfo, 1, Newer<CropRect, int32_t>>;
using SfInfoWithOlderRect = Swapped<SfInfo, 1, Older<CropRect, 2>>;

struct SfInfoRectFiveValues : Skew<SfInfo, SfInfoWithNewerRect> {
    static constexpr const char* kName = "SfInfoRectFiveValues";
};
struct SfInfoRectTwoValues : Skew<SfInfo, SfInfoWithOlderRect> {
    static constexpr const char* kName = "SfInfoRectTwoValues";
};
struct HwcInfoV1RectFiveValues : Skew<HwcInfoV1, Swapped<HwcInfoV1, 1, SfInfoWithNewerRect>> {
    static constexpr const char* kName = "HwcInfoV1RectFiveValues";
};
struct HwcInfoV1RectTwoValues : Skew<HwcInfoV1, Swapped<HwcInfoV1, 1, SfInfoWithOlderRect>> {
    static constexpr const char* kName = "HwcInfoV1RectTwoValues";
};

using Cases = testing::Types<SfInfoRectFiveValues, SfInfoRectTwoValues, HwcInfoV1RectFiveValues, HwcInfoV1RectTwoValues>;
INSTANTIATE_TYPED_TEST_SUITE_P(CropRect, VersionSkew, Cases, CaseName);

}  // namespace

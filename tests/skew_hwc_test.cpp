// Skewed HWC records: a top-level record with a child more or less, and a
// CropRect with a value more or fewer inside SfInfo, alone and one frame deeper.

#include "skew_test.h"

namespace {

// SfInfo's second field is cropRect2, followed by cropRect3; HwcInfoV1's is sfInfo.
using SfInfoWithNewerRect = Swapped<SfInfo, 1, Newer<CropRect, int32_t>>;
using SfInfoWithOlderRect = Swapped<SfInfo, 1, Older<CropRect, 2>>;

struct HwcInfoV1EighthChild : Skew<HwcInfoV1, Newer<HwcInfoV1, DataspaceInfo>> {
    static constexpr const char* kName = "HwcInfoV1EighthChild";
};
struct HwcInfoV1SixChildren : Skew<HwcInfoV1, Older<HwcInfoV1, 6>> {
    static constexpr const char* kName = "HwcInfoV1SixChildren";
};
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

using Cases = testing::Types<HwcInfoV1EighthChild, HwcInfoV1SixChildren, SfInfoRectFiveValues, SfInfoRectTwoValues,
                             HwcInfoV1RectFiveValues, HwcInfoV1RectTwoValues>;
INSTANTIATE_TYPED_TEST_SUITE_P(Hwc, VersionSkew, Cases, CaseName);

}  // namespace

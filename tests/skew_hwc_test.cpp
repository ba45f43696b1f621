// Skewed HWC records: a top-level record with a child more or less. The
// CropRect skews inside it are in skew_crop_rect_test.cpp.

#include "skew_test.h"

namespace {

struct HwcInfoV1EighthChild : Skew<HwcInfoV1, Newer<HwcInfoV1, DataspaceInfo>> {
    static constexpr const char* kName = "HwcInfoV1EighthChild";
};
struct HwcInfoV1SixChildren : Skew<HwcInfoV1, Older<HwcInfoV1, 6>> {
    static constexpr const char* kName = "HwcInfoV1SixChildren";
};

using Cases = testing::Types<HwcInfoV1EighthChild, HwcInfoV1SixChildren>;
INSTANTIATE_TYPED_TEST_SUITE_P(Hwc, VersionSkew, Cases, CaseName);

}  // namespace

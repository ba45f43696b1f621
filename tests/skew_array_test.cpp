// Skewed record-array elements: batch elements with a value more or without
// their bins, and face detections with an extra byte before the next array.

#include "skew_test.h"

namespace {

struct Batch2ElementExtraValue
    : Skew<IspStatistics128BinBatch2,
           Swapped<IspStatistics128BinBatch2, 0, std::array<Newer<IspStatistics128Bin, int64_t>, 2>>> {
    static constexpr const char* kName = "Batch2ElementExtraValue";
};
struct Batch2ElementWithoutBins
    : Skew<IspStatistics128BinBatch2, Swapped<IspStatistics128BinBatch2, 0, std::array<Older<IspStatistics128Bin, 8>, 2>>> {
    static constexpr const char* kName = "Batch2ElementWithoutBins";
};
struct FaceDetectionExtraByte
    : Skew<DolbyFaceBeautyData, Swapped<DolbyFaceBeautyData, 1, std::array<Newer<DolbyFaceDetection, int8_t>, 15>>> {
    static constexpr const char* kName = "FaceDetectionExtraByte";
};

using Cases = testing::Types<Batch2ElementExtraValue, Batch2ElementWithoutBins, FaceDetectionExtraByte>;
INSTANTIATE_TYPED_TEST_SUITE_P(Arrays, VersionSkew, Cases, CaseName);

}  // namespace

// Composite fields on real records: exact-length arrays and presence flags.
// Each case edits a complete wire image and says which leaves must keep the
// reader's old values.

#include "support/composite_cases.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace aidl::vendor::vantorel::hardware::graphics;
using namespace graphics_catalog;
using namespace graphics_support;

TEST_P(CompositeFieldTest, ReadHoldsExactlyWhatTheWireReached) { GetParam().check(); }

// Any count but the declared one is refused before an element is stored:
// the array and everything after it keep their old values. The length check
// refuses it, unless the parcel does first: a count below -1, or one whose
// elements run past the end of the data (an array at the end of the image
// with one element more).
INSTANTIATE_TEST_SUITE_P(
        RefusedLength, CompositeFieldTest,
        testing::Values(
                readCase<AiPqInfo>("AiPqInfo_array2_19", countBy("array2", -1), STATUS_NO_MEMORY, fromPath("array2")),
                readCase<AiPqInfo>("AiPqInfo_array2_21", countBy("array2", 1), STATUS_NO_MEMORY, fromPath("array2")),
                readCase<AiPqInfo>("AiPqInfo_array2_null", wordAt("array2", -1), STATUS_NO_MEMORY, fromPath("array2")),
                readCase<NnModelInfo>("NnModelInfo_array15_63", countBy("array15", -1), STATUS_NO_MEMORY,
                                      fromPath("array15")),
                readCase<NnModelInfo>("NnModelInfo_array15_65", countBy("array15", 1), STATUS_NOT_ENOUGH_DATA,
                                      fromPath("array15")),
                readCase<SmvrInfo>("SmvrInfo_array2_31", countBy("array2", -1), STATUS_NO_MEMORY, fromPath("array2")),
                readCase<TimestampInfo>("TimestampInfo_array3_13", countBy("array3", 1), STATUS_NOT_ENOUGH_DATA,
                                        fromPath("array3")),
                readCase<CustomizedVideoData>("CustomizedVideoData_array1_1023", countBy("array1", -1),
                                              STATUS_NO_MEMORY, fromPath("array1")),
                readCase<CustomizedVideoData>("CustomizedVideoData_array8_11", countBy("array8", -1),
                                              STATUS_NO_MEMORY, fromPath("array8")),
                readCase<DolbyFaceDetection>("DolbyFaceDetection_array2_5", countBy("array2", 1), STATUS_NO_MEMORY,
                                             fromPath("array2")),
                readCase<DolbyFaceContour>("DolbyFaceContour_array2_69", countBy("array2", 1), STATUS_NO_MEMORY,
                                           fromPath("array2")),
                readCase<IspStatistics>("IspStatistics_array11_1025", countBy("array11", 1), STATUS_NOT_ENOUGH_DATA,
                                        fromPath("array11")),
                readCase<IspStatistics128Bin>("IspStatistics128Bin_bins_min", wordAt("bins", INT32_MIN),
                                              STATUS_BAD_VALUE, fromPath("bins")),
                readCase<DolbyFaceBeautyData>("faceDetections_14", countBy("faceDetections", -1), STATUS_NO_MEMORY,
                                              fromPath("faceDetections")),
                readCase<DolbyFaceBeautyData>("faceContours_6", countBy("faceContours", 1), STATUS_NO_MEMORY,
                                              fromPath("faceContours")),
                readCase<DolbyFaceBeautyData>("facialAttributes_4", countBy("facialAttributes", -1),
                                              STATUS_NO_MEMORY, fromPath("facialAttributes")),
                readCase<DolbyFaceBeautyData>("skinColorInfos_3", countBy("skinColorInfos", 1), STATUS_NO_MEMORY,
                                              fromPath("skinColorInfos")),
                readCase<IspStatisticsBatch>("IspStatisticsBatch_entries_3", countBy("entries", -1),
                                             STATUS_NO_MEMORY, fromPath("entries")),
                readCase<IspStatistics1024BinBatch4>("Batch4_entries_3", countBy("entries", -1), STATUS_NO_MEMORY,
                                                     fromPath("entries")),
                readCase<IspStatistics128BinBatch2>("Batch2_entries_1", countBy("entries", -1), STATUS_NO_MEMORY,
                                                    fromPath("entries")),
                readCase<HwcInfoV1>("HwcInfoV1_aiPqInfo_array2_21", countBy("aiPqInfo.array2", 1), STATUS_NO_MEMORY,
                                    fromPath("aiPqInfo.array2")),
                readCase<HwcInfoV1>("HwcInfoV1_nnModelInfo_array15_63", countBy("nnModelInfo.array15", -1),
                                    STATUS_NO_MEMORY, fromPath("nnModelInfo.array15")),
                readCase<DolbyFaceBeautyData>("faceContours2_array2_67", countBy("faceContours[2].array2", -1),
                                              STATUS_NO_MEMORY, fromPath("faceContours[2].array2")),
                readCase<IspStatistics1024BinBatch2>("Batch2_entries1_bins_1023", countBy("entries[1].bins", -1),
                                                     STATUS_NO_MEMORY, fromPath("entries[1].bins"))),
        caseName);

// A presence flag of 0 fails before the record is touched; any other value
// counts as present.
INSTANTIATE_TEST_SUITE_P(
        PresenceFlag, CompositeFieldTest,
        testing::Values(
                readCase<SfInfo>("SfInfo_cropRect2_absent", wordAt("cropRect2", 0), STATUS_UNEXPECTED_NULL,
                                 fromPath("cropRect2")),
                readCase<SfInfo>("SfInfo_cropRect3_absent", wordAt("cropRect3", 0), STATUS_UNEXPECTED_NULL,
                                 fromPath("cropRect3")),
                readCase<HwcInfoV1>("HwcInfoV1_firstChild_absent", wordAt("basicBufferInfo", 0),
                                    STATUS_UNEXPECTED_NULL, fromPath("basicBufferInfo")),
                readCase<HwcInfoV1>("HwcInfoV1_fbtCacheInfo_absent", wordAt("fbtCacheInfo", 0),
                                    STATUS_UNEXPECTED_NULL, fromPath("fbtCacheInfo")),
                readCase<HwcInfoV1>("HwcInfoV1_lastChild_absent", wordAt("pqQpSumInfo", 0), STATUS_UNEXPECTED_NULL,
                                    fromPath("pqQpSumInfo")),
                readCase<HwcInfoV1>("HwcInfoV1_sfInfo_cropRect3_absent", wordAt("sfInfo.cropRect3", 0),
                                    STATUS_UNEXPECTED_NULL, fromPath("sfInfo.cropRect3")),
                readCase<DolbyFaceBeautyData>("faceDetections2_absent", wordAt("faceDetections[2]", 0),
                                              STATUS_UNEXPECTED_NULL, fromPath("faceDetections[2]")),
                readCase<DolbyFaceBeautyData>("skinColorInfos1_absent", wordAt("skinColorInfos[1]", 0),
                                              STATUS_UNEXPECTED_NULL, fromPath("skinColorInfos[1]")),
                readCase<IspStatisticsBatch>("IspStatisticsBatch_entries1_absent", wordAt("entries[1]", 0),
                                             STATUS_UNEXPECTED_NULL, fromPath("entries[1]")),
                readCase<SfInfo>("SfInfo_cropRect2_flag2", wordAt("cropRect2", 2), STATUS_OK, kNothing),
                readCase<HwcInfoV1>("HwcInfoV1_nnModelInfo_flagMinus1", wordAt("nnModelInfo", -1), STATUS_OK,
                                    kNothing),
                readCase<HwcInfoV1>("HwcInfoV1_sfInfo_cropRect2_flag2", wordAt("sfInfo.cropRect2", 2), STATUS_OK,
                                    kNothing),
                readCase<DolbyFaceBeautyData>("faceContours4_flag2", wordAt("faceContours[4]", 2), STATUS_OK,
                                              kNothing),
                readCase<IspStatistics128BinBatch4>("Batch4_entries3_flagMinus1", wordAt("entries[3]", -1),
                                                    STATUS_OK, kNothing)),
        caseName);

}  // namespace

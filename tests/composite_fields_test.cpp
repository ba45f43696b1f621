// Composite fields on real records: exact-length arrays and presence flags.
// Each case edits a complete wire image and says which leaves must keep the
// reader's old values.

#include "support/composite_cases.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace graphics_support;

// Serves both suites below: a case holds its own name, a record type, the edit to the wire image,
// the expected status and the leaves that must stay old, so a new case needs no new body. Fields
// are read in order, so fromPath names the field that stops the read, and what follows it stays
// old too. AiPqInfo's array2 shows the length rule: one element fewer gives 19, one more gives 21,
// and both end in STATUS_NO_MEMORY because only 20 fits. With flags, 0 stops the read at that
// record, while 2 and -1 read on to STATUS_OK with kNothing left old.
TEST_P(CompositeFieldTest, ReadHoldsExactlyWhatTheWireReached) { GetParam().check(); }

// Any count but the declared one is refused before an element is stored:
// the array and everything after it keep their old values. The length check
// refuses it, unless the parcel does first: a count below -1, or one whose
// elements run past the end of the data (an array at the end of the image
// with one element more).
INSTANTIATE_TEST_SUITE_P(
        RefusedLength, CompositeFieldTest,
        testing::Values(
                readCase("AiPqInfo_array2_19", "AiPqInfo", countBy("array2", -1), STATUS_NO_MEMORY, fromPath("array2")),
                readCase("AiPqInfo_array2_21", "AiPqInfo", countBy("array2", 1), STATUS_NO_MEMORY, fromPath("array2")),
                readCase("AiPqInfo_array2_null", "AiPqInfo", wordAt("array2", -1), STATUS_NO_MEMORY,
                         fromPath("array2")),
                readCase("NnModelInfo_array15_63", "NnModelInfo", countBy("array15", -1), STATUS_NO_MEMORY,
                         fromPath("array15")),
                readCase("NnModelInfo_array15_65", "NnModelInfo", countBy("array15", 1), STATUS_NOT_ENOUGH_DATA,
                         fromPath("array15")),
                readCase("SmvrInfo_array2_31", "SmvrInfo", countBy("array2", -1), STATUS_NO_MEMORY, fromPath("array2")),
                readCase("TimestampInfo_array3_13", "TimestampInfo", countBy("array3", 1), STATUS_NOT_ENOUGH_DATA,
                         fromPath("array3")),
                readCase("CustomizedVideoData_array1_1023", "CustomizedVideoData", countBy("array1", -1),
                         STATUS_NO_MEMORY, fromPath("array1")),
                readCase("CustomizedVideoData_array8_11", "CustomizedVideoData", countBy("array8", -1),
                         STATUS_NO_MEMORY, fromPath("array8")),
                readCase("DolbyFaceDetection_array2_5", "DolbyFaceDetection", countBy("array2", 1), STATUS_NO_MEMORY,
                         fromPath("array2")),
                readCase("DolbyFaceContour_array2_69", "DolbyFaceContour", countBy("array2", 1), STATUS_NO_MEMORY,
                         fromPath("array2")),
                readCase("IspStatistics_array11_1025", "IspStatistics", countBy("array11", 1), STATUS_NOT_ENOUGH_DATA,
                         fromPath("array11")),
                readCase("IspStatistics128Bin_bins_min", "IspStatistics128Bin", wordAt("bins", INT32_MIN),
                         STATUS_BAD_VALUE, fromPath("bins")),
                readCase("faceDetections_14", "DolbyFaceBeautyData", countBy("faceDetections", -1), STATUS_NO_MEMORY,
                         fromPath("faceDetections")),
                readCase("faceContours_6", "DolbyFaceBeautyData", countBy("faceContours", 1), STATUS_NO_MEMORY,
                         fromPath("faceContours")),
                readCase("facialAttributes_4", "DolbyFaceBeautyData", countBy("facialAttributes", -1),
                         STATUS_NO_MEMORY, fromPath("facialAttributes")),
                readCase("skinColorInfos_3", "DolbyFaceBeautyData", countBy("skinColorInfos", 1), STATUS_NO_MEMORY,
                         fromPath("skinColorInfos")),
                readCase("IspStatisticsBatch_entries_3", "IspStatisticsBatch", countBy("entries", -1),
                         STATUS_NO_MEMORY, fromPath("entries")),
                readCase("Batch4_entries_3", "IspStatistics1024BinBatch4", countBy("entries", -1), STATUS_NO_MEMORY,
                         fromPath("entries")),
                readCase("Batch2_entries_1", "IspStatistics128BinBatch2", countBy("entries", -1), STATUS_NO_MEMORY,
                         fromPath("entries")),
                readCase("HwcInfoV1_aiPqInfo_array2_21", "HwcInfoV1", countBy("aiPqInfo.array2", 1), STATUS_NO_MEMORY,
                         fromPath("aiPqInfo.array2")),
                readCase("HwcInfoV1_nnModelInfo_array15_63", "HwcInfoV1", countBy("nnModelInfo.array15", -1),
                         STATUS_NO_MEMORY, fromPath("nnModelInfo.array15")),
                readCase("faceContours2_array2_67", "DolbyFaceBeautyData", countBy("faceContours[2].array2", -1),
                         STATUS_NO_MEMORY, fromPath("faceContours[2].array2")),
                readCase("Batch2_entries1_bins_1023", "IspStatistics1024BinBatch2", countBy("entries[1].bins", -1),
                         STATUS_NO_MEMORY, fromPath("entries[1].bins"))),
        caseName);

// A presence flag of 0 fails before the record is touched; any other value
// counts as present.
INSTANTIATE_TEST_SUITE_P(
        PresenceFlag, CompositeFieldTest,
        testing::Values(
                readCase("SfInfo_cropRect2_absent", "SfInfo", wordAt("cropRect2", 0), STATUS_UNEXPECTED_NULL,
                         fromPath("cropRect2")),
                readCase("SfInfo_cropRect3_absent", "SfInfo", wordAt("cropRect3", 0), STATUS_UNEXPECTED_NULL,
                         fromPath("cropRect3")),
                readCase("HwcInfoV1_firstChild_absent", "HwcInfoV1", wordAt("basicBufferInfo", 0),
                         STATUS_UNEXPECTED_NULL, fromPath("basicBufferInfo")),
                readCase("HwcInfoV1_fbtCacheInfo_absent", "HwcInfoV1", wordAt("fbtCacheInfo", 0),
                         STATUS_UNEXPECTED_NULL, fromPath("fbtCacheInfo")),
                readCase("HwcInfoV1_lastChild_absent", "HwcInfoV1", wordAt("pqQpSumInfo", 0), STATUS_UNEXPECTED_NULL,
                         fromPath("pqQpSumInfo")),
                readCase("HwcInfoV1_sfInfo_cropRect3_absent", "HwcInfoV1", wordAt("sfInfo.cropRect3", 0),
                         STATUS_UNEXPECTED_NULL, fromPath("sfInfo.cropRect3")),
                readCase("faceDetections2_absent", "DolbyFaceBeautyData", wordAt("faceDetections[2]", 0),
                         STATUS_UNEXPECTED_NULL, fromPath("faceDetections[2]")),
                readCase("skinColorInfos1_absent", "DolbyFaceBeautyData", wordAt("skinColorInfos[1]", 0),
                         STATUS_UNEXPECTED_NULL, fromPath("skinColorInfos[1]")),
                readCase("IspStatisticsBatch_entries1_absent", "IspStatisticsBatch", wordAt("entries[1]", 0),
                         STATUS_UNEXPECTED_NULL, fromPath("entries[1]")),
                readCase("SfInfo_cropRect2_flag2", "SfInfo", wordAt("cropRect2", 2), STATUS_OK, kNothing),
                readCase("HwcInfoV1_nnModelInfo_flagMinus1", "HwcInfoV1", wordAt("nnModelInfo", -1), STATUS_OK,
                         kNothing),
                readCase("HwcInfoV1_sfInfo_cropRect2_flag2", "HwcInfoV1", wordAt("sfInfo.cropRect2", 2), STATUS_OK,
                         kNothing),
                readCase("faceContours4_flag2", "DolbyFaceBeautyData", wordAt("faceContours[4]", 2), STATUS_OK,
                         kNothing),
                readCase("Batch4_entries3_flagMinus1", "IspStatistics128BinBatch4", wordAt("entries[3]", -1),
                         STATUS_OK, kNothing)),
        caseName);

}  // namespace

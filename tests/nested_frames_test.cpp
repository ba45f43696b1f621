// Composite fields at every level of nesting: nested frames that are short,
// long or bad, and writes that fail inside a nested frame.

#include "support/composite_cases.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace aidl::vendor::vantorel::hardware::graphics;
using namespace graphics_catalog;
using namespace graphics_support;

// A nested frame is governed by its own size header alone: a bad one fails
// the whole read, a short one leaves that record's later fields alone, a long
// one is skipped, and the container carries on at the nested frame's end.
INSTANTIATE_TEST_SUITE_P(
        NestedFrame, CompositeFieldTest,
        testing::Values(
                readCase<SfInfo>("SfInfo_cropRect3_size3", frameSize("cropRect3", 3), STATUS_BAD_VALUE,
                                 fromPath("cropRect3")),
                readCase<HwcInfoV1>("HwcInfoV1_fbtCacheInfo_size0", frameSize("fbtCacheInfo", 0), STATUS_BAD_VALUE,
                                    fromPath("fbtCacheInfo")),
                readCase<HwcInfoV1>("HwcInfoV1_sfInfo_cropRect2_sizeMinus1", frameSize("sfInfo.cropRect2", -1),
                                    STATUS_BAD_VALUE, fromPath("sfInfo.cropRect2")),
                readCase<DolbyFaceBeautyData>("facialAttributes3_size3", frameSize("facialAttributes[3]", 3),
                                              STATUS_BAD_VALUE, fromPath("facialAttributes[3]")),
                readCase<IspStatistics1024BinBatch4>("Batch4_entries2_size3", frameSize("entries[2]", 3),
                                                     STATUS_BAD_VALUE, fromPath("entries[2]")),
                readCase<SfInfo>("SfInfo_short_cropRect2", dropFrom("cropRect2", "value3"), STATUS_OK,
                                 withinAny({"cropRect2.value3", "cropRect2.value4"})),
                readCase<SfInfo>("SfInfo_short_outer", dropFrom("", "cropRect3"), STATUS_OK, fromPath("cropRect3")),
                readCase<HwcInfoV1>("HwcInfoV1_short_sfInfo_cropRect3", dropFrom("sfInfo.cropRect3", "value2"),
                                    STATUS_OK, withinAny({"sfInfo.cropRect3.value2", "sfInfo.cropRect3.value3",
                                               "sfInfo.cropRect3.value4"})),
                readCase<HwcInfoV1>("HwcInfoV1_short_sfInfo", dropFrom("sfInfo", "value7"), STATUS_OK,
                                    withinAny({"sfInfo.value7", "sfInfo.value8", "sfInfo.value9", "sfInfo.value10"})),
                readCase<HwcInfoV1>("HwcInfoV1_short_nnModelInfo", dropFrom("nnModelInfo", "array15"), STATUS_OK,
                                    withinAny({"nnModelInfo.array15"})),
                readCase<HwcInfoV1>("HwcInfoV1_short_outer_3children", dropFrom("", "fbtCacheInfo"), STATUS_OK,
                                    fromPath("fbtCacheInfo")),
                readCase<HwcInfoV1>("HwcInfoV1_headerOnly", frameSize("", 4), STATUS_OK, fromPath("")),
                readCase<DolbyFaceBeautyData>("faceContours1_headerOnly", dropFrom("faceContours[1]", "array1"),
                                              STATUS_OK, withinAny({"faceContours[1]"})),
                readCase<IspStatistics1024BinBatch2>("Batch2_entries0_short", dropFrom("entries[0]", "value7"),
                                                     STATUS_OK,
                                                     withinAny({"entries[0].value7", "entries[0].value8",
                                                                "entries[0].bins"})),
                readCase<IspStatisticsBatch>("IspStatisticsBatch_short_value2", dropFrom("", "value2"), STATUS_OK,
                                             withinAny({"value2"})),
                readCase<SfInfo>("SfInfo_long_cropRect2", addAtEnd("cropRect2"), STATUS_OK, kNothing),
                readCase<HwcInfoV1>("HwcInfoV1_long_sfInfo_cropRect3", addAtEnd("sfInfo.cropRect3"), STATUS_OK,
                                    kNothing),
                readCase<HwcInfoV1>("HwcInfoV1_long_basicBufferInfo", addAtEnd("basicBufferInfo"), STATUS_OK,
                                    kNothing),
                readCase<HwcInfoV1>("HwcInfoV1_long_outer", addAtEnd(""), STATUS_OK, kNothing),
                readCase<DolbyFaceBeautyData>("faceDetections14_long", addAtEnd("faceDetections[14]"), STATUS_OK,
                                              kNothing),
                readCase<IspStatisticsBatch>("IspStatisticsBatch_entries0_long", addAtEnd("entries[0]"), STATUS_OK,
                                             kNothing),
                readCase<IspStatistics128BinBatch4>("Batch4_long_outer", addAtEnd(""), STATUS_OK, kNothing),
                readCase<HwcInfoV1>("HwcInfoV1_outerEndsInsideFirstChild", outerEndsInside("basicBufferInfo", 12),
                                    STATUS_OK, fromPath("sfInfo")),
                readCase<DolbyFaceBeautyData>("outerEndsInsideFaceDetections", outerEndsInside("faceDetections", 8),
                                              STATUS_OK, fromPath("faceContours")),
                readCase<IspStatisticsBatch>("IspStatisticsBatch_outerEndsInsideEntries",
                                             outerEndsInside("entries", 40), STATUS_OK, fromPath("value2")),
                readCase<AiPqInfo>("AiPqInfo_outerEndsInsideArray2", outerEndsInside("array2", 8), STATUS_OK,
                                   fromPath("value3"))),
        caseName);

// A write that fails inside nested frames returns the status at once and
// leaves the placeholder in every frame still open.
template <typename Record>
Case failedWriteCase(std::string name, std::string failingField) {
    return {std::move(name), [=] {
                const Record sent = distinctRecord<Record>();
                const WireImage image = WireImage::of(sent);
                const int32_t failAt = image.field(failingField);
                Parcel parcel;
                parcel.limit(failAt);
                EXPECT_EQ(sent.writeToParcel(parcel), STATUS_NO_MEMORY);
                EXPECT_EQ(parcel.bytes(), image.writtenBefore(failAt));
            }};
}

class FailedWriteTest : public testing::TestWithParam<Case> {};
TEST_P(FailedWriteTest, LeavesOpenFramesWithTheirPlaceholder) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
        Nested, FailedWriteTest,
        testing::Values(failedWriteCase<HwcInfoV1>("HwcInfoV1_nnModelInfo_value5", "nnModelInfo.value5"),
                        failedWriteCase<HwcInfoV1>("HwcInfoV1_sfInfo_cropRect3_value4", "sfInfo.cropRect3.value4"),
                        failedWriteCase<HwcInfoV1>("HwcInfoV1_presenceFlag", "pqQpSumInfo"),
                        failedWriteCase<DolbyFaceBeautyData>("faceContours2_array2", "faceContours[2].array2"),
                        failedWriteCase<IspStatistics1024BinBatch4>("Batch4_entries3_flag", "entries[3]"),
                        failedWriteCase<IspStatisticsBatch>("IspStatisticsBatch_value2", "value2")),
        caseName);

}  // namespace

// Composite fields at every level of nesting: nested frames that are short,
// long or bad, and writes that fail inside a nested frame.

#include "support/composite_cases.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace graphics_support;

// A nested frame is governed by its own size header alone: a bad one fails
// the whole read, a short one leaves that record's later fields alone, a long
// one is skipped, and the container carries on at the nested frame's end.
INSTANTIATE_TEST_SUITE_P(
        NestedFrame, CompositeFieldTest,
        testing::Values(
                readCase("SfInfo_cropRect3_size3", "SfInfo", frameSize("cropRect3", 3), STATUS_BAD_VALUE,
                         fromPath("cropRect3")),
                readCase("HwcInfoV1_fbtCacheInfo_size0", "HwcInfoV1", frameSize("fbtCacheInfo", 0), STATUS_BAD_VALUE,
                         fromPath("fbtCacheInfo")),
                readCase("HwcInfoV1_sfInfo_cropRect2_sizeMinus1", "HwcInfoV1", frameSize("sfInfo.cropRect2", -1),
                         STATUS_BAD_VALUE, fromPath("sfInfo.cropRect2")),
                readCase("facialAttributes3_size3", "DolbyFaceBeautyData", frameSize("facialAttributes[3]", 3),
                         STATUS_BAD_VALUE, fromPath("facialAttributes[3]")),
                readCase("Batch4_entries2_size3", "IspStatistics1024BinBatch4", frameSize("entries[2]", 3),
                         STATUS_BAD_VALUE, fromPath("entries[2]")),
                readCase("SfInfo_short_cropRect2", "SfInfo", dropFrom("cropRect2", "value3"), STATUS_OK,
                         withinAny({"cropRect2.value3", "cropRect2.value4"})),
                readCase("SfInfo_short_outer", "SfInfo", dropFrom("", "cropRect3"), STATUS_OK, fromPath("cropRect3")),
                readCase("HwcInfoV1_short_sfInfo_cropRect3", "HwcInfoV1", dropFrom("sfInfo.cropRect3", "value2"),
                         STATUS_OK,
                         withinAny({"sfInfo.cropRect3.value2", "sfInfo.cropRect3.value3", "sfInfo.cropRect3.value4"})),
                readCase("HwcInfoV1_short_sfInfo", "HwcInfoV1", dropFrom("sfInfo", "value7"), STATUS_OK,
                         withinAny({"sfInfo.value7", "sfInfo.value8", "sfInfo.value9", "sfInfo.value10"})),
                readCase("HwcInfoV1_short_nnModelInfo", "HwcInfoV1", dropFrom("nnModelInfo", "array15"), STATUS_OK,
                         withinAny({"nnModelInfo.array15"})),
                readCase("HwcInfoV1_short_outer_3children", "HwcInfoV1", dropFrom("", "fbtCacheInfo"), STATUS_OK,
                         fromPath("fbtCacheInfo")),
                readCase("HwcInfoV1_headerOnly", "HwcInfoV1", frameSize("", 4), STATUS_OK, fromPath("")),
                readCase("faceContours1_headerOnly", "DolbyFaceBeautyData", dropFrom("faceContours[1]", "array1"),
                         STATUS_OK, withinAny({"faceContours[1]"})),
                readCase("Batch2_entries0_short", "IspStatistics1024BinBatch2", dropFrom("entries[0]", "value7"),
                         STATUS_OK, withinAny({"entries[0].value7", "entries[0].value8", "entries[0].bins"})),
                readCase("IspStatisticsBatch_short_value2", "IspStatisticsBatch", dropFrom("", "value2"), STATUS_OK,
                         withinAny({"value2"})),
                readCase("SfInfo_long_cropRect2", "SfInfo", addAtEnd("cropRect2"), STATUS_OK, kNothing),
                readCase("HwcInfoV1_long_sfInfo_cropRect3", "HwcInfoV1", addAtEnd("sfInfo.cropRect3"), STATUS_OK,
                         kNothing),
                readCase("HwcInfoV1_long_basicBufferInfo", "HwcInfoV1", addAtEnd("basicBufferInfo"), STATUS_OK,
                         kNothing),
                readCase("HwcInfoV1_long_outer", "HwcInfoV1", addAtEnd(""), STATUS_OK, kNothing),
                readCase("faceDetections14_long", "DolbyFaceBeautyData", addAtEnd("faceDetections[14]"), STATUS_OK,
                         kNothing),
                readCase("IspStatisticsBatch_entries0_long", "IspStatisticsBatch", addAtEnd("entries[0]"), STATUS_OK,
                         kNothing),
                readCase("Batch4_long_outer", "IspStatistics128BinBatch4", addAtEnd(""), STATUS_OK, kNothing),
                readCase("HwcInfoV1_outerEndsInsideFirstChild", "HwcInfoV1", outerEndsInside("basicBufferInfo", 12),
                         STATUS_OK, fromPath("sfInfo")),
                readCase("outerEndsInsideFaceDetections", "DolbyFaceBeautyData", outerEndsInside("faceDetections", 8),
                         STATUS_OK, fromPath("faceContours")),
                readCase("IspStatisticsBatch_outerEndsInsideEntries", "IspStatisticsBatch",
                         outerEndsInside("entries", 40), STATUS_OK, fromPath("value2")),
                readCase("AiPqInfo_outerEndsInsideArray2", "AiPqInfo", outerEndsInside("array2", 8), STATUS_OK,
                         fromPath("value3"))),
        caseName);

// A write that fails inside nested frames returns the status at once and
// leaves the placeholder in every frame still open.
Case failedWriteCase(std::string name, std::string record, std::string failingField) {
    // The name is moved into the case, while the record and field names are copied into the
    // closure, which runs after this function has returned and its parameters are gone.
    return {std::move(name), [=] {
                const RecordProbe& probe = probeOf(record);
                // Serves twice: it gives the place of the failure and the bytes expected up to it.
                const WireImage image = probe.image();
                // The offset of the failing field within the whole record's data, nested frames
                // included, so a path such as sfInfo.cropRect3.value4 gives a position counted
                // from the start of the outer frame.
                const int32_t failAt = image.field(failingField);
                // The offset doubles as the data size limit: everything before the field fits
                // exactly, and the field's own write is the first that would grow past it.
                const ProbedWrite written = probe.writeLimited(failAt);
                // The status that a parcel gives when a write would pass its data size limit; the
                // records must hand it on unchanged through each enclosing frame.
                EXPECT_EQ(written.status, STATUS_NO_MEMORY);
                // Compares every byte, so a frame that filled in its size after the failure shows
                // up as well as a write that went on past it. With a failure in
                // sfInfo.cropRect3.value4, three size headers are still open: cropRect3's,
                // sfInfo's and the outer one.
                EXPECT_EQ(written.bytes, image.writtenBefore(failAt));
            }};
}

// A separate suite from CompositeFieldTest, so that write failures can be run and filtered apart
// from the nested frame cases.
class FailedWriteTest : public testing::TestWithParam<Case> {};
// The work sits in the case's closure, so the body only calls it and a new case needs no new test
// code.
TEST_P(FailedWriteTest, LeavesOpenFramesWithTheirPlaceholder) { GetParam().check(); }

// The failing fields differ in how many frames are open around them. nnModelInfo.value5 fails two
// frames deep and sfInfo.cropRect3.value4 three deep. value2 of IspStatisticsBatch comes after its
// entries, so by then the nested frames are closed and only the outer one is left with its
// placeholder. faceContours[2] and entries[3] fail in a later element of an array, after its
// earlier elements have been written. Two cases name the composite itself rather than a field in
// it, so the write stops before that composite's own contents.
INSTANTIATE_TEST_SUITE_P(
        Nested, FailedWriteTest,
        testing::Values(failedWriteCase("HwcInfoV1_nnModelInfo_value5", "HwcInfoV1", "nnModelInfo.value5"),
                        failedWriteCase("HwcInfoV1_sfInfo_cropRect3_value4", "HwcInfoV1", "sfInfo.cropRect3.value4"),
                        failedWriteCase("HwcInfoV1_presenceFlag", "HwcInfoV1", "pqQpSumInfo"),
                        failedWriteCase("faceContours2_array2", "DolbyFaceBeautyData", "faceContours[2].array2"),
                        failedWriteCase("Batch4_entries3_flag", "IspStatistics1024BinBatch4", "entries[3]"),
                        failedWriteCase("IspStatisticsBatch_value2", "IspStatisticsBatch", "value2")),
        caseName);

}  // namespace

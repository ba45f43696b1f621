// Composite fields on real records, at every level of nesting: exact-length
// arrays, presence flags, nested frames that are short, long or bad, and
// writes that fail inside a nested frame. Each case edits a complete wire
// image and says which leaves must keep the reader's old values.

#include "catalog/parcel.h"
#include "catalog/samples.h"
#include "support/wire_image.h"

#include <aidl/vendor/vantorel/hardware/graphics/Graphics.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using namespace aidl::vendor::vantorel::hardware::graphics;
using namespace graphics_catalog;
using namespace graphics_support;

using Edit = std::function<void(WireImage&)>;
using Selection = std::function<bool(const std::string&)>;

struct Case {
    std::string name;
    std::function<void()> check;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Edits the complete image of a record with distinct values, reads it into a
// record holding old values, and checks the status, the leaves that keep
// their old values (all others must hold the sent ones) and, on success, that
// the reader ends at the frame's declared end.
template <typename Record>
Case readCase(std::string name, Edit edit, binder_status_t status, Selection keepsOld) {
    return {std::move(name), [=] {
                const Record sent = distinctRecord<Record>();
                const Record old = oldRecord<Record>();
                WireImage image = WireImage::of(sent);
                edit(image);
                Parcel parcel = image.parcel();
                Record read = old;
                EXPECT_EQ(read.readFromParcel(parcel), status);
                EXPECT_EQ(differences(read, blend(sent, old, keepsOld)), std::vector<std::string>{});
                if (status == STATUS_OK) {
                    EXPECT_EQ(parcel.position(), image.frameEnd(""));
                }
            }};
}

Edit countBy(std::string path, int32_t delta) {
    return [=](WireImage& image) { image.setWord(image.field(path), image.word(image.field(path)) + delta); };
}
Edit wordAt(std::string path, int32_t value) {
    return [=](WireImage& image) { image.setWord(image.field(path), value); };
}
Edit frameSize(std::string path, int32_t size) {
    return [=](WireImage& image) { image.setSize(path, size); };
}
Edit dropFrom(std::string frame, std::string field) {
    return [=](WireImage& image) { image.dropFieldsFrom(frame, field); };
}
Edit addAtEnd(std::string frame) {
    return [=](WireImage& image) { image.addAtEnd(frame, {-1, 0, 0x7fffffff}); };
}
// The outermost frame declares an end `bytes` into the field at `path`.
Edit outerEndsInside(std::string path, int32_t bytes) {
    return [=](WireImage& image) { image.setSize("", image.field(path) + bytes - image.frameStart("")); };
}
const Selection kNothing = [](const std::string&) { return false; };

class CompositeFieldTest : public testing::TestWithParam<Case> {};
TEST_P(CompositeFieldTest, ReadHoldsExactlyWhatTheWireReached) { GetParam().check(); }

std::string caseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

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

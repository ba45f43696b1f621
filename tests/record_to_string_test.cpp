// Printing of records: the exact text of a small, a nested, an 8-bit and a
// record-array record. Comparison, on every record, is in
// record_operators_test.h.

#include "catalog/samples.h"

#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceDetection.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFacialAttribute.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128Bin.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128BinBatch2.h>
#include <aidl/vendor/vantorel/hardware/graphics/SfInfo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace aidl::vendor::vantorel::hardware::graphics;
using namespace graphics_catalog;

// "0, 0, 0": how an untouched stretch of an array prints.
std::string zeros(size_t count) {
    std::string out;
    // The separator goes before every element but the first, so a caller that joins the result to
    // another element adds its own ", " on that side.
    for (size_t i = 0; i < count; ++i) out += i == 0 ? "0" : ", 0";
    return out;
}

TEST(RecordToString, SmallRecord) {
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((CropRect{0, 0, 1920, 1080}.toString()), "CropRect{value1: 0, value2: 0, value3: 1920, value4: 1080}");
    EXPECT_EQ((CropRect{std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max()}.toString()),
              "CropRect{value1: -2147483648, value2: -1, value3: 0, value4: 2147483647}");
}

TEST(RecordToString, EightBitFieldsAsNumbers) {
    // An int8_t put straight into a stream prints as a character, so 'A' must come out as 65. The
    // 70000 would not survive being narrowed to a byte.
    const DolbyFacialAttribute attribute{-128, 127, 'A', 70000, 0, -1};
    EXPECT_EQ(attribute.toString(),
              "DolbyFacialAttribute{value1: -128, value2: 127, value3: 65, value4: 70000, value5: 0, value6: -1}");
}

TEST(RecordToString, NestedRecordsAndPrimitiveArrays) {
    // Fields not assigned here are expected to print as 0, so this rests on the record's default
    // member values. One crop is set whole and the other in its last value only, so swapping the
    // two would change the text.
    SfInfo sf;
    sf.value1 = 7;
    sf.cropRect2 = {0, 0, 1920, 1080};
    sf.cropRect3.value4 = -4;
    sf.value10 = 10;
    EXPECT_EQ(sf.toString(),
              "SfInfo{value1: 7, cropRect2: CropRect{value1: 0, value2: 0, value3: 1920, value4: 1080}, "
              "cropRect3: CropRect{value1: 0, value2: 0, value3: 0, value4: -4}, value4: 0, value5: 0, value6: 0, "
              "value7: 0, value8: 0, value9: 0, value10: 10}");

    const DolbyFaceDetection face{1, {2, -3, 4, 5}, 6};
    EXPECT_EQ(face.toString(), "DolbyFaceDetection{value1: 1, array2: [2, -3, 4, 5], value3: 6}");
}

TEST(RecordToString, RecordArray) {
    IspStatistics128BinBatch2 batch;
    // The values sit at opposite ends of the two elements: the first bin of one and the last bin
    // of the other. Each bins list is therefore one value and 127 zeros, which shows both element
    // order and bin order.
    batch.entries[0].value1 = 1;
    batch.entries[0].value7 = std::numeric_limits<int64_t>::min();
    batch.entries[0].bins[0] = 5;
    batch.entries[1].value8 = std::numeric_limits<int64_t>::max();
    batch.entries[1].bins[127] = -1;
    EXPECT_EQ(batch.toString(),
              "IspStatistics128BinBatch2{entries: ["
              "IspStatistics128Bin{value1: 1, value2: 0, value3: 0, value4: 0, value5: 0, value6: 0, "
              "value7: -9223372036854775808, value8: 0, bins: [5, " + zeros(127) + "]}, "
              "IspStatistics128Bin{value1: 0, value2: 0, value3: 0, value4: 0, value5: 0, value6: 0, "
              "value7: 0, value8: 9223372036854775807, bins: [" + zeros(127) + ", -1]}]}");
}

}  // namespace

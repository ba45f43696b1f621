// The exact bytes of one record per family, and reads across record types.

#include "catalog/parcel.h"
#include "catalog/samples.h"
#include "support/wire_image.h"

#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceContour.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFacialAttribute.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics1024Bin.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics1024BinBatch2.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128Bin.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128BinBatch2.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128BinBatch4.h>
#include <aidl/vendor/vantorel/hardware/graphics/SfInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/TimestampInfo.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace aidl::vendor::vantorel::hardware::graphics;
using namespace graphics_catalog;
using namespace graphics_support;

// Comparing the result of differences() with this empty list, rather than testing a bool, makes a
// failure print the entries that differ.
const std::vector<std::string> kNoDifference;

// One record of each family, byte for byte.
TEST(GoldenBytes, SfInfoNestsTwoFlaggedCropRectFrames) {
    // The values 1 to 16 are all different, so each word of the dump can be traced to one leaf.
    // The leading 0x54 is 84 bytes, 21 words with the size word itself included. Each crop is a
    // flag of 1, then its own frame of 0x14, or 20 bytes: the size word and four int32s. The flag
    // lies outside those 20 bytes.
    const SfInfo record{1, {2, 3, 4, 5}, {6, 7, 8, 9}, 10, 11, 12, 13, 14, 15, 16};
    Parcel parcel;
    ASSERT_EQ(record.writeToParcel(parcel), STATUS_OK);
    EXPECT_EQ(hexWords(parcel.bytes()),
              "54000000 01000000 "
              "01000000 14000000 02000000 03000000 04000000 05000000 "
              "01000000 14000000 06000000 07000000 08000000 09000000 "
              "0a000000 0b000000 0c000000 0d000000 0e000000 0f000000 10000000");
}

TEST(GoldenBytes, TimestampInfoCarriesInt64sThenACountedArray) {
    // Each int64 takes two words, low half first: 1 << 32 gives a zero word and then 1, so swapped
    // halves would show. The first one starts right after the 4-byte size, with no padding to 8.
    // The size 0x48 is 4 + 2*8 + 4 + 12*4 = 72.
    const TimestampInfo record{-2, int64_t{1} << 32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    Parcel parcel;
    ASSERT_EQ(record.writeToParcel(parcel), STATUS_OK);
    EXPECT_EQ(hexWords(parcel.bytes()),
              "48000000 feffffff ffffffff 00000000 01000000 0c000000 "
              "01000000 02000000 03000000 04000000 05000000 06000000 "
              "07000000 08000000 09000000 0a000000 0b000000 0c000000");
}

TEST(GoldenBytes, DolbyFacialAttributeSignExtendsItsBytes) {
    // Each scalar byte fills a whole word, so the frame is seven words, 0x1c bytes. -128 becomes
    // 80ffffff, and 0x01020304 shows the little-endian order.
    const DolbyFacialAttribute record{-1, 2, -128, 0x01020304, 127, 0};
    Parcel parcel;
    ASSERT_EQ(record.writeToParcel(parcel), STATUS_OK);
    EXPECT_EQ(hexWords(parcel.bytes()), "1c000000 ffffffff 02000000 80ffffff 04030201 7f000000 00000000");
}

TEST(GoldenBytes, DolbyFaceContourPacksItsByteArray) {
    // Only the first two elements and the last are set; the checks below count on the others being
    // zero.
    DolbyFaceContour record;
    record.array2[0] = -128;
    record.array2[1] = 127;
    record.array2[67] = -1;
    const WireImage image = WireImage::of(record);
    // This is the offset of the array's count word; the elements start 4 bytes after it. In an
    // array they take one byte each, unlike the scalar bytes of the test above.
    const int32_t bytes = image.field("array2");
    EXPECT_EQ(image.word(bytes), 68);
    EXPECT_EQ(hexWords({image.bytes().begin() + bytes + 4, image.bytes().begin() + bytes + 8}), "807f0000");
    // Elements 64 to 67 share this word. The -1 is its highest byte, so the word reads 0xff000000,
    // which is -16777216 as an int32.
    EXPECT_EQ(image.word(bytes + 4 + 64), -16777216) << "last word: 0, 0, 0, -1";
    // 68 is a multiple of four, so the next field follows the elements with no padding between.
    EXPECT_EQ(image.field("value3"), bytes + 4 + 68);
}

TEST(GoldenBytes, IspStatistics128BinBatch2FramesEachElement) {
    const WireImage image = WireImage::of(IspStatistics128BinBatch2{});
    // header, count, then per element: flag, element frame of 4 + 6*4 + 2*8 + 4 + 128*4 bytes
    EXPECT_EQ(image.size(), 4 + 4 + 2 * (4 + 560));
    // 1136 is the whole image, 4 + 4 + 2 * 564, since the outer size counts itself. An element's
    // 560 leaves out the flag in front of it.
    EXPECT_EQ((std::vector<int32_t>{image.word(0), image.word(4), image.word(8), image.word(12)}),
              (std::vector<int32_t>{1136, 2, 1, 560}));
    // The header and count take 8 bytes and the first element 564, so the second element's flag is
    // at 572 and its frame at 576. field() gives the flag's offset, frameStart() the one past it.
    EXPECT_EQ(image.frameStart("entries[1]"), 8 + 564 + 4);
    EXPECT_EQ(image.word(image.field("entries[1]")), 1);
}

// Reads of one record's frame by a record of another type: the shapes they
// share arrive, and the first difference is refused by its length check.
TEST(CrossType, BinRecordsShareTheirScalarsAndDifferInTheBinCount) {
    const IspStatistics128Bin small = distinctRecord<IspStatistics128Bin>();
    Parcel parcel;
    ASSERT_EQ(small.writeToParcel(parcel), STATUS_OK);
    parcel.seek(0);
    // The target starts with known old values, so a field the read never reached can be told from
    // one it stored.
    IspStatistics1024Bin large = oldRecord<IspStatistics1024Bin>();
    EXPECT_EQ(large.readFromParcel(parcel), STATUS_NO_MEMORY);
    // A failed read is not rolled back: what came before the refused count stays stored. int64_t
    // is the element type because value7 and value8 are that wide.
    EXPECT_EQ((std::vector<int64_t>{large.value1, large.value6, large.value7, large.value8}),
              (std::vector<int64_t>{small.value1, small.value6, small.value7, small.value8}));
    // The count is checked before any bin is stored, so the old bins remain.
    EXPECT_EQ(large.bins, oldRecord<IspStatistics1024Bin>().bins);

    const IspStatistics1024Bin sentLarge = distinctRecord<IspStatistics1024Bin>();
    // The parcel is reused from its start. The larger record is longer than the one written
    // before, so it covers all the earlier bytes.
    parcel.seek(0);
    ASSERT_EQ(sentLarge.writeToParcel(parcel), STATUS_OK);
    parcel.seek(0);
    IspStatistics128Bin readSmall = oldRecord<IspStatistics128Bin>();
    // A count that is too large is refused just like one that is too small; the 1024 bins are not
    // cut down to 128.
    EXPECT_EQ(readSmall.readFromParcel(parcel), STATUS_NO_MEMORY);
    EXPECT_EQ(readSmall.value8, sentLarge.value8);
    EXPECT_EQ(readSmall.bins, oldRecord<IspStatistics128Bin>().bins);
}

TEST(CrossType, BatchOfTwoReadAsBatchOfFourIsRefusedWhole) {
    Parcel parcel;
    ASSERT_EQ(distinctRecord<IspStatistics128BinBatch2>().writeToParcel(parcel), STATUS_OK);
    parcel.seek(0);
    const IspStatistics128BinBatch4 old = oldRecord<IspStatistics128BinBatch4>();
    IspStatistics128BinBatch4 read = old;
    // The element count directly follows the frame size, so 2 against 4 is refused before any
    // element is read and the target stays as it was.
    EXPECT_EQ(read.readFromParcel(parcel), STATUS_NO_MEMORY);
    EXPECT_EQ(differences(read, old), kNoDifference);
}

TEST(CrossType, LargeBinBatchReadAsSmallBinBatchFailsAtTheFirstElementsBins) {
    const IspStatistics1024BinBatch2 sent = distinctRecord<IspStatistics1024BinBatch2>();
    Parcel parcel;
    ASSERT_EQ(sent.writeToParcel(parcel), STATUS_OK);
    parcel.seek(0);
    const IspStatistics128BinBatch2 old = oldRecord<IspStatistics128BinBatch2>();
    IspStatistics128BinBatch2 read = old;
    // Both batches hold two elements, so the outer count passes. The first element's scalars are
    // then read, and its bin count, 1024 against 128, stops the read.
    EXPECT_EQ(read.readFromParcel(parcel), STATUS_NO_MEMORY);
    EXPECT_EQ(read.entries[0].value1, sent.entries[0].value1);
    EXPECT_EQ(read.entries[0].value8, sent.entries[0].value8);
    // The first element's scalars are taken from the result itself, so what this comparison checks
    // is that its bins and the whole second element kept their old values.
    IspStatistics128BinBatch2 expected = old;
    expected.entries[0] = read.entries[0];
    expected.entries[0].bins = old.entries[0].bins;
    EXPECT_EQ(differences(read, expected), kNoDifference);
}

}  // namespace

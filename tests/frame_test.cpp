// The frame rules, shown on CropRect (four int32 fields) and FrameNumberInfo
// (one int64): size header checks, early stop, skipping, failures.

#include "catalog/parcel.h"
#include "catalog/samples.h"

#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>
#include <aidl/vendor/vantorel/hardware/graphics/FrameNumberInfo.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

using aidl::vendor::vantorel::hardware::graphics::CropRect;
using aidl::vendor::vantorel::hardware::graphics::FrameNumberInfo;
using graphics_catalog::differences;
using graphics_catalog::hexWords;
using graphics_catalog::Parcel;

// Differs from kSent in each of the four fields, so a value found after a read shows without doubt
// whether it was kept or replaced.
const CropRect kOld = {11, 12, 13, 14};
const CropRect kSent = {INT32_MIN, -1, 0, INT32_MAX};

TEST(Frame, WritesSizeHeaderThenFieldsAndReadsThemBack) {
    Parcel parcel;
    ASSERT_EQ(kSent.writeToParcel(parcel), STATUS_OK);
    // Words are shown byte by byte, lowest byte first: 14000000 is 0x14 = 20, the 4-byte header
    // plus four 4-byte fields, and INT32_MIN, 0x80000000, appears as 00000080.
    EXPECT_EQ(hexWords(parcel.bytes()), "14000000 00000080 ffffffff 00000000 ffffff7f");
    EXPECT_EQ(parcel.position(), 20);

    parcel.seek(0);
    CropRect read = kOld;
    ASSERT_EQ(read.readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(differences(read, kSent), std::vector<std::string>{});
    EXPECT_EQ(parcel.position(), 20);
}

TEST(Frame, SizeHeaderCountsFromWhereTheFrameStarts) {
    Parcel parcel = Parcel::ofWords({7, 7});
    parcel.seek(8);
    const FrameNumberInfo sent{INT64_MIN};
    ASSERT_EQ(sent.writeToParcel(parcel), STATUS_OK);
    // The header is 0c = 12, which is 4 + 8, although the frame ends at byte 20 of the parcel. The
    // int64 follows the header directly, low word first, with no padding.
    EXPECT_EQ(hexWords(parcel.bytes()), "07000000 07000000 0c000000 00000000 00000080");
    parcel.seek(8);
    FrameNumberInfo read{5};
    ASSERT_EQ(read.readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(read.frameNumber, INT64_MIN);
}

// One read of a CropRect frame. The words need not match the size in their header: they may run on
// past it or stop short of it, which is how the cases tell the frame's end from the parcel's end.
struct ReadCase {
    const char* name;
    std::vector<int32_t> words;  // the frame, starting at `start`
    binder_status_t status;
    int32_t end;             // position after the read, relative to the frame's start
    const char* updated;     // per field: 'N' took the sent value, 'O' kept the old one
    int32_t start = 0;
};

// GoogleTest finds this by its name and prints a failing case by its label instead of dumping the
// struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class FrameReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FrameReadTest, ReadsWhatTheFrameHoldsAndKeepsTheRest) {
    const ReadCase& c = GetParam();
    // Puts zero words in front of the frame, one for start 4; start must be a multiple of 4, since
    // the division drops the rest.
    std::vector<int32_t> words(static_cast<size_t>(c.start / 4), 0);
    words.insert(words.end(), c.words.begin(), c.words.end());
    Parcel parcel = Parcel::ofBytes(Parcel::wordBytes(words));
    parcel.seek(c.start);

    CropRect read = kOld;
    EXPECT_EQ(read.readFromParcel(parcel), c.status);
    EXPECT_EQ(parcel.position() - c.start, c.end);
    // Pointers to members in wire order, so that index i picks the same field as the letter
    // updated[i].
    const int32_t CropRect::*fields[] = {&CropRect::value1, &CropRect::value2, &CropRect::value3,
                                         &CropRect::value4};
    for (size_t i = 0; i < 4; ++i) {
        const CropRect& expected = c.updated[i] == 'N' ? kSent : kOld;
        EXPECT_EQ(read.*fields[i], expected.*fields[i]) << "field " << i + 1;
    }
}

constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;

// A reader tests for the frame's end before each field and finally moves to start + size. For size
// 10, value2 starts at 8 and is read up to 12, value3 is not begun, and the position returns to
// 10. At start 4, size kMax - 4 ends exactly at kMax and is accepted, even far beyond the data;
// one more would overflow int32, so it is refused with just the header consumed. When the parcel
// has 12 of 20 promised bytes, value3 fails and the position stays at 12.
INSTANTIATE_TEST_SUITE_P(
        CropRect, FrameReadTest,
        testing::Values(
                ReadCase{"complete", {20, kMin, -1, 0, kMax}, STATUS_OK, 20, "NNNN"},
                ReadCase{"headerOnly", {4, kMin, -1, 0, kMax}, STATUS_OK, 4, "OOOO"},
                ReadCase{"firstTwoFields", {12, kMin, -1, 0, kMax}, STATUS_OK, 12, "NNOO"},
                // value2 starts inside the frame, so it is read whole; then the stop test ends the read.
                ReadCase{"endsInsideValue2", {10, kMin, -1, 0, kMax}, STATUS_OK, 10, "NNOO"},
                ReadCase{"newerWriterFifthValue", {24, kMin, -1, 0, kMax, 99}, STATUS_OK, 24, "NNNN"},
                ReadCase{"size3", {3, kMin, -1, 0, kMax}, STATUS_BAD_VALUE, 4, "OOOO"},
                ReadCase{"size0", {0, kMin, -1, 0, kMax}, STATUS_BAD_VALUE, 4, "OOOO"},
                ReadCase{"sizeMinus5", {-5, kMin, -1, 0, kMax}, STATUS_BAD_VALUE, 4, "OOOO"},
                ReadCase{"endAtLargestPosition", {kMax - 4, kMin, -1, 0, kMax}, STATUS_OK, kMax - 4, "NNNN", 4},
                ReadCase{"endOneBeyondLargestPosition", {kMax - 3, kMin, -1, 0, kMax}, STATUS_BAD_VALUE, 4,
                         "OOOO", 4},
                ReadCase{"parcelEndsAfterValue2", {20, kMin, -1}, STATUS_NOT_ENOUGH_DATA, 12, "NNOO"},
                ReadCase{"parcelEndsInsideHeader", {}, STATUS_NOT_ENOUGH_DATA, 0, "OOOO"}),
        [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(Frame, ReaderLeavesThePositionWhereTheNextFrameBegins) {
    // The first frame is 24 bytes, so after four fields, at 20, the reader must skip the fifth
    // value to find the header 8 at 24. That second frame has room for value1 alone, and value2
    // stays old.
    Parcel parcel = Parcel::ofWords({24, 1, 2, 3, 4, 5, /* next frame: */ 8, 77});
    CropRect first = kOld;
    CropRect second = kOld;
    ASSERT_EQ(first.readFromParcel(parcel), STATUS_OK);
    ASSERT_EQ(second.readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(second.value1, 77);
    EXPECT_EQ(second.value2, kOld.value2);
}

TEST(Frame, SingleInt64FieldKeepsAll64Bits) {
    // 1 << 40 has its single set bit in the upper half, so a codec that kept just 32 bits would
    // return 0.
    for (const int64_t value : {INT64_MIN, INT64_MAX, int64_t{-1}, int64_t{1} << 40}) {
        Parcel parcel;
        ASSERT_EQ(FrameNumberInfo{value}.writeToParcel(parcel), STATUS_OK);
        parcel.seek(0);
        FrameNumberInfo read{3};
        ASSERT_EQ(read.readFromParcel(parcel), STATUS_OK);
        EXPECT_EQ(read.frameNumber, value);
    }
}

// A write that fails at a chosen byte leaves the placeholder 0 and the fields
// before the failing one; the record is never changed by writing.
TEST(Frame, FailedWriteLeavesPlaceholderAndEarlierFields) {
    // The words of a successful write; the cases below expect a prefix of them.
    const std::vector<int32_t> complete = {20, kMin, -1, 0, kMax};
    for (int32_t limit = 0; limit < 20; ++limit) {
        Parcel parcel;
        parcel.limit(limit);
        CropRect sender = kSent;
        EXPECT_EQ(sender.writeToParcel(parcel), STATUS_NO_MEMORY) << "limit " << limit;
        // A word that does not fit whole is not written, so limit 10 leaves 10 / 4 = 2 words, the
        // header and value1. Limits 0 to 3 leave none, hence the check for empty below.
        std::vector<int32_t> expected(complete.begin(), complete.begin() + limit / 4);
        // The real size, 20, is filled in after the last field, so a write that fails earlier
        // still shows the placeholder.
        if (!expected.empty()) expected[0] = 0;
        EXPECT_EQ(parcel.words(), expected) << "limit " << limit;
        EXPECT_EQ(differences(sender, CropRect{kMin, -1, 0, kMax}), std::vector<std::string>{});
    }
}

}  // namespace

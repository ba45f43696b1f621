// Our parcel layer: the platform's byte layout, bounds-checked reads, the
// data size limit hook, in-place overwrites, and what each operation leaves
// behind when it fails.

#include "catalog/parcel.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>

namespace {

using graphics_catalog::hexWords;
using graphics_catalog::Parcel;

struct LayoutCase {
    const char* name;
    std::function<binder_status_t(AParcel*)> write;
    // Bytes in the order they lie in the parcel, spaced after every four, so a little-endian 1
    // reads 01000000.
    const char* hex;
};

const int32_t kInts[] = {1, -2};
const int64_t kLongs[] = {0x0102030405060708LL};
// Five elements do not fill whole words, so the packed array needs three bytes of padding after ff
// 02 7f 80 05.
const int8_t kBytes[] = {-1, 2, 127, -128, 5};

// Needs no array data, since each element is made from its index: 100 and 101, or 0x64 and 0x65
// after the count of 2.
binder_status_t writeTwoElements(AParcel* parcel) {
    return AParcel_writeParcelableArray(parcel, nullptr, 2, [](AParcel* p, const void*, size_t index) {
        return AParcel_writeInt32(p, static_cast<int32_t>(100 + index));
    });
}

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, WritesThePlatformLayout) {
    Parcel parcel;
    ASSERT_EQ(GetParam().write(parcel), STATUS_OK);
    EXPECT_EQ(hexWords(parcel.bytes()), GetParam().hex);
    EXPECT_EQ(parcel.position(), parcel.size());
}

// A reused parcel holds old bytes that are not zero: everything the layout
// holds, padding included, must be written, not inherited.
TEST_P(LayoutTest, WritesTheSameOverOldData) {
    // Sixty-four bytes are more than any case writes, the longest taking twelve, so each write
    // lands wholly on old data.
    Parcel parcel = Parcel::ofBytes(std::vector<uint8_t>(64, 0xee));
    ASSERT_EQ(GetParam().write(parcel), STATUS_OK);
    std::vector<uint8_t> written = parcel.bytes();
    // The data keeps its old size of 64, so the position tells how much was written; the rest is
    // still 0xee and is cut off.
    written.resize(static_cast<size_t>(parcel.position()));
    // Padding left unwritten would show up here, the last word of byteArrayPacked becoming
    // 05eeeeee.
    EXPECT_EQ(hexWords(written), GetParam().hex);
}

// A single byte takes a whole word and keeps its sign: -3 is stored as fdffffff. Arrays begin with
// their count; an empty one is the count 0 alone, and a null one is marked by -1, so the two stay
// apart. Array bytes are packed four to a word, unlike single bytes.
INSTANTIATE_TEST_SUITE_P(
        Parcel, LayoutTest,
        testing::Values(
                LayoutCase{"int32", [](AParcel* p) { return AParcel_writeInt32(p, -2); }, "feffffff"},
                LayoutCase{"int64", [](AParcel* p) { return AParcel_writeInt64(p, 0x0102030405060708LL); },
                           "08070605 04030201"},
                LayoutCase{"byteSignExtended", [](AParcel* p) { return AParcel_writeByte(p, -3); }, "fdffffff"},
                LayoutCase{"int32Array", [](AParcel* p) { return AParcel_writeInt32Array(p, kInts, 2); },
                           "02000000 01000000 feffffff"},
                LayoutCase{"int64Array", [](AParcel* p) { return AParcel_writeInt64Array(p, kLongs, 1); },
                           "01000000 08070605 04030201"},
                LayoutCase{"byteArrayPacked", [](AParcel* p) { return AParcel_writeByteArray(p, kBytes, 5); },
                           "05000000 ff027f80 05000000"},
                LayoutCase{"emptyArray", [](AParcel* p) { return AParcel_writeInt32Array(p, nullptr, 0); },
                           "00000000"},
                LayoutCase{"nullArray", [](AParcel* p) { return AParcel_writeByteArray(p, nullptr, -1); },
                           "ffffffff"},
                LayoutCase{"parcelableArray", writeTwoElements, "02000000 64000000 65000000"}),
        [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(ParcelLayer, ReadsBackWhatItWrote) {
    Parcel parcel;
    ASSERT_EQ(AParcel_writeByte(parcel, -128), STATUS_OK);
    ASSERT_EQ(AParcel_writeInt64(parcel, INT64_MIN), STATUS_OK);
    ASSERT_EQ(AParcel_writeInt32(parcel, INT32_MAX), STATUS_OK);
    parcel.seek(0);
    int8_t byte = 0;
    int64_t wide = 0;
    int32_t word = 0;
    EXPECT_EQ(AParcel_readByte(parcel, &byte), STATUS_OK);
    EXPECT_EQ(AParcel_readInt64(parcel, &wide), STATUS_OK);
    EXPECT_EQ(AParcel_readInt32(parcel, &word), STATUS_OK);
    EXPECT_EQ(byte, -128);
    EXPECT_EQ(wide, INT64_MIN);
    EXPECT_EQ(word, INT32_MAX);
}

TEST(ParcelLayer, ReadPastTheDataFailsAndConsumesNothing) {
    // Six bytes hold one int32 and half of another, so the same data serves for a read that fits
    // and two that do not.
    Parcel parcel = Parcel::ofBytes({1, 2, 3, 4, 5, 6});
    // A value that the read must leave alone when it fails; zero would look like a cleared result.
    int64_t wide = 7;
    int32_t word = 0;
    EXPECT_EQ(AParcel_readInt64(parcel, &wide), STATUS_NOT_ENOUGH_DATA);
    EXPECT_EQ(wide, 7);
    EXPECT_EQ(parcel.position(), 0);
    EXPECT_EQ(AParcel_readInt32(parcel, &word), STATUS_OK);
    EXPECT_EQ(AParcel_readInt32(parcel, &word), STATUS_NOT_ENOUGH_DATA);
    EXPECT_EQ(parcel.position(), 4);
}

TEST(ParcelLayer, PositionsBeyondTheDataAreAllowedButNotNegativeOnes) {
    Parcel parcel = Parcel::ofWords({1});
    EXPECT_EQ(AParcel_setDataPosition(parcel, -1), STATUS_BAD_VALUE);
    EXPECT_EQ(parcel.position(), 0);
    EXPECT_EQ(AParcel_setDataPosition(parcel, 100), STATUS_OK);
    int32_t word = 0;
    EXPECT_EQ(AParcel_readInt32(parcel, &word), STATUS_NOT_ENOUGH_DATA);
    // Adding the four bytes of the read to this position would pass the int32 range, so the bounds
    // check has to work without that sum in 32 bits.
    EXPECT_EQ(AParcel_setDataPosition(parcel, INT32_MAX), STATUS_OK);
    EXPECT_EQ(AParcel_readInt32(parcel, &word), STATUS_NOT_ENOUGH_DATA);
}

TEST(ParcelLayer, WritingPastTheDataZeroFillsTheGap) {
    Parcel parcel = Parcel::ofWords({-1});
    // The data ends at 4, which leaves offsets 4 to 11 to be filled when the write at 12 succeeds.
    parcel.seek(12);
    ASSERT_EQ(AParcel_writeInt32(parcel, 5), STATUS_OK);
    EXPECT_EQ(hexWords(parcel.bytes()), "ffffffff 00000000 00000000 05000000");
}

TEST(ParcelLayer, OverwriteInPlaceKeepsWhatFollows) {
    Parcel parcel = Parcel::ofWords({1, 2, 3});
    parcel.seek(4);
    ASSERT_EQ(AParcel_writeInt32(parcel, 9), STATUS_OK);
    EXPECT_EQ(parcel.words(), (std::vector<int32_t>{1, 9, 3}));
    EXPECT_EQ(parcel.position(), 8);
    // An int64 that starts inside the data and ends past it grows the data.
    parcel.seek(8);
    // Covers offsets 8 to 15 of data that ends at 12: the word 3 is replaced and the size grows to
    // 16.
    ASSERT_EQ(AParcel_writeInt64(parcel, -1), STATUS_OK);
    EXPECT_EQ(parcel.words(), (std::vector<int32_t>{1, 9, -1, -1}));
}

TEST(ParcelLayer, DataSizeLimitFailsWritesThatWouldGrowPastIt) {
    Parcel parcel;
    parcel.limit(8);
    ASSERT_EQ(AParcel_writeInt32(parcel, 1), STATUS_OK);
    // Would end at 4 + 8 = 12, past the limit of 8. The failed write stores no part of the value
    // and does not move the position.
    EXPECT_EQ(AParcel_writeInt64(parcel, 2), STATUS_NO_MEMORY);
    EXPECT_EQ(parcel.position(), 4);
    EXPECT_EQ(parcel.size(), 4);
    // The count alone would still fit, ending at 8, but count and elements are checked as one, 4 +
    // 12 = 16, so no lone count is left behind.
    EXPECT_EQ(AParcel_writeInt32Array(parcel, kInts, 2), STATUS_NO_MEMORY);
    EXPECT_EQ(parcel.size(), 4);
    // Ends at exactly 8: the limit itself may be reached.
    ASSERT_EQ(AParcel_writeInt32(parcel, 2), STATUS_OK);
    EXPECT_EQ(AParcel_writeByte(parcel, 3), STATUS_NO_MEMORY);
    // Overwrites inside the data never grow it, so they still succeed.
    parcel.seek(0);
    EXPECT_EQ(AParcel_writeInt64(parcel, 7), STATUS_OK);
    // A negative limit removes it.
    parcel.limit(-1);
    parcel.seek(8);
    EXPECT_EQ(AParcel_writeInt64(parcel, 8), STATUS_OK);
    EXPECT_EQ(parcel.size(), 16);
}

TEST(ParcelLayer, LimitAppliesToElementsOfAParcelableArray) {
    Parcel parcel;
    // Room for the count and one element; the second would end at 12.
    parcel.limit(8);
    EXPECT_EQ(writeTwoElements(parcel), STATUS_NO_MEMORY);
    // Elements are written one by one through the callback, so unlike a primitive array the count
    // and the first element stay in the parcel.
    EXPECT_EQ(parcel.words(), (std::vector<int32_t>{2, 100}));
}

struct ArrayCase {
    const char* name;
    std::vector<int32_t> words;
    binder_status_t status;
    // A read that succeeds ends behind its elements, 4 + 3 * 4 = 16 for three; after one that
    // fails the position is 0, the start of the count.
    int32_t positionAfter;
};

void PrintTo(const ArrayCase& c, std::ostream* os) { *os << c.name; }

class Int32ArrayReadTest : public testing::TestWithParam<ArrayCase> {};

// The callback accepts exactly three elements, as the records' callbacks do.
bool acceptThree(void* arrayData, int32_t length, int32_t** buffer) {
    // A null array arrives here as length -1 and is refused like any other wrong length, before a
    // buffer is handed out.
    if (length != 3) return false;
    *buffer = static_cast<std::array<int32_t, 3>*>(arrayData)->data();
    return true;
}

TEST_P(Int32ArrayReadTest, StoresOnlyWhatTheCallbackAccepts) {
    Parcel parcel = Parcel::ofBytes(Parcel::wordBytes(GetParam().words));
    // Sevens occur in none of the cases' words, so a store made by a read that then fails can be
    // seen.
    std::array<int32_t, 3> array = {7, 7, 7};
    EXPECT_EQ(AParcel_readInt32Array(parcel, &array, acceptThree), GetParam().status);
    EXPECT_EQ(parcel.position(), GetParam().positionAfter);
    if (GetParam().status == STATUS_OK) {
        EXPECT_EQ(array, (std::array<int32_t, 3>{1, 2, 3}));
    } else {
        EXPECT_EQ(array, (std::array<int32_t, 3>{7, 7, 7}));
    }
}

// Two kinds of refusal meet here. A length the callback turns down, including -1 for null, gives
// STATUS_NO_MEMORY. A count whose elements are not all in the data gives STATUS_NOT_ENOUGH_DATA:
// count 3 with two elements, or INT32_MAX with none. The expected position is 0 for both, so the
// count can be read again.
INSTANTIATE_TEST_SUITE_P(
        Parcel, Int32ArrayReadTest,
        testing::Values(ArrayCase{"exact", {3, 1, 2, 3}, STATUS_OK, 16},
                        ArrayCase{"refusedShorter", {2, 1, 2}, STATUS_NO_MEMORY, 0},
                        ArrayCase{"refusedLonger", {4, 1, 2, 3, 4}, STATUS_NO_MEMORY, 0},
                        ArrayCase{"refusedNull", {-1}, STATUS_NO_MEMORY, 0},
                        ArrayCase{"hugeCountBeyondTheData", {INT32_MAX}, STATUS_NOT_ENOUGH_DATA, 0},
                        ArrayCase{"elementsMissing", {3, 1, 2}, STATUS_NOT_ENOUGH_DATA, 0},
                        ArrayCase{"countMissing", {}, STATUS_NOT_ENOUGH_DATA, 0}),
        [](const testing::TestParamInfo<ArrayCase>& info) { return info.param.name; });

TEST(ParcelLayer, ByteArrayConsumesItsPadding) {
    Parcel parcel;
    // Takes twelve bytes: the count, five bytes and three of padding, so the 42 that follows lies
    // at offset 12.
    ASSERT_EQ(AParcel_writeByteArray(parcel, kBytes, 5), STATUS_OK);
    ASSERT_EQ(AParcel_writeInt32(parcel, 42), STATUS_OK);
    parcel.seek(0);
    std::array<int8_t, 5> bytes{};
    auto accept = [](void* data, int32_t length, int8_t** buffer) {
        *buffer = static_cast<std::array<int8_t, 5>*>(data)->data();
        return length == 5;
    };
    ASSERT_EQ(AParcel_readByteArray(parcel, &bytes, accept), STATUS_OK);
    EXPECT_EQ(bytes, (std::array<int8_t, 5>{-1, 2, 127, -128, 5}));
    int32_t next = 0;
    // A read that stopped at the fifth byte would begin at offset 9 and not yield 42.
    ASSERT_EQ(AParcel_readInt32(parcel, &next), STATUS_OK);
    EXPECT_EQ(next, 42);
}

TEST(ParcelLayer, ParcelableArrayCallsTheReaderInOrderUntilItFails) {
    Parcel parcel = Parcel::ofWords({3, 10, 11, 12});
    std::vector<int32_t> seen;
    auto reader = [](const AParcel* p, void* data, size_t index) {
        int32_t value = 0;
        const binder_status_t status = AParcel_readInt32(p, &value);
        static_cast<std::vector<int32_t>*>(data)->push_back(value);
        // Index 1 fails although its read worked, which leaves element 2 as the one that must not
        // be asked for.
        return index == 1 ? STATUS_BAD_TYPE : status;
    };
    EXPECT_EQ(AParcel_readParcelableArray(parcel, &seen, [](void*, int32_t n) { return n == 3; }, reader),
              STATUS_BAD_TYPE);
    // The 12 is missing: the first failure ends the array, and its status is returned unchanged.
    EXPECT_EQ(seen, (std::vector<int32_t>{10, 11}));

    parcel.seek(0);
    seen.clear();
    EXPECT_EQ(AParcel_readParcelableArray(parcel, &seen, [](void*, int32_t n) { return n == 2; }, reader),
              STATUS_NO_MEMORY);
    EXPECT_TRUE(seen.empty());
}

TEST(ParcelLayer, MarshalUnmarshalAndReset) {
    Parcel parcel = Parcel::ofWords({1, 2, 3});
    std::vector<uint8_t> middle(4);
    EXPECT_EQ(AParcel_marshal(parcel, middle.data(), 4, 4), STATUS_OK);
    EXPECT_EQ(hexWords(middle), "02000000");
    // Bytes 10 to 13 are asked for, but the data ends at 12.
    EXPECT_EQ(AParcel_marshal(parcel, middle.data(), 10, 4), STATUS_BAD_VALUE);
    // SIZE_MAX + 4 wraps round to 3, which a check on the plain sum would take as inside the data.
    EXPECT_EQ(AParcel_marshal(parcel, middle.data(), SIZE_MAX, 4), STATUS_BAD_VALUE);

    // Moves away from 0, so that the return to the start by unmarshal shows.
    parcel.seek(8);
    const std::vector<uint8_t> other = {9, 0, 0, 0};
    ASSERT_EQ(AParcel_unmarshal(parcel, other.data(), other.size()), STATUS_OK);
    EXPECT_EQ(parcel.bytes(), other);
    EXPECT_EQ(parcel.position(), 0);

    ASSERT_EQ(AParcel_reset(parcel), STATUS_OK);
    EXPECT_EQ(parcel.size(), 0);
    EXPECT_EQ(parcel.position(), 0);
}

// The edges: empty and refused unmarshals, null pointers, counts the parcel
// refuses before asking the length callback, and failing element callbacks.
// Each case starts from a parcel holding `words` at position `start` and states the
// status, the position and the whole data afterwards, and how often the
// length callback was asked.

// The array data every case hands out: it counts the length callbacks and
// takes up to four elements of any type. A case may give the length
// callback something to do to the parcel it is asked about first.
struct Sink {
    int lengthCalls = 0;
    // Room for four of the widest element, 4 * 8 = 32 bytes, aligned for int64, so one buffer
    // serves all three element types.
    alignas(int64_t) unsigned char storage[4 * sizeof(int64_t)] = {};
    // Set by whenTheCallback together with useParcel; both stay null in cases whose callback
    // leaves the parcel alone.
    AParcel* parcel = nullptr;
    void (*useParcel)(AParcel*) = nullptr;

    void lengthCalled() {
        ++lengthCalls;
        if (useParcel != nullptr) useParcel(parcel);
    }
};

template <typename T>
bool acceptUpToFour(void* arrayData, int32_t length, T** buffer) {
    Sink& sink = *static_cast<Sink*>(arrayData);
    // Runs before the buffer and the answer are given, so the parcel has already changed by the
    // time the read goes on.
    sink.lengthCalled();
    *buffer = reinterpret_cast<T*>(sink.storage);
    // Also true for -1, which is how a null array is accepted here, in contrast to acceptThree.
    return length <= 4;
}
bool acceptUpToFourElements(void* arrayData, int32_t length) {
    static_cast<Sink*>(arrayData)->lengthCalled();
    return length <= 4;
}
binder_status_t readWordElement(const AParcel* parcel, void*, size_t) {
    int32_t value = 0;
    return AParcel_readInt32(parcel, &value);
}
// Element 0 succeeds so that the failure at element 1 has something before it to leave in the
// parcel.
binder_status_t writeOneThenFail(AParcel* parcel, const void*, size_t index) {
    return index == 0 ? AParcel_writeInt32(parcel, 100) : STATUS_BAD_TYPE;
}

// The array reads of most cases, with the callbacks above.
binder_status_t readInt32s(AParcel* parcel, Sink* sink) {
    return AParcel_readInt32Array(parcel, sink, acceptUpToFour<int32_t>);
}
binder_status_t readInt64s(AParcel* parcel, Sink* sink) {
    return AParcel_readInt64Array(parcel, sink, acceptUpToFour<int64_t>);
}
binder_status_t readBytes(AParcel* parcel, Sink* sink) {
    return AParcel_readByteArray(parcel, sink, acceptUpToFour<int8_t>);
}
binder_status_t readElements(AParcel* parcel, Sink* sink) {
    return AParcel_readParcelableArray(parcel, sink, acceptUpToFourElements, readWordElement);
}
// The missing reader matters only when there are elements: a count of 0 succeeds, a count of 1 is
// refused.
binder_status_t readElementsWithoutReader(AParcel* parcel, Sink* sink) {
    return AParcel_readParcelableArray(parcel, sink, acceptUpToFourElements, nullptr);
}

// Some cases pass this with a length other than its size. For 1 << 31, one more than INT32_MAX,
// the refusal has to come before a byte is read from it.
const uint8_t kFourBytes[] = {9, 0, 0, 0};
const uint8_t kEightBytes[] = {9, 0, 0, 0, 8, 0, 0, 0};

// An array read whose length callback first does `use` to the parcel.
std::function<binder_status_t(AParcel*, Sink*)> whenTheCallback(void (*use)(AParcel*),
                                                                 binder_status_t (*read)(AParcel*, Sink*)) {
    // Both pointers are captured by value; the parcel is known only when the case runs, so the
    // sink is armed then, just before the read.
    return [use, read](AParcel* parcel, Sink* sink) {
        sink->parcel = parcel;
        sink->useParcel = use;
        return read(parcel, sink);
    };
}

// What a length callback may do to the parcel it is asked about.
void moveToTheEnd(AParcel* p) { (void)AParcel_setDataPosition(p, AParcel_getDataSize(p)); }
// From here, adding even one byte to the position would pass the int32 range, so the check after
// the callback has to hold up without such a sum.
void moveToTheLargestPosition(AParcel* p) { (void)AParcel_setDataPosition(p, INT32_MAX); }
void resetIt(AParcel* p) { (void)AParcel_reset(p); }
// Leaves the single word 9 at position 0, where the count of 2 was, and no elements behind it.
void unmarshalOneWord(AParcel* p) { (void)AParcel_unmarshal(p, kFourBytes, sizeof kFourBytes); }
// The data is replaced by an equal copy, so the read goes on because count, elements and position
// still match, not because the parcel was left alone.
void unmarshalTheSameBytes(AParcel* p) {
    std::vector<uint8_t> same(static_cast<size_t>(AParcel_getDataSize(p)));
    (void)AParcel_marshal(p, same.data(), 0, same.size());
    // Unmarshal returns the position to 0, so it is saved and put back to keep the parcel as the
    // read left it.
    const int32_t position = AParcel_getDataPosition(p);
    (void)AParcel_unmarshal(p, same.data(), same.size());
    (void)AParcel_setDataPosition(p, position);
}
// Relies on the position still being at the count while the length callback runs, so the write
// lands on it. The case using this has three words behind the count, enough for the new count as
// well, so only the changed count can be what stops the read.
void overwriteTheCountWithThree(AParcel* p) {
    const int32_t position = AParcel_getDataPosition(p);
    (void)AParcel_writeInt32(p, 3);
    (void)AParcel_setDataPosition(p, position);
}
// Ends four bytes further on, which is enough to stop the read: the elements would no longer be
// taken from where they were.
void readTheCountAndStay(AParcel* p) {
    int32_t count = 0;
    (void)AParcel_readInt32(p, &count);
}
// Steps back over the four bytes of the count, so the position is as it was and the read goes on.
void readTheCountAndGoBack(AParcel* p) {
    readTheCountAndStay(p);
    (void)AParcel_setDataPosition(p, AParcel_getDataPosition(p) - 4);
}
// Growing the data does not touch the count or its elements, so the read still succeeds once the
// position is back.
void appendAWord(AParcel* p) {
    const int32_t position = AParcel_getDataPosition(p);
    moveToTheEnd(p);
    (void)AParcel_writeInt32(p, 9);
    (void)AParcel_setDataPosition(p, position);
}
// Element readers get a const parcel while reset needs a mutable one; the cast leads back to the
// parcel that EdgeTest itself holds as non-const.
binder_status_t resetInsteadOfReading(const AParcel* parcel, void*, size_t) {
    return AParcel_reset(const_cast<AParcel*>(parcel));
}

struct EdgeCase {
    const char* name;
    std::vector<int32_t> words;
    // Often not 0, so an operation that wrongly moved the position on failure would be seen.
    int32_t start;
    std::function<binder_status_t(AParcel*, Sink*)> run;
    binder_status_t status;
    int32_t position;
    const char* hex;
    // 0 where the read is refused before the callback is asked, or where the operation has none;
    // this tells counts refused by the parcel from those refused by the callback.
    int lengthCalls;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTest, LeavesTheStatedPositionAndData) {
    const EdgeCase& c = GetParam();
    Parcel parcel = Parcel::ofBytes(Parcel::wordBytes(c.words));
    parcel.seek(c.start);
    Sink sink;
    EXPECT_EQ(c.run(parcel, &sink), c.status);
    EXPECT_EQ(parcel.position(), c.position);
    EXPECT_EQ(hexWords(parcel.bytes()), c.hex);
    EXPECT_EQ(sink.lengthCalls, c.lengthCalls);
}

// Primitive counts are held against the bytes left behind the count. Two int64 need 16 and find
// 12; five bytes take 8 with padding and find 4. A count below -1 gives STATUS_BAD_VALUE, while -1
// goes to the callback. After a successful read of two int32 the position is 4 + 2 * 4 = 12; with
// STATUS_INVALID_OPERATION it is only where the callback left it, such as 4 after reading the
// count.
INSTANTIATE_TEST_SUITE_P(
        Parcel, EdgeTest,
        testing::Values(
                // Unmarshal: an empty input empties the parcel; a refused one keeps it whole.
                EdgeCase{"unmarshalNothingOnAFreshParcel", {}, 0,
                         [](AParcel* p, Sink*) { return AParcel_unmarshal(p, kFourBytes, 0); }, STATUS_OK, 0, "", 0},
                EdgeCase{"unmarshalNullAndNothingOnAFreshParcel", {}, 0,
                         [](AParcel* p, Sink*) { return AParcel_unmarshal(p, nullptr, 0); },
                         STATUS_OK, 0, "", 0},
                EdgeCase{"unmarshalNothing", {1, 2}, 4,
                         [](AParcel* p, Sink*) { return AParcel_unmarshal(p, kFourBytes, 0); },
                         STATUS_OK, 0, "", 0},
                EdgeCase{"unmarshalNullBuffer", {1, 2}, 4,
                         [](AParcel* p, Sink*) { return AParcel_unmarshal(p, nullptr, 4); },
                         STATUS_BAD_VALUE, 4, "01000000 02000000", 0},
                EdgeCase{"unmarshalUpToTheLimit", {1}, 4,
                         [](AParcel* p, Sink*) {
                             // The limit is held against the new data alone, 8 bytes: the old
                             // position of 4 does not add to it.
                             AParcelHost_setDataSizeLimit(p, 8);
                             return AParcel_unmarshal(p, kEightBytes, 8);
                         },
                         STATUS_OK, 0, "09000000 08000000", 0},
                EdgeCase{"unmarshalOverTheLimit", {1}, 4,
                         [](AParcel* p, Sink*) {
                             // One word is allowed and two are offered; the old data must survive,
                             // so the limit is checked before anything is replaced.
                             AParcelHost_setDataSizeLimit(p, 4);
                             return AParcel_unmarshal(p, kEightBytes, 8);
                         },
                         STATUS_NO_MEMORY, 4, "01000000", 0},
                EdgeCase{"unmarshalBeyondTheLargestSize", {1, 2}, 4,
                         [](AParcel* p, Sink*) { return AParcel_unmarshal(p, kFourBytes, size_t{1} << 31); },
                         STATUS_BAD_VALUE, 4, "01000000 02000000", 0},
                EdgeCase{"unmarshalGrowsTheParcel", {1}, 4,
                         [](AParcel* p, Sink*) { return AParcel_unmarshal(p, kEightBytes, 8); }, STATUS_OK, 0,
                         "09000000 08000000", 0},
                // Null where a pointer is required.
                EdgeCase{"marshalIntoNull", {1, 2}, 0,
                         [](AParcel* p, Sink*) { return AParcel_marshal(p, nullptr, 0, 4); }, STATUS_BAD_VALUE, 0,
                         "01000000 02000000", 0},
                EdgeCase{"readInt32IntoNull", {1, 2}, 4,
                         [](AParcel* p, Sink*) { return AParcel_readInt32(p, nullptr); },
                         STATUS_BAD_VALUE, 4, "01000000 02000000", 0},
                EdgeCase{"readInt64IntoNull", {1, 2, 3}, 4,
                         [](AParcel* p, Sink*) { return AParcel_readInt64(p, nullptr); },
                         STATUS_BAD_VALUE, 4, "01000000 02000000 03000000", 0},
                EdgeCase{"readByteIntoNull", {1, 2}, 4,
                         [](AParcel* p, Sink*) { return AParcel_readByte(p, nullptr); },
                         STATUS_BAD_VALUE, 4, "01000000 02000000", 0},
                EdgeCase{"primitiveArrayWithoutLengthCallback", {1, 7}, 0,
                         [](AParcel* p, Sink* sink) { return AParcel_readInt32Array(p, sink, nullptr); },
                         STATUS_BAD_VALUE, 0, "01000000 07000000", 0},
                EdgeCase{"parcelableArrayWithoutLengthCallback", {1, 7}, 0,
                         [](AParcel* p, Sink* sink) {
                             // The element reader is given, so the null length callback is the
                             // only reason for the refusal.
                             return AParcel_readParcelableArray(p, sink, nullptr, readWordElement);
                         },
                         STATUS_BAD_VALUE, 0, "01000000 07000000", 0},
                EdgeCase{"parcelableArrayWithoutElementReader", {1, 7}, 0,
                         readElementsWithoutReader, STATUS_BAD_VALUE, 0, "01000000 07000000", 0},
                EdgeCase{"emptyParcelableArrayNeedsNoElementReader", {0, 7}, 0,
                         readElementsWithoutReader, STATUS_OK, 4, "00000000 07000000", 1},
                EdgeCase{"parcelableArrayWithoutElementWriter", {7}, 0,
                         [](AParcel* p, Sink*) { return AParcel_writeParcelableArray(p, nullptr, 2, nullptr); },
                         STATUS_BAD_VALUE, 0, "07000000", 0},
                // Primitive array counts: refused before the callback unless
                // the rest of the data holds their elements.
                EdgeCase{"primitiveCountBelowMinusOne", {-2, 7}, 0,
                         readInt32s, STATUS_BAD_VALUE, 0, "feffffff 07000000", 0},
                EdgeCase{"primitiveHugeCountBeforeFourBytes", {INT32_MAX, 7}, 0,
                         readInt32s, STATUS_NOT_ENOUGH_DATA, 0, "ffffff7f 07000000", 0},
                EdgeCase{"int32ArrayOneElementShort", {3, 1, 2}, 0,
                         readInt32s, STATUS_NOT_ENOUGH_DATA, 0, "03000000 01000000 02000000", 0},
                EdgeCase{"int64ArrayHalfAnElementShort", {2, 1, 0, 2}, 0,
                         readInt64s, STATUS_NOT_ENOUGH_DATA, 0, "02000000 01000000 00000000 02000000", 0},
                EdgeCase{"byteArrayPaddingMissing", {5, 0x04030201}, 0,
                         readBytes, STATUS_NOT_ENOUGH_DATA, 0, "05000000 01020304", 0},
                EdgeCase{"byteArrayWithItsPadding", {3, 0x00030201, 7}, 0,
                         readBytes, STATUS_OK, 8, "03000000 01020300 07000000", 1},
                EdgeCase{"primitiveCountRefusedByTheCallback", {5, 1, 2, 3, 4, 5}, 0,
                         readInt32s, STATUS_NO_MEMORY, 0, "05000000 01000000 02000000 03000000 04000000 05000000", 1},
                EdgeCase{"nullPrimitiveArrayAsksTheCallback", {-1, 7}, 0,
                         readInt32s, STATUS_OK, 4, "ffffffff 07000000", 1},
                // Parcelable array counts: the same refusals consume the same,
                // nothing; element sizes are unknown, so a huge count is the
                // callback's to refuse.
                EdgeCase{"parcelableCountBelowMinusOne", {INT32_MIN, 7}, 0,
                         readElements, STATUS_BAD_VALUE, 0, "00000080 07000000", 0},
                EdgeCase{"parcelableHugeCountRefusedByTheCallback", {INT32_MAX, 7}, 0,
                         readElements, STATUS_NO_MEMORY, 0, "ffffff7f 07000000", 1},
                EdgeCase{"parcelableElementReaderFails", {2, 10}, 0,
                         readElements, STATUS_NOT_ENOUGH_DATA, 8, "02000000 0a000000", 1},
                // Length callbacks that use the parcel: the read goes on only
                // if the count they were told and its elements still stand
                // where they were, and otherwise stores nothing and leaves
                // the position where the callback put it.
                EdgeCase{"int32ArrayCallbackMovesToTheEnd", {2, 5, 6}, 0,
                         whenTheCallback(moveToTheEnd, readInt32s), STATUS_INVALID_OPERATION, 12,
                         "02000000 05000000 06000000", 1},
                EdgeCase{"int32ArrayCallbackResets", {2, 5, 6}, 0, whenTheCallback(resetIt, readInt32s),
                         STATUS_INVALID_OPERATION, 0, "", 1},
                EdgeCase{"int32ArrayCallbackUnmarshalsAShorterBuffer", {2, 5, 6}, 0,
                         whenTheCallback(unmarshalOneWord, readInt32s), STATUS_INVALID_OPERATION, 0, "09000000", 1},
                EdgeCase{"int32ArrayCallbackMovesToTheLargestPosition", {2, 5, 6}, 0,
                         whenTheCallback(moveToTheLargestPosition, readInt32s), STATUS_INVALID_OPERATION, INT32_MAX,
                         "02000000 05000000 06000000", 1},
                EdgeCase{"int32ArrayCallbackOverwritesTheCount", {2, 5, 6, 7}, 0,
                         whenTheCallback(overwriteTheCountWithThree, readInt32s), STATUS_INVALID_OPERATION, 0,
                         "03000000 05000000 06000000 07000000", 1},
                EdgeCase{"int32ArrayCallbackReadsTheCount", {2, 5, 6}, 0,
                         whenTheCallback(readTheCountAndStay, readInt32s), STATUS_INVALID_OPERATION, 4,
                         "02000000 05000000 06000000", 1},
                EdgeCase{"int32ArrayCallbackReadsAndGoesBack", {2, 5, 6}, 0,
                         whenTheCallback(readTheCountAndGoBack, readInt32s), STATUS_OK, 12,
                         "02000000 05000000 06000000", 1},
                EdgeCase{"int32ArrayCallbackUnmarshalsTheSameBytes", {2, 5, 6}, 0,
                         whenTheCallback(unmarshalTheSameBytes, readInt32s), STATUS_OK, 12,
                         "02000000 05000000 06000000", 1},
                EdgeCase{"int32ArrayCallbackAppends", {2, 5, 6}, 0, whenTheCallback(appendAWord, readInt32s),
                         STATUS_OK, 12, "02000000 05000000 06000000 09000000", 1},
                EdgeCase{"int64ArrayCallbackResets", {1, 5, 6}, 0, whenTheCallback(resetIt, readInt64s),
                         STATUS_INVALID_OPERATION, 0, "", 1},
                EdgeCase{"byteArrayCallbackMovesToTheEnd", {3, 0x00030201}, 0,
                         whenTheCallback(moveToTheEnd, readBytes), STATUS_INVALID_OPERATION, 8,
                         "03000000 01020300", 1},
                EdgeCase{"parcelableArrayCallbackMovesToTheLargestPosition", {2, 10, 11}, 0,
                         whenTheCallback(moveToTheLargestPosition, readElements), STATUS_INVALID_OPERATION,
                         INT32_MAX, "02000000 0a000000 0b000000", 1},
                EdgeCase{"parcelableArrayCallbackResets", {2, 10, 11}, 0, whenTheCallback(resetIt, readElements),
                         STATUS_INVALID_OPERATION, 0, "", 1},
                EdgeCase{"parcelableArrayCallbackUnmarshalsAShorterBuffer", {2, 10, 11}, 0,
                         whenTheCallback(unmarshalOneWord, readElements), STATUS_INVALID_OPERATION, 0, "09000000", 1},
                EdgeCase{"parcelableArrayCallbackReadsAndGoesBack", {2, 10, 11}, 0,
                         whenTheCallback(readTheCountAndGoBack, readElements), STATUS_OK, 12,
                         "02000000 0a000000 0b000000", 1},
                // Element callbacks may use the parcel too: the next one
                // simply finds the parcel as the last one left it.
                EdgeCase{"parcelableElementReaderResets", {2, 10, 11}, 0,
                         [](AParcel* p, Sink* sink) {
                             // The first reset empties the parcel, yet the array read goes on to
                             // the second element: only changes made by the length callback stop
                             // it, and reset returns STATUS_OK both times.
                             return AParcel_readParcelableArray(p, sink, acceptUpToFourElements,
                                                                resetInsteadOfReading);
                         },
                         STATUS_OK, 0, "", 1},
                // A failing element writer keeps the count and the elements before it.
                EdgeCase{"parcelableElementWriterFails", {}, 0,
                         [](AParcel* p, Sink*) {
                             // The count of 2 stays although only one element follows, and the
                             // position ends behind that element at 4 + 4 = 8.
                             return AParcel_writeParcelableArray(p, nullptr, 2, writeOneThenFail);
                         },
                         STATUS_BAD_TYPE, 8, "02000000 64000000", 0}),
        [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

}  // namespace

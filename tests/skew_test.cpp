// Version skew: records of a newer shape (a field more) and an older shape (a
// field less), nested inside the real containers, written by one side and
// read by the other in both directions. Fields both shapes know arrive, the
// reader's own extra fields keep their values, the writer's extra fields are
// skipped, and whatever follows the skewed record is read correctly.
//
// The test shapes are derived from the real field lists: Newer appends a
// field, Older keeps the first fields only, and Swapped gives one field of a
// real container another type under the same name.

#include "support/parcel.h"
#include "support/record_values.h"

#include "core/record.h"

#include <aidl/vendor/vantorel/hardware/graphics/Graphics.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace skew {

namespace graphics = aidl::vendor::vantorel::hardware::graphics;
namespace wire = graphics::wire;

// The operations of a test shape: the library's own read and write
// algorithms over the shape's field list.
template <typename Self>
struct Operations {
    binder_status_t readFromParcel(const AParcel* parcel) {
        return wire::readRecord(parcel, static_cast<Self&>(*this));
    }
    binder_status_t writeToParcel(AParcel* parcel) const {
        return wire::writeRecord(parcel, static_cast<const Self&>(*this));
    }
};

// A later version of Real with one more field at the end.
template <typename Real, typename Extra>
struct Newer : Real, Operations<Newer<Real, Extra>> {
    using Operations<Newer>::readFromParcel;
    using Operations<Newer>::writeToParcel;
    Extra added{};
};

// An earlier version of Real that knows only its first Count fields.
template <typename Real, size_t Count>
struct Older : Real, Operations<Older<Real, Count>> {
    using Operations<Older>::readFromParcel;
    using Operations<Older>::writeToParcel;
};

// Real with field Index of type Member instead: how a container carries a
// newer or older version of what it holds.
template <typename Real, size_t Index, typename Member>
struct Swapped : Real, Operations<Swapped<Real, Index, Member>> {
    using Operations<Swapped>::readFromParcel;
    using Operations<Swapped>::writeToParcel;
    Member swapped{};
};

// The offsets of test shapes are not checked against their declarations (no
// VANTOREL_GRAPHICS_RECORD), so their field entries carry 0.
template <typename Shape, typename Member>
constexpr wire::Field<Shape, Member> field(const char* name, Member Shape::*member) {
    return {name, member, 0};
}

template <typename Real, size_t... I>
constexpr auto firstFields(std::index_sequence<I...>) {
    return std::make_tuple(std::get<I>(wire::FieldList<Real>::fields)...);
}

template <typename Shape, size_t Index, typename Real, size_t... I>
constexpr auto swappedFields(std::index_sequence<I...>) {
    constexpr auto& real = wire::FieldList<Real>::fields;
    auto pick = [](auto entry, auto position) {
        if constexpr (decltype(position)::value == Index) {
            return field(entry.name, &Shape::swapped);
        } else {
            return entry;
        }
    };
    return std::make_tuple(pick(std::get<I>(real), std::integral_constant<size_t, I>{})...);
}

template <typename Real>
constexpr size_t fieldCount = std::tuple_size_v<std::decay_t<decltype(wire::FieldList<Real>::fields)>>;

}  // namespace skew

namespace aidl::vendor::vantorel::hardware::graphics::wire {

template <typename Real, typename Extra>
struct FieldList<skew::Newer<Real, Extra>> {
    static constexpr auto fields = std::tuple_cat(
            FieldList<Real>::fields, std::make_tuple(skew::field("added", &skew::Newer<Real, Extra>::added)));
};

template <typename Real, size_t Count>
struct FieldList<skew::Older<Real, Count>> {
    static_assert(Count < skew::fieldCount<Real>, "an older shape has fewer fields");
    static constexpr auto fields = skew::firstFields<Real>(std::make_index_sequence<Count>{});
};

template <typename Real, size_t Index, typename Member>
struct FieldList<skew::Swapped<Real, Index, Member>> {
    static constexpr auto fields = skew::swappedFields<skew::Swapped<Real, Index, Member>, Index, Real>(
            std::make_index_sequence<skew::fieldCount<Real>>{});
};

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

namespace {

using namespace skew;
using graphics::CropRect;
using graphics::DataspaceInfo;
using graphics::DolbyFaceBeautyData;
using graphics::DolbyFaceDetection;
using graphics::FrameNumberInfo;
using graphics::HwcInfoV1;
using graphics::IspStatistics128Bin;
using graphics::IspStatistics128BinBatch2;
using graphics::SfInfo;
using graphics_support::forEachLeaf;
using graphics_support::Parcel;

// SfInfo's second field is cropRect2, followed by cropRect3; HwcInfoV1's is sfInfo.
using SfInfoWithNewerRect = Swapped<SfInfo, 1, Newer<CropRect, int32_t>>;
using SfInfoWithOlderRect = Swapped<SfInfo, 1, Older<CropRect, 2>>;

template <typename A, typename B>
struct Skew {
    using Current = A;
    using Other = B;
};

using Cases = testing::Types<
        // a top-level record with an eighth child, or with its last one missing
        Skew<HwcInfoV1, Newer<HwcInfoV1, DataspaceInfo>>, Skew<HwcInfoV1, Older<HwcInfoV1, 6>>,
        // a CropRect with a fifth value, or with two values only, inside SfInfo
        Skew<SfInfo, SfInfoWithNewerRect>, Skew<SfInfo, SfInfoWithOlderRect>,
        // the same, one frame deeper
        Skew<HwcInfoV1, Swapped<HwcInfoV1, 1, SfInfoWithNewerRect>>,
        Skew<HwcInfoV1, Swapped<HwcInfoV1, 1, SfInfoWithOlderRect>>,
        // batch elements with a 64-bit value more, or without their bins
        Skew<IspStatistics128BinBatch2,
             Swapped<IspStatistics128BinBatch2, 0, std::array<Newer<IspStatistics128Bin, int64_t>, 2>>>,
        Skew<IspStatistics128BinBatch2, Swapped<IspStatistics128BinBatch2, 0, std::array<Older<IspStatistics128Bin, 8>, 2>>>,
        // record-array elements with an extra field, followed by the next array
        Skew<DolbyFaceBeautyData, Swapped<DolbyFaceBeautyData, 1, std::array<Newer<DolbyFaceDetection, int8_t>, 15>>>>;

// Named in the order of Cases.
const char* const kCaseNames[] = {"HwcInfoV1EighthChild",       "HwcInfoV1SixChildren",
                                  "SfInfoRectFiveValues",       "SfInfoRectTwoValues",
                                  "HwcInfoV1SfInfoRectFiveValues", "HwcInfoV1SfInfoRectTwoValues",
                                  "Batch2ElementExtraValue",    "Batch2ElementWithoutBins",
                                  "FaceDetectionExtraByte"};

struct CaseName {
    template <typename Case>
    static std::string GetName(int index) {
        return kCaseNames[index];
    }
};

template <typename Record>
std::map<std::string, int64_t> leafMap(const Record& record) {
    std::map<std::string, int64_t> leaves;
    auto collect = [&](const std::string& path, const auto& value) { leaves[path] = value; };
    forEachLeaf(record, std::string(), collect);
    return leaves;
}

// Writes `Writer` followed by a trailing record, reads them as `Reader` and
// the trailer, and checks every leaf of the reader by its path.
template <typename Writer, typename Reader>
void expectSkewReadsShared() {
    const auto sent = std::make_unique<Writer>(graphics_support::distinctRecord<Writer>(3));
    const FrameNumberInfo trailer{0x0102030405060708};
    Parcel parcel;
    ASSERT_EQ(sent->writeToParcel(parcel), STATUS_OK);
    const int32_t end = parcel.position();
    ASSERT_EQ(trailer.writeToParcel(parcel), STATUS_OK);

    const std::map<std::string, int64_t> written = leafMap(*sent);
    // Old values: the complement of what arrives under the same path, so every
    // shared leaf visibly changes; the reader's own leaves get a marker.
    const auto read = std::make_unique<Reader>();
    auto prepare = [&](const std::string& path, auto& value) {
        const auto found = written.find(path);
        value = static_cast<std::remove_reference_t<decltype(value)>>(found == written.end() ? 77 : ~found->second);
    };
    forEachLeaf(*read, std::string(), prepare);
    const std::map<std::string, int64_t> before = leafMap(*read);

    parcel.seek(0);
    ASSERT_EQ(read->readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(parcel.position(), end) << "the writer's extra fields were not skipped";
    size_t shared = 0;
    for (const auto& [path, value] : leafMap(*read)) {
        const auto found = written.find(path);
        if (found != written.end()) {
            ++shared;
            EXPECT_EQ(value, found->second) << path;
        } else {
            EXPECT_EQ(value, before.at(path)) << path << " is the reader's own and must keep its value";
        }
    }
    EXPECT_GT(shared, 0u);
    FrameNumberInfo next{0};
    ASSERT_EQ(next.readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(next.frameNumber, trailer.frameNumber);
}

template <typename Case>
class VersionSkew : public testing::Test {};
TYPED_TEST_SUITE(VersionSkew, Cases, CaseName);

TYPED_TEST(VersionSkew, OtherShapeWrittenCurrentRecordRead) {
    expectSkewReadsShared<typename TypeParam::Other, typename TypeParam::Current>();
}

TYPED_TEST(VersionSkew, CurrentRecordWrittenOtherShapeRead) {
    expectSkewReadsShared<typename TypeParam::Current, typename TypeParam::Other>();
}

}  // namespace

// Version skew: records of a newer shape (a field more) and an older shape (a
// field less), nested inside the real containers, written by one side and
// read by the other in both directions. Fields both shapes know arrive, the
// reader's own extra fields keep their values, the writer's extra fields are
// skipped, and whatever follows the skewed record is read correctly.
//
// The test shapes are derived from the real field lists: Newer appends a
// field, Older keeps the first fields only, and Swapped gives one field of a
// real container another type under the same name. The cases are
// instantiated in two sources, which keeps the compile of each short.
#pragma once

#include "catalog/parcel.h"
#include "catalog/samples.h"

#include "core/record.h"

#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>
#include <aidl/vendor/vantorel/hardware/graphics/DataspaceInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceBeautyData.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceDetection.h>
#include <aidl/vendor/vantorel/hardware/graphics/FrameNumberInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/HwcInfoV1.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128Bin.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128BinBatch2.h>
#include <aidl/vendor/vantorel/hardware/graphics/SfInfo.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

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
using graphics_catalog::forEachLeaf;
using graphics_catalog::Parcel;

// A pair of shapes of one record: the current one and an older or newer one.
// Each case derives from it and names itself in kName.
template <typename A, typename B>
struct Skew {
    using Current = A;
    using Other = B;
};

struct CaseName {
    template <typename Case>
    static std::string GetName(int) {
        return Case::kName;
    }
};

// Every leaf of a record by its path; one walk per shape keeps the compile small.
using Leaves = std::map<std::string, std::variant<int8_t*, int32_t*, int64_t*>>;

template <typename Record>
Leaves leavesOf(Record& record) {
    Leaves leaves;
    forEachLeaf([&](const std::string& path, auto& value) { leaves.emplace(path, &value); }, record);
    return leaves;
}

int64_t valueOf(const Leaves::mapped_type& leaf) {
    return std::visit([](auto* value) { return static_cast<int64_t>(*value); }, leaf);
}

void assign(const Leaves::mapped_type& leaf, int64_t value) {
    std::visit([&](auto* target) { *target = static_cast<std::remove_reference_t<decltype(*target)>>(value); }, leaf);
}

// Writes `Writer` followed by a trailing record, reads them as `Reader` and
// the trailer, and checks every leaf of the reader by its path.
template <typename Writer, typename Reader>
void expectSkewReadsShared() {
    const auto sent = std::make_unique<Writer>();
    const Leaves written = leavesOf(*sent);
    uint64_t next = 0x123456789;
    for (const auto& [path, leaf] : written) assign(leaf, static_cast<int64_t>(next += 0x9E3779B97F4A7C1));
    const FrameNumberInfo trailer{0x0102030405060708};
    Parcel parcel;
    ASSERT_EQ(sent->writeToParcel(parcel), STATUS_OK);
    const int32_t end = parcel.position();
    ASSERT_EQ(trailer.writeToParcel(parcel), STATUS_OK);

    // Old values: the complement of what arrives under the same path, so every
    // shared leaf visibly changes; the reader's own leaves get a marker.
    const auto read = std::make_unique<Reader>();
    const Leaves reading = leavesOf(*read);
    for (const auto& [path, leaf] : reading) {
        const auto found = written.find(path);
        assign(leaf, found == written.end() ? 77 : ~valueOf(found->second));
    }

    parcel.seek(0);
    ASSERT_EQ(read->readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(parcel.position(), end) << "the writer's extra fields were not skipped";
    size_t shared = 0;
    for (const auto& [path, leaf] : reading) {
        const auto found = written.find(path);
        if (found != written.end()) {
            ++shared;
            EXPECT_EQ(valueOf(leaf), valueOf(found->second)) << path;
        } else {
            EXPECT_EQ(valueOf(leaf), 77) << path << " is the reader's own and must keep its value";
        }
    }
    EXPECT_GT(shared, 0u);
    FrameNumberInfo after{0};
    ASSERT_EQ(after.readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(after.frameNumber, trailer.frameNumber);
}

template <typename Case>
class VersionSkew : public testing::Test {};
TYPED_TEST_SUITE_P(VersionSkew);

TYPED_TEST_P(VersionSkew, OtherShapeWrittenCurrentRecordRead) {
    expectSkewReadsShared<typename TypeParam::Other, typename TypeParam::Current>();
}

TYPED_TEST_P(VersionSkew, CurrentRecordWrittenOtherShapeRead) {
    expectSkewReadsShared<typename TypeParam::Current, typename TypeParam::Other>();
}

REGISTER_TYPED_TEST_SUITE_P(VersionSkew, OtherShapeWrittenCurrentRecordRead, CurrentRecordWrittenOtherShapeRead);

}  // namespace

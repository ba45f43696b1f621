// Behaviour every record shares: round trips, signs, frames back to back,
// header-only and bad frames, fresh records, descriptors. tests/CMakeLists.txt
// instantiates these tests for each record of the registry in a source of its
// own, which keeps each compile short.
#pragma once

#include "catalog/parcel.h"
#include "catalog/samples.h"
#include "support/leaf_selection.h"
#include "support/typed_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace graphics_catalog;
using namespace graphics_support;

// What differences() gives for equal records; comparing against a list rather than a bool makes a
// failure print the entries that differ.
const std::vector<std::string> kNoDifference;

template <typename Record>
class EveryRecord : public testing::Test {};
// The suite is type-parameterized, so the tests below are written without naming a record type;
// each instantiation supplies its own TypeParam.
TYPED_TEST_SUITE_P(EveryRecord);

TYPED_TEST_P(EveryRecord, RoundTripsDistinctValuesWithoutChangingTheSender) {
    // The sender is not const, so a write that changed it would show; the
    // expected values are built afresh, apart from it.
    TypeParam sender = distinctRecord<TypeParam>();
    const TypeParam sent = distinctRecord<TypeParam>();
    Parcel parcel;
    ASSERT_EQ(sender.writeToParcel(parcel), STATUS_OK);
    EXPECT_EQ(differences(sender, sent), kNoDifference);
    const int32_t end = parcel.position();
    // The position and the size agree only if the write ended at the last byte it produced, with
    // the position moved back there after the header was filled in.
    EXPECT_EQ(end, parcel.size());
    EXPECT_EQ(parcel.words().front(), end) << "the size header counts the whole frame";

    parcel.seek(0);
    // Starting from old values instead of a default record makes a leaf the reader skipped show up
    // as a difference.
    TypeParam read = oldRecord<TypeParam>();
    ASSERT_EQ(read.readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(differences(read, sent), kNoDifference);
    EXPECT_EQ(parcel.position(), end);
}

TYPED_TEST_P(EveryRecord, MinusOneInEveryLeafKeepsItsSign) {
    TypeParam sent;
    // The lambda takes auto& because leaves differ in width. With all bits set, an int64 leaf that
    // lost its upper half would come back as 4294967295 rather than -1.
    forEachLeafTogether([](auto& value) { value = -1; }, sent);
    Parcel parcel;
    ASSERT_EQ(sent.writeToParcel(parcel), STATUS_OK);
    parcel.seek(0);
    TypeParam read = oldRecord<TypeParam>();
    ASSERT_EQ(read.readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(differences(read, sent), kNoDifference);
}

TYPED_TEST_P(EveryRecord, ReadsFramesBackToBackFromAnyStart) {
    const TypeParam first = distinctRecord<TypeParam>(1);
    const TypeParam second = distinctRecord<TypeParam>(2);
    // The word 42 takes bytes 0 to 3, so the first frame starts at 4 and the second right behind
    // it; a reader that counted the size from the parcel's start would stop 4 bytes short.
    Parcel parcel = Parcel::ofWords({42});
    parcel.seek(4);
    ASSERT_EQ(first.writeToParcel(parcel), STATUS_OK);
    ASSERT_EQ(second.writeToParcel(parcel), STATUS_OK);
    parcel.seek(4);
    TypeParam read = oldRecord<TypeParam>();
    ASSERT_EQ(read.readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(differences(read, first), kNoDifference);
    // The same record is read into again, so the second frame must replace each leaf the first one
    // left there.
    ASSERT_EQ(read.readFromParcel(parcel), STATUS_OK);
    EXPECT_EQ(differences(read, second), kNoDifference);
    EXPECT_EQ(parcel.position(), parcel.size());
}

TYPED_TEST_P(EveryRecord, HeaderOnlyFrameChangesNothingAndABadOneIsRefused) {
    const TypeParam old = oldRecord<TypeParam>();
    // A size counts its own 4 bytes, so 4 is the smallest valid one and means no fields; 3, 0 and
    // -1 cannot even cover the header.
    for (const int32_t size : {4, 3, 0, -1}) {
        // The words after the header are there to be noticed: if the reader took a field in spite
        // of the size, a 1 would land in the record.
        Parcel parcel = Parcel::ofWords({size, 1, 1, 1});
        TypeParam read = old;
        EXPECT_EQ(read.readFromParcel(parcel), size == 4 ? STATUS_OK : STATUS_BAD_VALUE) << "size " << size;
        // For size 4 this is the frame's end; for the refused sizes it shows that the reader
        // consumed the header and made no attempt to skip the frame.
        EXPECT_EQ(parcel.position(), 4);
        EXPECT_EQ(differences(read, old), kNoDifference);
    }
}

TYPED_TEST_P(EveryRecord, FreshRecordIsAllZero) {
    // A const object without an initializer compiles only if its members have defaults of their
    // own, so a plain member added without one stops the build here.
    const TypeParam fresh;
    std::vector<std::string> nonZero;
    forEachLeaf(
            [&](const std::string& path, const auto& value) {
                if (value != 0) nonZero.push_back(path);
            },
            fresh);
    EXPECT_EQ(nonZero, kNoDifference);
}

TYPED_TEST_P(EveryRecord, DescriptorIsThePackageAndTheTypeName) {
    std::string type = testing::internal::GetTypeName<TypeParam>();
    // Keeps what follows the last "::", so aidl::vendor::vantorel::hardware::graphics::CropRect
    // becomes CropRect.
    type = type.substr(type.rfind("::") + 2);
    EXPECT_EQ(std::string(TypeParam::descriptor), "vendor.vantorel.hardware.graphics." + type);
}

// A new TYPED_TEST_P must be added to this list as well; GoogleTest reports a defined test that is
// not registered as an error.
REGISTER_TYPED_TEST_SUITE_P(EveryRecord, RoundTripsDistinctValuesWithoutChangingTheSender, MinusOneInEveryLeafKeepsItsSign, ReadsFramesBackToBackFromAnyStart, HeaderOnlyFrameChangesNothingAndABadOneIsRefused, FreshRecordIsAllZero, DescriptorIsThePackageAndTheTypeName);

}  // namespace

// What C++20 adds for every record: <=> orders as < does. Built as C++20 only;
// tests/CMakeLists.txt instantiates it for every record of the registry, a few
// records to a source.
#pragma once

#include "support/typed_records.h"

#include <gtest/gtest.h>

#include <compare>
#include <vector>

namespace {

using namespace graphics_support;

template <typename Record>
class RecordThreeWay : public testing::Test {};
TYPED_TEST_SUITE_P(RecordThreeWay);

TYPED_TEST_P(RecordThreeWay, ThreeWayComparisonOrdersAsLessThanDoes) {
    const std::vector<TypeParam> records = distinctRecords<TypeParam>();
    for (const TypeParam& a : records) {
        for (const TypeParam& b : records) {
            const std::strong_ordering order = a <=> b;
            EXPECT_EQ(order < 0, a < b);
            EXPECT_EQ(order == 0, a == b);
            EXPECT_EQ(order > 0, a > b);
        }
    }
}

REGISTER_TYPED_TEST_SUITE_P(RecordThreeWay, ThreeWayComparisonOrdersAsLessThanDoes);

}  // namespace

// The suite on the record `Name`.
#define VANTOREL_GRAPHICS_THREE_WAY_SUITE(Name)                                                   \
    INSTANTIATE_TYPED_TEST_SUITE_P(Name, RecordThreeWay,                                           \
                                   testing::Types<aidl::vendor::vantorel::hardware::graphics::Name>, \
                                   graphics_support::RecordTypeName);

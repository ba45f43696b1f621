// What C++20 adds for every record: <=> orders as < does. Built as C++20 only;
// tests/CMakeLists.txt instantiates it for each record of the registry in a
// source of its own.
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

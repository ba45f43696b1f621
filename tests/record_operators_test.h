// Comparison of every record: each leaf in turn decides equality and order,
// earlier leaves before later ones. tests/CMakeLists.txt instantiates these
// tests for each record of the registry in a source of its own.
#pragma once

#include "catalog/samples.h"
#include "support/typed_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace graphics_catalog;
using namespace graphics_support;

template <typename Record>
class RecordOperators : public testing::Test {};
TYPED_TEST_SUITE_P(RecordOperators);

// Zero before leaf `k`, `sign` at it, `-sign` after it: the record orders
// like `sign` against the all-zero record only if leaf k outranks every
// later leaf and signed values compare as signed.
template <typename Record>
Record leading(size_t k, int sign) {
    Record record{};
    size_t at = 0;
    forEachLeafTogether(
            [&](auto& value) {
                using T = std::remove_reference_t<decltype(value)>;
                value = static_cast<T>(at < k ? 0 : at == k ? sign : -sign);
                ++at;
            },
            record);
    return record;
}

// All six operators agree that `a` orders as `order` (-1, 0, 1) against `b`.
template <typename Record>
testing::AssertionResult ordersAs(const Record& a, const Record& b, int order) {
    const bool expected[] = {order == 0, order != 0, order < 0, order <= 0, order > 0, order >= 0};
    const bool actual[] = {a == b, a != b, a < b, a <= b, a > b, a >= b};
    const char* names[] = {"==", "!=", "<", "<=", ">", ">="};
    for (size_t i = 0; i < 6; ++i) {
        if (actual[i] != expected[i]) return testing::AssertionFailure() << "a " << names[i] << " b is " << actual[i];
    }
    return testing::AssertionSuccess();
}

TYPED_TEST_P(RecordOperators, EqualToACopyOfItself) {
    const TypeParam record = distinctRecord<TypeParam>(3);
    const TypeParam copy = record;
    EXPECT_TRUE(ordersAs(record, copy, 0));
    EXPECT_TRUE(ordersAs(TypeParam{}, TypeParam{}, 0));
}

TYPED_TEST_P(RecordOperators, EachLeafDecidesOrderBeforeEveryLaterLeaf) {
    const TypeParam zero{};
    const std::vector<std::string> paths = leafPaths<TypeParam>();
    for (size_t k = 0; k < paths.size(); ++k) {
        SCOPED_TRACE(paths[k]);
        const TypeParam up = leading<TypeParam>(k, 1);
        const TypeParam down = leading<TypeParam>(k, -1);
        ASSERT_TRUE(ordersAs(up, zero, 1));
        ASSERT_TRUE(ordersAs(zero, up, -1));
        ASSERT_TRUE(ordersAs(down, zero, -1));
        ASSERT_TRUE(ordersAs(up, down, 1));
    }
}

REGISTER_TYPED_TEST_SUITE_P(RecordOperators, EqualToACopyOfItself, EachLeafDecidesOrderBeforeEveryLaterLeaf);

}  // namespace

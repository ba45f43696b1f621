// What the standard library and GoogleTest find for every record: a record
// prints as its toString() in test failures, and hashes alike when equal and
// apart when not. tests/CMakeLists.txt instantiates these tests for each
// record of the registry in a source of its own.
#pragma once

#include "catalog/leaves.h"
#include "catalog/samples.h"
#include "support/typed_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

using namespace graphics_catalog;
using namespace graphics_support;

template <typename Record>
class RecordStd : public testing::Test {};
TYPED_TEST_SUITE_P(RecordStd);

TYPED_TEST_P(RecordStd, GoogleTestAndStreamsPrintTheRecordAsToString) {
    const TypeParam record = distinctRecord<TypeParam>(2);
    std::ostringstream streamed;
    streamed << record;
    EXPECT_EQ(streamed.str(), record.toString());
    EXPECT_EQ(testing::PrintToString(record), record.toString());
}

TYPED_TEST_P(RecordStd, EqualRecordsHashAlikeAndDistinctOnesAreDistinctKeys) {
    const std::vector<TypeParam> records = distinctRecords<TypeParam>();
    std::unordered_map<TypeParam, size_t> index;
    for (size_t i = 0; i < records.size(); ++i) index.emplace(records[i], i);
    ASSERT_EQ(index.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const TypeParam copy = records[i];
        EXPECT_EQ(std::hash<TypeParam>{}(copy), std::hash<TypeParam>{}(records[i]));
        EXPECT_EQ(index.at(copy), i);
    }
}

// Which records are equal keys is decided by ==, so the test above passes
// with a hash that leaves out a part of the record; here every leaf, array
// elements and contained records' leaves alike, must move the hash alone.
TYPED_TEST_P(RecordStd, ChangingAnyOneLeafChangesTheHash) {
    TypeParam record = distinctRecord<TypeParam>(3);
    const std::hash<TypeParam> hash;
    const size_t original = hash(record);
    forEachLeaf(
            [&](const std::string& path, auto& leaf) {
                const auto kept = leaf;
                leaf = static_cast<std::remove_reference_t<decltype(leaf)>>(~leaf);
                EXPECT_NE(hash(record), original) << path;
                leaf = kept;
            },
            record);
}

REGISTER_TYPED_TEST_SUITE_P(RecordStd, GoogleTestAndStreamsPrintTheRecordAsToString,
                            EqualRecordsHashAlikeAndDistinctOnesAreDistinctKeys, ChangingAnyOneLeafChangesTheHash);

}  // namespace

// What the standard library and GoogleTest find for every record: a
// record prints as its toString() in test failures, hashes alike when equal
// and apart when not, and under C++20 <=> orders as < does. The suite is
// built once as C++17 and once as C++20.

#include "catalog/catalog.h"
#include "catalog/samples.h"
#include "support/typed_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using namespace aidl::vendor::vantorel::hardware::graphics;
using namespace graphics_catalog;
using namespace graphics_support;

template <typename Record>
class RecordStd : public testing::Test {};
TYPED_TEST_SUITE(RecordStd, GTestTypes<AllRecords>::type, RecordTypeName);

// The default record and a few filled ones, all different from each other.
template <typename Record>
std::vector<Record> distinctRecords() {
    std::vector<Record> records = {Record{}};
    for (uint64_t seed = 1; seed <= 6; ++seed) records.push_back(distinctRecord<Record>(seed));
    return records;
}

TYPED_TEST(RecordStd, GoogleTestAndStreamsPrintTheRecordAsToString) {
    const TypeParam record = distinctRecord<TypeParam>(2);
    std::ostringstream streamed;
    streamed << record;
    EXPECT_EQ(streamed.str(), record.toString());
    EXPECT_EQ(testing::PrintToString(record), record.toString());
}

TYPED_TEST(RecordStd, EqualRecordsHashAlikeAndDistinctOnesAreDistinctKeys) {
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
TYPED_TEST(RecordStd, ChangingAnyOneLeafChangesTheHash) {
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

TEST(RecordStdHash, LeavesCountByTheirPlaceNotOnlyTheirValue) {
    const std::hash<CropRect> hash;
    EXPECT_NE(hash(CropRect{1, 2, 0, 0}), hash(CropRect{2, 1, 0, 0}));
    EXPECT_NE(hash(CropRect{0, 0, 0, 1}), hash(CropRect{0, 0, 1, 0}));
    EXPECT_NE(hash(CropRect{}), hash(CropRect{0, 0, 0, -1}));
    const std::unordered_set<SfInfo> seen = {SfInfo{}, SfInfo{}};
    EXPECT_EQ(seen.size(), 1u);
}

#if __cplusplus >= 202002L
TYPED_TEST(RecordStd, ThreeWayComparisonOrdersAsLessThanDoes) {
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
#endif

}  // namespace

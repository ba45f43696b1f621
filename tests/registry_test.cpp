// The run-time registry: every entry agrees with the library's own bytes and
// with itself, and a record is found by its name, descriptor and id only.

#include "catalog/registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using graphics_catalog::Bytes;
using graphics_catalog::RecordEntry;

// The parameter is a pointer to the registry's own entry, which lets the lookup tests compare
// addresses.
class EveryEntry : public testing::TestWithParam<const RecordEntry*> {};

// GoogleTest needs parameter names that are unique and made of letters, digits and underscores, so
// record names must stay so.
std::string entryName(const testing::TestParamInfo<const RecordEntry*>& info) { return info.param->name(); }

TEST_P(EveryEntry, SampleReadsBackWholeAndItsLeavesWriteTheSameBytes) {
    const RecordEntry& entry = *GetParam();
    const Bytes sample = entry.sample(7);
    EXPECT_EQ(sample.size(), entry.wireSize());
    const graphics_catalog::ReadLeaves read = entry.decode(sample, 0);
    ASSERT_EQ(read.status, STATUS_OK);
    // The read must end exactly at the last byte, so neither unread bytes nor a short read can
    // pass.
    EXPECT_EQ(read.end, static_cast<int32_t>(sample.size()));
    EXPECT_EQ(read.leaves.size(), entry.leafPaths().size());
    // encode() returns an optional, so a refusal fails this comparison as well as different bytes
    // do.
    EXPECT_EQ(entry.encode(read.leaves), sample);
    // Distinct seeds give distinct records: the sample is not a default one.
    EXPECT_NE(entry.sample(8), sample);
}

TEST_P(EveryEntry, ReadsFromAnOffsetAndStopsAtATruncation) {
    const RecordEntry& entry = *GetParam();
    const Bytes sample = entry.sample(3);
    Bytes shifted = sample;
    // Four filler bytes go in front, so a decode that ignored its offset would take 0xAAAAAAAA for
    // the frame size.
    shifted.insert(shifted.begin(), 4, 0xAA);
    const graphics_catalog::ReadLeaves atOffset = entry.decode(shifted, 4);
    EXPECT_EQ(atOffset.status, STATUS_OK);
    // The end is counted from the start of the buffer, not from the offset: it includes the four
    // filler bytes.
    EXPECT_EQ(atOffset.end, static_cast<int32_t>(shifted.size()));
    EXPECT_EQ(atOffset.leaves, entry.decode(sample, 0).leaves);

    // One missing byte is enough to make the read fail, and the last leaf is then never stored.
    const Bytes truncated(sample.begin(), sample.end() - 1);
    const graphics_catalog::ReadLeaves cut = entry.decode(truncated, 0);
    EXPECT_NE(cut.status, STATUS_OK);
    // What the read did not reach keeps a default record's value.
    EXPECT_EQ(cut.leaves.size(), entry.leafPaths().size());
    EXPECT_EQ(cut.leaves.back(), 0);
}

TEST_P(EveryEntry, LayoutAndLookupsAgreeWithTheEntry) {
    const RecordEntry& entry = *GetParam();
    const graphics_introspect::RecordLayout layout = entry.layout();
    EXPECT_EQ(layout.name, entry.name());
    EXPECT_EQ(layout.descriptor, entry.descriptor());
    EXPECT_EQ(layout.size, entry.wireSize());
    EXPECT_EQ(std::string(entry.descriptor()), std::string("vendor.vantorel.hardware.graphics.") + entry.name());
    // Name, descriptor and id must each lead back to this same object, not to an equal copy.
    EXPECT_EQ(graphics_catalog::findRecordEntry(entry.name()), &entry);
    EXPECT_EQ(graphics_catalog::findRecordEntry(entry.descriptor()), &entry);
    EXPECT_EQ(graphics_catalog::recordEntryWithId(entry.id()), &entry);
}

TEST_P(EveryEntry, LeavesOfAnotherCountAreRefused) {
    const RecordEntry& entry = *GetParam();
    // Zero is in the range of every leaf type, so only the number of leaves can cause a refusal
    // here.
    std::vector<int64_t> leaves(entry.leafPaths().size(), 0);
    ASSERT_TRUE(entry.encode(leaves).has_value());
    EXPECT_EQ(entry.encode(leaves)->size(), entry.wireSize());
    leaves.push_back(0);
    EXPECT_EQ(entry.encode(leaves), std::nullopt);
    // The list is one too long at this point, so taking off two leaves it one short. For the four
    // leaves of CropRect the sizes tried are 4, 5 and 3.
    leaves.resize(leaves.size() - 2);
    EXPECT_EQ(entry.encode(leaves), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryEntry, testing::ValuesIn(graphics_catalog::recordEntries()), entryName);

TEST(Registry, NamesAndIdsAreUniqueAndTheListIsTheRegistrys) {
    std::set<std::string> names;
    std::set<int> ids;
    std::string families;
    for (const RecordEntry* entry : graphics_catalog::recordEntries()) {
        names.insert(entry->name());
        ids.insert(entry->id());
        // A family is added when first met, so the expected string fixes the order of the families
        // as well as their names.
        if (families.find(entry->family()) == std::string::npos) families += std::string(entry->family()) + " ";
    }
    // A set drops repeats, so two entries sharing a name or an id would lower its size. Adding a
    // record to the registry means changing these counts.
    EXPECT_EQ(names.size(), 27u);
    EXPECT_EQ(ids.size(), 27u);
    EXPECT_EQ(families, "hwc video face isp ");
    EXPECT_EQ(graphics_catalog::recordEntries().front()->name(), std::string("CropRect"));
    EXPECT_EQ(graphics_catalog::builtLayout().size(), 27u);
}

TEST(Registry, WhatNamesNoRecordFindsNothing) {
    // Each of these is a near miss: empty, cut short, in the wrong case, with a trailing space, or
    // with only part of the descriptor. The lookup must match the whole text exactly.
    for (const char* name : {"", "Crop", "croprect", "CropRect ", "vendor.vantorel.hardware.graphics.",
                             "vendor.vantorel.hardware.graphics.Crop", "graphics.CropRect"}) {
        EXPECT_EQ(graphics_catalog::findRecordEntry(name), nullptr) << '"' << name << '"';
    }
    EXPECT_EQ(graphics_catalog::recordEntryWithId(27), nullptr);
    EXPECT_EQ(graphics_catalog::recordEntryWithId(255), nullptr);
}

// A leaf takes exactly the values of its type: the first leaf of each record
// below is the kind named.
struct RangeCase {
    const char* record;
    const char* kind;
    int64_t lowest;
    int64_t highest;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeCase. Without it a failing case would print as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.record << " " << c.kind; }

class LeafRange : public testing::TestWithParam<RangeCase> {};

TEST_P(LeafRange, EncodeTakesTheTypesRangeAndRefusesBeyondIt) {
    const RangeCase& c = GetParam();
    const RecordEntry* entry = graphics_catalog::findRecordEntry(c.record);
    ASSERT_NE(entry, nullptr);
    // This stops the test if the record's first field changes its type, since the limits would
    // then belong to another kind.
    ASSERT_EQ(entry->layout().fields.front().kind, c.kind);
    // The other leaves stay zero, so only the first one can make encode() refuse.
    std::vector<int64_t> leaves(entry->leafPaths().size(), 0);
    for (const int64_t value : {c.lowest, c.highest}) {
        leaves.front() = value;
        const std::optional<Bytes> bytes = entry->encode(leaves);
        ASSERT_TRUE(bytes.has_value()) << value;
        EXPECT_EQ(entry->decode(*bytes, 0).leaves.front(), value);
    }
    // The int64 case skips this part: no int64_t lies outside its range, and lowest - 1 would
    // overflow. For a byte the values tried are -129 and 128, which must be refused and not
    // wrapped to 127 and -128.
    if (c.lowest > std::numeric_limits<int64_t>::min()) {
        leaves.front() = c.lowest - 1;
        EXPECT_EQ(entry->encode(leaves), std::nullopt);
        leaves.front() = c.highest + 1;
        EXPECT_EQ(entry->encode(leaves), std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Registry, LeafRange,
        testing::Values(RangeCase{"DolbyFaceBeautyData", "byte", -128, 127},
                        RangeCase{"CropRect", "int32", std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max()},
                        RangeCase{"FrameNumberInfo", "int64", std::numeric_limits<int64_t>::min(),
                                  std::numeric_limits<int64_t>::max()}));

}  // namespace

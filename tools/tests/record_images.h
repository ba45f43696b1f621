// Record images for the program's tests, through the registry, so that no
// test source names (and instantiates) a record type.
#pragma once

#include "catalog/registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace graphics_parcel_test {

using graphics_catalog::Bytes;

// Tests name their records literally: an unknown one is a broken test.
inline const graphics_catalog::RecordEntry& entryOf(const std::string& type) {
    const graphics_catalog::RecordEntry* entry = graphics_catalog::findRecordEntry(type);
    if (entry == nullptr) {
        ADD_FAILURE() << "no record type " << type;
        std::abort();
    }
    return *entry;
}

// The library's bytes for the type's sample record.
inline Bytes sampleOf(const std::string& type, uint64_t seed = 0) { return entryOf(type).sample(seed); }

// The library's bytes for a default record of the type with the leaves named
// by path ("array2[3]") set.
inline Bytes imageWith(const std::string& type, const std::map<std::string, int64_t>& set = {}) {
    const graphics_catalog::RecordEntry& entry = entryOf(type);
    const std::vector<std::string> paths = entry.leafPaths();
    std::vector<int64_t> leaves(paths.size(), 0);
    size_t found = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        const auto value = set.find(paths[i]);
        if (value != set.end()) leaves[i] = value->second, ++found;
    }
    EXPECT_EQ(found, set.size()) << "a leaf path that " << type << " does not have";
    const std::optional<Bytes> bytes = entry.encode(leaves);
    EXPECT_TRUE(bytes.has_value()) << "a value beyond its leaf's type";
    return bytes.value_or(Bytes{});
}

// AiPqInfo with array2 counting 1 to 20: a long array with a summary to show.
inline Bytes aiPqCounting() {
    std::map<std::string, int64_t> counting;
    for (int i = 0; i < 20; ++i) counting["array2[" + std::to_string(i) + "]"] = i + 1;
    return imageWith("AiPqInfo", counting);
}

}  // namespace graphics_parcel_test

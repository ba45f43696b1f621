// Records as GoogleTest typed-test parameters, named after the records, and
// the few distinct records the typed suites compare.
#pragma once

#include "catalog/samples.h"

#include "introspect/kind_traits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace graphics_support {

struct RecordTypeName {
    template <typename Record>
    static std::string GetName(int) {
        return graphics_introspect::typeName<Record>();
    }
};

// The default record and a few filled ones, all different from each other.
template <typename Record>
std::vector<Record> distinctRecords() {
    std::vector<Record> records = {Record{}};
    for (uint64_t seed = 1; seed <= 6; ++seed) records.push_back(graphics_catalog::distinctRecord<Record>(seed));
    return records;
}

}  // namespace graphics_support

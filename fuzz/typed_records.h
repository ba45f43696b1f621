// What the fuzz programs that instantiate every record share: a record built
// from the fuzzer's bytes and back, its image and its leaves.
#pragma once

#include "fuzz/fuzz_support.h"

#include "catalog/catalog.h"
#include "catalog/samples.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace graphics_fuzz {

// A record on the heap, where the address sanitizer watches its bounds.
template <typename Record>
std::unique_ptr<Record> recordFrom(Input& input) {
    auto record = std::make_unique<Record>();
    auto fill = [&](auto& leaf) { leaf = input.take<std::remove_reference_t<decltype(leaf)>>(); };
    graphics_catalog::forEachLeafTogether(fill, *record);
    return record;
}

// The bytes recordFrom turns back into this record.
template <typename Record>
void appendLeaves(const Record& record, std::vector<uint8_t>& out) {
    auto append = [&](const auto& leaf) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&leaf);
        out.insert(out.end(), bytes, bytes + sizeof leaf);
    };
    graphics_catalog::forEachLeafTogether(append, record);
}

template <typename Record>
std::vector<uint8_t> written(const Record& record) {
    Parcel parcel;
    require(record.writeToParcel(parcel) == STATUS_OK, "an unlimited write failed");
    return parcel.bytes();
}

// A record's leaves in wire order, as the registry takes them.
template <typename Record>
std::vector<int64_t> leavesOf(const Record& record) {
    std::vector<int64_t> leaves;
    graphics_catalog::forEachLeafTogether([&](const auto& leaf) { leaves.push_back(leaf); }, record);
    return leaves;
}

}  // namespace graphics_fuzz

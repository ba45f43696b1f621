// What the fuzz targets that instantiate every record share: the picked
// record's type, a record built from the fuzzer's bytes, and the round trip
// every record must survive.
#pragma once

#include "fuzz/fuzz_support.h"

#include "catalog/catalog.h"
#include "catalog/samples.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace graphics_fuzz {

// Calls fuzz(Record*) for the record pickedRecordEntry picks; nothing when it picks none.
template <typename Fuzz>
void withPickedRecordType(Input& input, Fuzz&& fuzz) {
    const graphics_catalog::RecordEntry* entry = pickedRecordEntry(input);
    if (entry != nullptr) graphics_catalog::withRecordId(entry->id(), fuzz);
}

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

// What any record, however it was obtained, must do: its image reads back as
// an equal record, and that writes the same image again.
template <typename Record>
void requireRoundTrip(const Record& record, const std::vector<uint8_t>& image) {
    Parcel parcel = Parcel::ofBytes(image);
    auto back = std::make_unique<Record>();
    require(back->readFromParcel(parcel) == STATUS_OK, "a written record does not read back");
    require(parcel.position() == parcel.size(), "reading a written record stops before its end");
    require(record == *back, "a written record reads back different");
    require(written(*back) == image, "a record read back writes different bytes");
}

}  // namespace graphics_fuzz

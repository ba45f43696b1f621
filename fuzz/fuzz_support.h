// What the fuzz targets share: reading the fuzzer's bytes, picking a record
// type from them, the checks whose failure is a finding and the round trip
// every record must survive. What needs the record's type is in
// typed_records.h.
#pragma once

#include "catalog/parcel.h"
#include "catalog/registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace graphics_fuzz {

using graphics_catalog::Parcel;

// A finding: say what broke and stop, so that the fuzzer saves the input.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

// Fuzzer bytes taken from the front; past the end, zeros.
class Input {
  public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <typename T>
    T take() {
        T value{};
        const size_t n = sizeof(T) < size_ ? sizeof(T) : size_;
        if (n > 0) std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

  private:
    const uint8_t* data_;
    size_t size_;
};

// The registry id of the type named by FUZZ_RECORD_TYPE (e.g. CropRect), or
// -1 when it is not set. A campaign pins one type per run this way, so that
// the fuzzer's own execution count is that type's.
inline int pinnedRecordId() {
    static const int id = [] {
        const char* name = std::getenv("FUZZ_RECORD_TYPE");
        if (name == nullptr || *name == '\0') return -1;
        const graphics_catalog::RecordEntry* entry = graphics_catalog::findRecordEntry(name);
        if (entry == nullptr) {
            std::fprintf(stderr, "FUZZ_RECORD_TYPE=%s is no record type\n", name);
            std::exit(2);
        }
        return static_cast<int>(entry->id());
    }();
    return id;
}

// The record whose registry id the next input byte is; null for a byte that
// is no record's id, which ends the input. By id, not by position, so that
// saved inputs keep their meaning when the registry grows. A pinned type
// takes the byte all the same, so an input means the same either way once
// its first byte is that type's id.
inline const graphics_catalog::RecordEntry* pickedRecordEntry(Input& input) {
    const auto picked = input.take<uint8_t>();
    const int pinned = pinnedRecordId();
    return graphics_catalog::recordEntryWithId(pinned < 0 ? picked : static_cast<uint8_t>(pinned));
}

// What any record, however it was obtained, must do: the record with these
// leaves writes an image that reads back whole as the same leaves, and those
// write the same image again.
inline void requireRoundTrip(const graphics_catalog::RecordEntry& entry, const std::vector<int64_t>& leaves) {
    const std::optional<std::vector<uint8_t>> image = entry.encode(leaves);
    require(image.has_value(), "a record's leaves do not fit it");
    const graphics_catalog::ReadLeaves back = entry.decode(*image, 0);
    require(back.status == STATUS_OK, "a written record does not read back");
    require(back.end == static_cast<int32_t>(image->size()), "reading a written record stops before its end");
    require(back.leaves == leaves, "a written record reads back different");
    require(entry.encode(back.leaves) == image, "a record read back writes different bytes");
}

}  // namespace graphics_fuzz

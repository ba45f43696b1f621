// What the fuzz targets share: picking a record type and building a record
// from the fuzzer's bytes, and the checks whose failure is a finding.
#pragma once

#include "catalog/catalog.h"
#include "catalog/parcel.h"
#include "catalog/samples.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
        int found = -1;
        graphics_catalog::forEachRecordType([&](auto* type) {
            using Record = std::remove_pointer_t<decltype(type)>;
            if (graphics_catalog::typeName<Record>() == name) found = graphics_catalog::RecordInfo<Record>::kId;
        });
        if (found < 0) {
            std::fprintf(stderr, "FUZZ_RECORD_TYPE=%s is no record type\n", name);
            std::exit(2);
        }
        return found;
    }();
    return id;
}

// Calls fuzz(Record*) for the record whose registry id the next input byte
// is; a byte that is no record's id ends the input. By id, not by position,
// so that saved inputs keep their meaning when the registry grows. A pinned
// type takes the byte all the same, so an input means the same either way
// once its first byte is that type's id.
template <typename Fuzz>
void withPickedRecordType(Input& input, Fuzz&& fuzz) {
    const auto picked = input.take<uint8_t>();
    const int pinned = pinnedRecordId();
    graphics_catalog::withRecordId(pinned < 0 ? picked : static_cast<uint8_t>(pinned), fuzz);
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

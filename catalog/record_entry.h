// A record's registry entry, from its field list. Only an entry's own source
// includes this, with the record's header: VANTOREL_GRAPHICS_REGISTRY_ENTRY
// defines the entry that registry.cpp lists.
#pragma once

#include "catalog/leaves.h"
#include "catalog/parcel.h"
#include "catalog/registry.h"
#include "catalog/samples.h"

#include "introspect/layout_of.h"
#include "introspect/read_signs.h"

#include "core/read.h"

#include <limits>
#include <memory>
#include <type_traits>

namespace graphics_catalog {

// Adapts one record type to the untyped RecordEntry interface; what an entry reports about the
// record comes from its type at compile time, and the object holds only an id and a family. decode
// and readPlainly turn bytes into leaves, the first through the record's own readFromParcel, the
// second through an observed read, and encode goes the other way. All three walk a fresh record
// with forEachLeafTogether, so leaves from decode can go to encode in the same order.
template <typename Record>
class TypedRecordEntry final : public RecordEntry {
  public:
    // Keeps the pointer, not a copy, so family must outlive the entry; the macro below passes a
    // string literal.
    TypedRecordEntry(uint8_t id, const char* family) : id_(id), family_(family) {}

    const char* name() const override { return wire::FieldList<Record>::name; }
    const char* descriptor() const override { return Record::descriptor; }
    const char* family() const override { return family_; }
    uint8_t id() const override { return id_; }
    // Builds a default record's bytes on every call just to measure them, so a loop should keep
    // the result.
    size_t wireSize() const override { return imageOf(Record{}).size(); }
    std::vector<std::string> leafPaths() const override { return graphics_catalog::leafPaths<Record>(); }
    Bytes sample(uint64_t seed) const override { return imageOf(distinctRecord<Record>(seed)); }
    graphics_introspect::RecordLayout layout() const override {
        return graphics_introspect::layoutOf<Record>(Record::descriptor);
    }

    ReadLeaves decode(const Bytes& bytes, int32_t offset) const override {
        Parcel parcel = Parcel::ofBytes(bytes);
        parcel.seek(offset);
        // On the heap, where the address sanitizer watches its bounds.
        const auto record = std::make_unique<Record>();
        ReadLeaves read;
        read.status = record->readFromParcel(parcel);
        read.end = parcel.position();
        // Runs whatever the status: a failed read still yields one leaf per scalar, so status must
        // be checked before the values are used.
        forEachLeafTogether([&](const auto& leaf) { read.leaves.push_back(leaf); }, *record);
        return read;
    }

    bool readPlainly(const uint8_t* data, size_t size, ReadLeaves& read) const override {
        Parcel parcel;
        // Returning here leaves read untouched, with whatever an earlier call put there.
        if (parcel.get() == nullptr || AParcel_unmarshal(parcel.get(), data, size) != STATUS_OK) return false;
        Record record{};
        graphics_introspect::ReadSigns signs;
        // ReadSigns is not the plain observer, so this read descends into contained records itself
        // and signs covers them too.
        read.status = wire::readRecord(parcel.get(), record, signs);
        read.end = parcel.position();
        read.leaves.clear();
        forEachLeafTogether([&](const auto& leaf) { read.leaves.push_back(leaf); }, record);
        return read.status == STATUS_OK && !signs.any();
    }

    std::optional<Bytes> encode(const std::vector<int64_t>& leaves) const override {
        const auto record = std::make_unique<Record>();
        size_t next = 0;
        bool fits = true;
        forEachLeafTogether(
                [&](auto& leaf) {
                    using Leaf = std::remove_reference_t<decltype(leaf)>;
                    // The return ends only this leaf's visit, so with too few values every
                    // remaining leaf lands here.
                    if (next == leaves.size()) {
                        fits = false;
                        return;
                    }
                    const int64_t value = leaves[next++];
                    // Compared at 64 bits before the cast narrows: 200 for an int8_t leaf exceeds
                    // 127 and clears fits.
                    fits = fits && value >= std::numeric_limits<Leaf>::min() && value <= std::numeric_limits<Leaf>::max();
                    leaf = static_cast<Leaf>(value);
                },
                *record);
        // The count test catches surplus values: six for a five-leaf record leave next at 5.
        if (!fits || next != leaves.size()) return std::nullopt;
        return imageOf(*record);
    }

  private:
    uint8_t id_;
    const char* family_;
};

}  // namespace graphics_catalog

// The entry of the record `Name`, in the registry's terms: RECORD(id, family, Name).
#define VANTOREL_GRAPHICS_REGISTRY_ENTRY(id, family, Name)                                                   \
    namespace graphics_catalog::entries {                                                                     \
    const RecordEntry& Name() {                                                                               \
        static const TypedRecordEntry<aidl::vendor::vantorel::hardware::graphics::Name> entry(id, #family); \
        return entry;                                                                                         \
    }                                                                                                         \
    }

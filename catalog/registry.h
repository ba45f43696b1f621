// The records of the registry at run time, one entry per record behind an
// interface that names no record type: what tools, tests and fuzzers that
// pick a record by name or id use, so that only a file that names a record
// includes its header. Each entry is compiled once, in a source of its own
// (record_entry.h).
#pragma once

#include "introspect/layout.h"

#include <android/binder_status.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace graphics_catalog {

using Bytes = std::vector<uint8_t>;

// A record read from bytes: the read's status, the parcel position after it
// and the record's scalar leaves in wire order, each widened to 64 bits. The
// leaves a failed read did not reach keep the values of a default record.
struct ReadLeaves {
    binder_status_t status = STATUS_OK;
    int32_t end = 0;
    std::vector<int64_t> leaves;
};

class RecordEntry {
  public:
    virtual const char* name() const = 0;        // "CropRect"
    virtual const char* descriptor() const = 0;  // "vendor.vantorel.hardware.graphics.CropRect"
    virtual const char* family() const = 0;      // "hwc"
    virtual uint8_t id() const = 0;              // stable: fuzz inputs pick a record by it
    virtual size_t wireSize() const = 0;         // bytes of a complete record
    // Every scalar leaf in wire order, as paths: "sfInfo.cropRect3.value2", "bins[7]".
    virtual std::vector<std::string> leafPaths() const = 0;
    // The library's bytes for a record whose leaves are all distinct (samples.h).
    virtual Bytes sample(uint64_t seed) const = 0;
    virtual graphics_introspect::RecordLayout layout() const = 0;
    // Reads a record from `bytes`, starting at `offset`.
    virtual ReadLeaves decode(const Bytes& bytes, int32_t offset) const = 0;
    // Reads a record from the start of `size` bytes at `data` into `read`,
    // watched by ReadSigns: false when the read failed or met anything the
    // traced read would note or warn of, the records only the trace explains.
    virtual bool readPlainly(const uint8_t* data, size_t size, ReadLeaves& read) const = 0;
    // The library's bytes for the record with these leaves, in wire order;
    // nothing when their count is not the record's or a value does not fit
    // its leaf.
    virtual std::optional<Bytes> encode(const std::vector<int64_t>& leaves) const = 0;

  protected:
    ~RecordEntry() = default;
};

// Every record, in registry order.
const std::vector<const RecordEntry*>& recordEntries();

// By name ("SfInfo") or descriptor ("vendor.vantorel.hardware.graphics.SfInfo");
// null when there is no such record.
const RecordEntry* findRecordEntry(std::string_view name);

// Null when no record has this id.
const RecordEntry* recordEntryWithId(uint8_t id);

// Every record's layout, in registry order: the layout the build has.
graphics_introspect::Layout builtLayout();

}  // namespace graphics_catalog

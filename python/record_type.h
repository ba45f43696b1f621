// Each record type as the code above the templates sees it, compiled once
// per type: its name, its class, the place of every leaf in its memory, and
// the reads and writes over contiguous records of it. Batches, columns and
// decode dispatch through it instead of instantiating every record again.
#pragma once

#include "python/data_view.h"

#include <android/binder_status.h>

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantorel_python {

namespace py = pybind11;

// A scalar or primitive-array field somewhere in a record: its path in the
// inspector's spelling ("entries[1].array11"), where it lies in the record's
// memory, its numpy dtype and its length (0 for a scalar).
struct Leaf {
    std::string path;
    size_t offset = 0;
    std::string dtype;
    size_t length = 0;
};

// Records of one type side by side in memory. The storage never moves once
// made, so views into it stay valid for as long as it lives.
class RecordStore {
  public:
    virtual ~RecordStore() = default;
    virtual size_t size() const = 0;
    virtual uint8_t* bytes() = 0;
};

// Where a read the library refused stopped: its status, the innermost field
// (or frame) that failed and the byte where it begins, counted from the
// start of the data handed to the read.
struct ReadFailure {
    binder_status_t status = 0;
    std::string path;
    int64_t offset = 0;
};

// What reading records one after another gave: the records read whole,
// where each frame began, and the failure that ended the reading, if any.
// A failed record stays last in the store, as far as it was read.
struct StreamRead {
    std::unique_ptr<RecordStore> records;
    std::vector<int64_t> offsets;
    bool failed = false;
    ReadFailure failure;
    // Where the failed record's frame began; whether the data ended inside it.
    int64_t failedStart = 0;
    bool truncated = false;
};

// What reading frames into records already in place gave: how many were
// read whole, and whether they were all asked for and filled the bytes.
struct PlacedRead {
    size_t count = 0;
    bool exact = false;
};

class RecordType {
  public:
    virtual ~RecordType() = default;

    const std::string& name() const { return name_; }
    py::handle cls() const { return cls_; }
    // Bytes of one record in memory, and of its complete frame on the wire.
    size_t recordSize() const { return recordSize_; }
    size_t frameSize() const { return frameSize_; }
    const std::vector<Leaf>& leaves() const { return leaves_; }

    // `count` records with their default values.
    virtual std::unique_ptr<RecordStore> make(size_t count) const = 0;
    // Copies of the records at these indices, in this order.
    virtual std::unique_ptr<RecordStore> select(RecordStore& from, const std::vector<size_t>& indices) const = 0;
    // Drops the last record.
    virtual void dropLast(RecordStore& records) const = 0;
    // Copies `count` records of `from`, from `begin`, over those of `to` from `at`.
    virtual void copyRecords(RecordStore& from, size_t begin, size_t count, RecordStore& to, size_t at) const = 0;
    // Sets the record at `index` to a copy of `record`, an object of this type's class.
    virtual void assign(RecordStore& records, size_t index, py::handle record) const = 0;
    // Records read with the library's readFromParcel, one after another from
    // the start of the bytes, until they end or `limit` are read. Touches no
    // Python object, so it runs with the GIL released.
    virtual StreamRead readStream(const uint8_t* bytes, size_t size, size_t limit) const = 0;
    // Up to `count` records read the same way over the store's records from
    // `at`, with where each frame began written to `offsets`; no Python object
    // touched either. Whatever follows a record that fails is left as it was.
    virtual PlacedRead readInto(RecordStore& records, size_t at, size_t count, const uint8_t* bytes, size_t size,
                                int64_t* offsets) const = 0;
    // The records written with the library's writeToParcel one after another;
    // GIL released while they are written.
    virtual py::bytes encode(RecordStore& records) const = 0;
    // One record object of this type, written alone.
    virtual py::bytes encodeRecord(py::handle record) const = 0;

    // The record at `index` as a Python object over the store's memory that
    // keeps `owner` alive; or as a copy of its own.
    virtual py::object view(RecordStore& records, size_t index, py::handle owner) const = 0;
    virtual py::object copy(RecordStore& records, size_t index) const = 0;

    // One record read from the bytes at `offset`, from only as many of them as
    // the record can reach; raises DecodeError when the library refuses it.
    virtual py::object decode(const DataView& data, int64_t offset) const = 0;

  protected:
    RecordType(std::string name, py::handle cls, size_t recordSize, size_t frameSize, std::vector<Leaf> leaves)
        : name_(std::move(name)), cls_(cls), recordSize_(recordSize), frameSize_(frameSize),
          leaves_(std::move(leaves)) {}

  private:
    std::string name_;
    py::handle cls_;
    size_t recordSize_;
    size_t frameSize_;
    std::vector<Leaf> leaves_;
};

// The record types by class; registered as the classes are made.
void registerRecordType(std::unique_ptr<RecordType> type);
// The type of a record class or a record type's name; refuses anything else,
// naming an instance given for its class as such.
const RecordType& recordTypeOf(py::handle clsOrName);
// The type of a record object, or null when it is none.
const RecordType* recordTypeOfInstance(py::handle record);

// RECORDS: every registered class by its name, in the registry's order.
py::dict recordClasses();

// The package's DecodeError class, which the pure-Python half defines.
void setDecodeError(py::object cls);
// Raises DecodeError for a failure at record `index` (none for a single
// decode), with the partial record, the records before it and, when the data
// ended inside the record, how many bytes it left.
[[noreturn]] void raiseDecodeError(const ReadFailure& failure, py::object record, py::object index = py::none(),
                                   py::object before = py::none(), py::object trailing = py::none());
// The same error as an object, for a batch that keeps it.
py::object makeDecodeError(const ReadFailure& failure, py::object record, py::object index, py::object before,
                           py::object trailing);

}  // namespace vantorel_python

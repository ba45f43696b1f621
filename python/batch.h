// A batch: records of one type side by side in one native array, read from
// a stream of frames or made for fixtures, with each record a view into it,
// each leaf a numpy column over it, and the failure that ended the stream.
#pragma once

#include "python/record_type.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantorel_python {

class Batch {
  public:
    Batch(const RecordType& type, std::unique_ptr<RecordStore> records, std::vector<int64_t> offsets)
        : type_(&type), records_(std::move(records)), offsets_(std::move(offsets)) {}

    const RecordType& type() const { return *type_; }
    RecordStore& records() const { return *records_; }
    size_t size() const { return records_->size(); }
    const std::vector<int64_t>& offsets() const { return offsets_; }

    // The DecodeError that ended the stream, or None.
    py::object failure = py::none();

  private:
    const RecordType* type_;
    std::unique_ptr<RecordStore> records_;
    std::vector<int64_t> offsets_;
};

// The Batch class and decode_batch.
void addBatch(py::module_& module);

}  // namespace vantorel_python

// A batch: records of one type side by side in one native array, read from
// a stream of frames or made for fixtures, with each record a view into it,
// each leaf a numpy column over it, the failures met on the way, the
// library's warnings, and, from a log, where each record came from.
#pragma once

#include "python/log_columns.h"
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
    // Every failed record as a DecodeError, in stream order: with skipping
    // each one passed over, else the one that ended the stream.
    py::list failures;
    // (index, path, text) for what the library accepted but no healthy
    // writer sends, as the inspector warns of it.
    py::list warnings;
    LogColumns log;

  private:
    const RecordType* type_;
    std::unique_ptr<RecordStore> records_;
    std::vector<int64_t> offsets_;
};

// The Batch class and decode_batch.
void addBatch(py::module_& module);

}  // namespace vantorel_python

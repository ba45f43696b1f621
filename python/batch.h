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
    // What an instance made by __new__ alone holds: no type and no records,
    // so that every use of it raises TypeError rather than reading nothing.
    Batch() = default;

    bool made() const { return type_ != nullptr; }
    const RecordType& type() const { return *requireMade().type_; }
    RecordStore& records() const { return *requireMade().records_; }
    size_t size() const { return records().size(); }
    const std::vector<int64_t>& offsets() const { return requireMade().offsets_; }

    // The DecodeError that ended the stream, or None.
    py::object failure = py::none();
    // Every failed record as a DecodeError, in stream order: with skipping
    // each one passed over, else the one that ended the stream.
    py::list failures() const { return listOrEmpty(failures_); }
    py::list failuresToAdd() { return grown(failures_); }
    // (index, path, text) for what the library accepted but no healthy
    // writer sends, as the inspector warns of it.
    py::list warnings() const { return listOrEmpty(warnings_); }
    py::list warningsToAdd() { return grown(warnings_); }
    LogColumns log;

  private:
    const Batch& requireMade() const;

    // The lists are made with their first item: most batches have none, and
    // then cost nothing for them.
    static py::list listOrEmpty(const py::object& list) {
        return list ? py::reinterpret_borrow<py::list>(list) : py::list();
    }
    static py::list grown(py::object& list) {
        if (!list) list = py::list();
        return py::reinterpret_borrow<py::list>(list);
    }

    const RecordType* type_ = nullptr;
    std::unique_ptr<RecordStore> records_;
    std::vector<int64_t> offsets_;
    py::object failures_;
    py::object warnings_;
};

// The Batch class and decode_batch.
void addBatch(py::module_& module);

}  // namespace vantorel_python

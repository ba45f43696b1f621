// A batch: records of one type side by side in one native array, read from
// a stream of frames or made for fixtures, with each record a view into it,
// each leaf a numpy column over it, the failure that ended the stream, and
// the file each record came from.
#pragma once

#include "python/record_type.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantorel_python {

class Batch {
  public:
    // Records from one buffer, of no file: each one's source is -1.
    Batch(const RecordType& type, std::unique_ptr<RecordStore> records, std::vector<int64_t> offsets)
        : type_(&type), records_(std::move(records)), offsets_(std::move(offsets)),
          sources_(offsets_.size(), -1) {}
    Batch(const RecordType& type, std::unique_ptr<RecordStore> records, std::vector<int64_t> offsets,
          std::vector<int32_t> sources, py::tuple paths)
        : type_(&type), records_(std::move(records)), offsets_(std::move(offsets)), sources_(std::move(sources)),
          files_(std::move(paths)) {}
    // What an instance made by __new__ alone holds: no type and no records,
    // so that every use of it raises TypeError rather than reading nothing.
    Batch() = default;

    bool made() const { return type_ != nullptr; }
    const RecordType& type() const { return *requireMade().type_; }
    RecordStore& records() const { return *requireMade().records_; }
    size_t size() const { return records().size(); }
    const std::vector<int64_t>& offsets() const { return requireMade().offsets_; }
    std::vector<int64_t>& offsets() {
        requireMade();
        return offsets_;
    }
    // Each record's file, as an index into `files`; -1 for none.
    const std::vector<int32_t>& sources() const { return requireMade().sources_; }
    // The paths of the files the records were read from, as str.
    const py::tuple& files() const { return requireMade().files_; }

    // Says anew where the records came from: an offset and a source each.
    void setOrigins(std::vector<int64_t> offsets, std::vector<int32_t> sources, py::tuple paths) {
        requireMade();
        offsets_ = std::move(offsets);
        sources_ = std::move(sources);
        files_ = std::move(paths);
    }

    // The DecodeError that ended the stream, or None.
    py::object failure = py::none();

  private:
    const Batch& requireMade() const;

    const RecordType* type_ = nullptr;
    std::unique_ptr<RecordStore> records_;
    std::vector<int64_t> offsets_;
    std::vector<int32_t> sources_;
    py::tuple files_;
};

// Where encode puts each of `count` records: what a batch made, not read, holds as offsets.
std::vector<int64_t> encodedOffsets(const RecordType& type, size_t count);

// A read-only numpy array over one of a batch's per-record vectors, keeping the batch alive.
template <typename Value>
py::array readOnlyView(py::object batch, const std::vector<Value>& values) {
    py::array_t<Value> view(static_cast<py::ssize_t>(values.size()), values.data(), batch);
    view.attr("setflags")(py::arg("write") = false);
    return std::move(view);
}

// The Batch class and decode_batch.
void addBatch(py::module_& module);

}  // namespace vantorel_python

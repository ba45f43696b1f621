// A batch made ahead for the records of many files and each file's frames
// read straight into their places, on any thread, with the GIL released; and
// the batch's records as one run of bytes; and where a batch assembled from
// parts says its records came from.
#include "python/batch_memory.h"

#include "python/batch.h"
#include "python/data_view.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace vantorel_python {

namespace {

// A batch of default records, counts[f] of them from file f, in order;
// their offsets are set as they are read.
Batch placedBatch(py::handle cls, const std::vector<size_t>& counts, const py::tuple& files) {
    const RecordType& type = recordTypeOf(cls);
    if (counts.size() != files.size()) throw py::value_error("a count is needed for each file");
    std::vector<int32_t> sources;
    for (size_t file = 0; file < counts.size(); ++file) sources.insert(sources.end(), counts[file], static_cast<int32_t>(file));
    const size_t total = sources.size();
    return Batch(type, type.make(total), std::vector<int64_t>(total), std::move(sources), files);
}

// Reads `count` records from the start of data over the batch's records
// from `at`: whether exactly they filled it. Threads may read into one batch
// at once as long as their places do not overlap.
bool readInto(py::handle batchObject, size_t at, size_t count, py::handle data) {
    Batch& batch = batchObject.cast<Batch&>();
    if (at > batch.size() || count > batch.size() - at) {
        throw py::index_error("records " + std::to_string(at) + " to " + std::to_string(at + count) +
                              " are outside a batch of " + std::to_string(batch.size()));
    }
    const DataView view(data);
    if (view.size() > static_cast<size_t>(INT32_MAX)) return false;
    int64_t* offsets = batch.offsets().data() + at;
    py::gil_scoped_release released;
    return batch.type().readInto(batch.records(), at, count, view.bytes(), view.size(), offsets).exact;
}

// Sets where a batch's records came from, to values saved elsewhere (a
// file of columns) or to the file it was read from.
void setOrigins(Batch& batch, const std::vector<int64_t>& offsets, const std::vector<int32_t>& sources,
                const py::tuple& files) {
    if (offsets.size() != batch.size() || sources.size() != batch.size()) {
        throw py::value_error(std::to_string(batch.size()) + " records need as many offsets and sources, got " +
                              std::to_string(offsets.size()) + " and " + std::to_string(sources.size()));
    }
    for (const int32_t source : sources) {
        if (source < -1 || source >= static_cast<int64_t>(files.size())) {
            throw py::value_error("source " + std::to_string(source) + " names none of the " +
                                  std::to_string(files.size()) + " files");
        }
    }
    batch.setOrigins(offsets, sources, files);
}

// The layout of a record in memory: its size, and each leaf's path, byte,
// dtype and length (0 for a scalar).
py::tuple recordLayout(py::handle cls) {
    const RecordType& type = recordTypeOf(cls);
    py::list leaves;
    for (const Leaf& leaf : type.leaves()) leaves.append(py::make_tuple(leaf.path, leaf.offset, leaf.dtype, leaf.length));
    return py::make_tuple(type.recordSize(), leaves);
}

// The records' memory as bytes, writable, keeping the batch alive.
py::array recordBytes(py::object self) {
    const Batch& batch = self.cast<const Batch&>();
    const auto size = static_cast<py::ssize_t>(batch.size() * batch.type().recordSize());
    if (size == 0) return py::array_t<uint8_t>(0);
    return py::array_t<uint8_t>(size, batch.records().bytes(), self);
}

}  // namespace

void addBatchMemory(py::module_& module) {
    module.def("_placed_batch", &placedBatch, py::arg("cls"), py::arg("counts"), py::arg("files"));
    module.def("_read_into", &readInto, py::arg("batch"), py::arg("at"), py::arg("count"), py::arg("data"));
    module.def("_record_bytes", &recordBytes, py::arg("batch"));
    module.def("_set_origins", &setOrigins, py::arg("batch"), py::arg("offsets"), py::arg("sources"), py::arg("files"));
    module.def("_record_layout", &recordLayout, py::arg("cls"));
    module.def(
            "_set_failure", [](Batch& batch, py::object error) { batch.failure = std::move(error); }, py::arg("batch"),
            py::arg("error"));
}

}  // namespace vantorel_python

// Batches made from other batches and from records: fancy indexing, concat
// and from_records, each keeping where every record came from.
#pragma once

#include "python/batch.h"

#include <pybind11/pybind11.h>

#include <cstddef>
#include <vector>

namespace vantorel_python {

// A batch of copies of the records at these indices, in this order, with
// their offsets and sources and the batch's files.
Batch selectRecords(const Batch& batch, const std::vector<size_t>& indices);

// Batch[mask], Batch[indices], Batch.from_records, Batch.sources, Batch.files
// and the module's concat.
void addBatchSelection(py::class_<Batch>& cls, py::module_& module);

}  // namespace vantorel_python

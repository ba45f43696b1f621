// A batch's memory as a whole: made ahead and filled in place by readers of
// many files, and seen as raw bytes by the structured-array export.
#pragma once

#include <pybind11/pybind11.h>

namespace vantorel_python {

namespace py = pybind11;

// _placed_batch, _read_into, _record_bytes, _record_layout, _set_origins and _set_failure.
void addBatchMemory(py::module_& module);

}  // namespace vantorel_python

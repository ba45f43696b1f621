// The Batch a stream read makes: its good records where they began, each
// failed record as a DecodeError, raised or kept as errors= says.
#pragma once

#include "python/batch.h"
#include "python/record_type.h"

#include <pybind11/pybind11.h>

#include <cstdint>

namespace vantorel_python {

// errors=: "raise" the first failure, "stop" at it and keep it as
// batch.failure, or "skip" each failed record and keep them all.
enum class ErrorMode { Raise, Stop, Skip };
ErrorMode errorMode(py::handle errors);

// The batch of `read` over bytes `base` to `base + size` of the caller's
// data (offsets count from the data's start), with `log` for its good
// records. With ErrorMode::Raise its first failure is raised, carrying the
// batch of the records before it.
py::object streamBatch(const RecordType& type, StreamRead read, int64_t base, int64_t size, ErrorMode mode,
                       LogColumns log = {});

}  // namespace vantorel_python

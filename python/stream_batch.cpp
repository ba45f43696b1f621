/*
 * Turns the outcome of one stream read into a Python Batch, and its failed records into
 * DecodeErrors. Positions in the read count from its own first byte, so they are shifted by `base`
 * to count from the start of the caller's data. The batch is made before the errors, because each
 * error carries it as context.
 */
#include "python/stream_batch.h"

#include "python/values.h"

#include <string>
#include <utility>

namespace vantorel_python {

// A non-string matches no mode and ends as a TypeError; an unknown string such as 'ignore' ends as
// a ValueError.
ErrorMode errorMode(py::handle errors) {
    const bool text = PyUnicode_Check(errors.ptr());
    const std::string mode = text ? errors.cast<std::string>() : std::string();
    if (mode == "raise") return ErrorMode::Raise;
    if (mode == "stop") return ErrorMode::Stop;
    if (mode == "skip") return ErrorMode::Skip;
    raise(text ? PyExc_ValueError : PyExc_TypeError,
          "errors must be 'raise', 'stop' or 'skip', got " + py::repr(errors).cast<std::string>());
}

py::object streamBatch(const RecordType& type, StreamRead read, int64_t base, int64_t size, ErrorMode mode,
                       LogColumns log) {
    for (int64_t& start : read.offsets) start += base;
    std::vector<FailedRecord> failed = std::move(read.failures);
    std::unique_ptr<RecordStore> partial = std::move(read.failedRecords);
    py::object batch = py::cast(Batch(type, std::move(read.records), std::move(read.offsets)));
    // A reference into the Python object, so what is added below also shows through the `batch`
    // the errors carry.
    Batch& made = batch.cast<Batch&>();
    made.log = std::move(log);
    for (const RecordWarning& warning : read.warnings) made.warningsToAdd().append(py::make_tuple(warning.index, warning.path, warning.text));
    for (size_t i = 0; i < failed.size(); ++i) {
        FailedRecord& record = failed[i];
        record.failure.offset += base;
        py::dict context;
        context["index"] = record.index;
        context["batch"] = batch;
        context["start"] = record.start + base;
        // A read that stopped passed over nothing: it ended there.
        context["skipped"] = mode == ErrorMode::Skip ? py::object(py::int_(record.skipped)) : py::object(py::none());
        // Both terms count within the read's own bytes: with base 100, size 50 and a cut record at
        // 30, `start` is 130 and `trailing` 20.
        context["trailing"] = record.truncated ? py::object(py::int_(size - record.start)) : py::object(py::none());
        py::object error = makeDecodeError(record.failure, type.copy(*partial, i), context);
        if (mode == ErrorMode::Raise) {
            PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
            throw py::error_already_set();
        }
        if (mode == ErrorMode::Stop) made.failure = error;
        made.failuresToAdd().append(std::move(error));
    }
    return batch;
}

}  // namespace vantorel_python

// The bytes of any bytes-like object, as one contiguous run: the object's
// own memory when it is contiguous, else a copy gathered in its logical
// order, so a strided array is read as the values it shows.
#pragma once

#include "python/values.h"

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vantorel_python {

class DataView {
  public:
    explicit DataView(py::handle data) {
        if (!PyObject_CheckBuffer(data.ptr())) {
            raise(PyExc_TypeError, "expected bytes-like data, got " + pythonTypeName(data));
        }
        if (PyObject_GetBuffer(data.ptr(), &view_, PyBUF_SIMPLE) == 0) {
            bytes_ = static_cast<const uint8_t*>(view_.buf);
            size_ = static_cast<size_t>(view_.len);
            return;
        }
        // Not contiguous: ask for its shape and strides and gather it.
        PyErr_Clear();
        if (PyObject_GetBuffer(data.ptr(), &view_, PyBUF_FULL_RO) != 0) throw py::error_already_set();
        size_ = static_cast<size_t>(view_.len);
        gathered_.reset(new uint8_t[size_ == 0 ? 1 : size_]);
        if (PyBuffer_ToContiguous(gathered_.get(), &view_, view_.len, 'C') != 0) {
            PyBuffer_Release(&view_);
            throw py::error_already_set();
        }
        bytes_ = gathered_.get();
    }
    DataView(const DataView&) = delete;
    DataView& operator=(const DataView&) = delete;
    ~DataView() { PyBuffer_Release(&view_); }

    const uint8_t* bytes() const { return bytes_; }
    size_t size() const { return size_; }

  private:
    Py_buffer view_{};
    std::unique_ptr<uint8_t[]> gathered_;
    const uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
};

}  // namespace vantorel_python

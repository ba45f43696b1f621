// A parcel of the parcel layer as Python holds it: bytes in and out, a
// position, and every failure of the layer raised with its status named.
#pragma once

#include "python/values.h"

#include "catalog/status_names.h"

#include <android/binder_parcel.h>

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

namespace vantorel_python {

namespace py = pybind11;

class Parcel {
  public:
    Parcel() : parcel_(AParcel_create()) {
        if (parcel_ == nullptr) throw std::bad_alloc();
    }
    Parcel(Parcel&& other) noexcept : parcel_(other.parcel_) { other.parcel_ = nullptr; }
    Parcel(const Parcel&) = delete;
    Parcel& operator=(const Parcel&) = delete;
    ~Parcel() { AParcel_delete(parcel_); }

    // A parcel holding a copy of any bytes-like object, positioned at 0.
    static Parcel unmarshal(py::handle data) {
        if (!PyObject_CheckBuffer(data.ptr())) {
            raise(PyExc_TypeError, "expected bytes-like data, got " + pythonTypeName(data));
        }
        const py::buffer_info view = py::reinterpret_borrow<py::buffer>(data).request();
        if (!PyBuffer_IsContiguous(view.view(), 'C')) throw py::value_error("the data must be contiguous");
        const auto size = static_cast<size_t>(view.size * view.itemsize);
        Parcel parcel;
        parcel.check(AParcel_unmarshal(parcel.get(), static_cast<const uint8_t*>(view.ptr), size),
                     "taking " + std::to_string(size) + " bytes");
        return parcel;
    }

    py::bytes marshal() const {
        const auto size = static_cast<size_t>(AParcel_getDataSize(parcel_));
        std::string out(size, '\0');
        check(AParcel_marshal(parcel_, reinterpret_cast<uint8_t*>(out.data()), 0, size), "copying the data");
        return py::bytes(out);
    }

    AParcel* get() { return parcel_; }
    int32_t position() const { return AParcel_getDataPosition(parcel_); }
    int32_t size() const { return AParcel_getDataSize(parcel_); }

    // Any position from 0 to the end of the data.
    void setPosition(int64_t position) {
        if (position < 0 || position > size()) {
            throw py::value_error("position " + std::to_string(position) + " is outside the data, 0 to " +
                                  std::to_string(size()));
        }
        check(AParcel_setDataPosition(parcel_, static_cast<int32_t>(position)), "moving to a position");
    }

    // Raises ValueError naming what failed and the status it failed with.
    void check(binder_status_t status, const std::string& what) const {
        if (status == STATUS_OK) return;
        throw py::value_error(what + " failed: " + graphics_catalog::describeStatus(status));
    }

  private:
    AParcel* parcel_;
};

}  // namespace vantorel_python

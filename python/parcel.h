// A parcel of the parcel layer as Python holds it: bytes in and out, a
// position, and every failure of the layer raised with its status named.
#pragma once

#include "python/data_view.h"
#include "python/values.h"

#include "catalog/status_names.h"

#include <android/binder_parcel.h>

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

namespace vantorel_python {

namespace py = pybind11;

// Grows the parcel's buffer to hold `size` bytes in one step and empties
// it, so that writes of up to that many bytes never grow it again: a write
// at the far end makes the room, a reset keeps the buffer.
inline binder_status_t reserveParcel(AParcel* parcel, size_t size) {
    if (size < 4 || size > static_cast<size_t>(INT32_MAX)) return STATUS_OK;
    binder_status_t status = AParcel_setDataPosition(parcel, static_cast<int32_t>(size - 4));
    if (status == STATUS_OK) status = AParcel_writeInt32(parcel, 0);
    (void)AParcel_reset(parcel);
    return status;
}

// The parcel's data as a bytes object, copied into it once.
inline py::bytes marshalParcel(const AParcel* parcel) {
    const auto size = static_cast<Py_ssize_t>(AParcel_getDataSize(parcel));
    auto out = py::reinterpret_steal<py::bytes>(PyBytes_FromStringAndSize(nullptr, size));
    if (!out) throw py::error_already_set();
    (void)AParcel_marshal(parcel, reinterpret_cast<uint8_t*>(PyBytes_AS_STRING(out.ptr())), 0,
                          static_cast<size_t>(size));
    return out;
}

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
        const DataView view(data);
        const size_t size = view.size();
        Parcel parcel;
        parcel.check(AParcel_unmarshal(parcel.get(), view.bytes(), size),
                     "taking " + std::to_string(size) + " bytes");
        return parcel;
    }

    py::bytes marshal() const { return marshalParcel(parcel_); }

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

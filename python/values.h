// Python values into record fields and back, walked through the field lists:
// every assignment is checked whole before anything changes, and a refusal
// names the field's path ("SfInfo.cropRect2.value3") and what it takes.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "catalog/catalog.h"
#include "introspect/field_path.h"
#include "introspect/kind_traits.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

namespace vantorel_python {

namespace py = pybind11;
namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;
using graphics_introspect::FieldPath;

// "int32", "int64", "int8": numpy's names for them too.
template <typename T>
std::string scalarName() {
    return graphics_introspect::TraitsOf<T>::typeName;
}

inline std::string pythonTypeName(py::handle value) {
    return py::type::handle_of(value).attr("__name__").cast<std::string>();
}

// "a CropRect", "an IspStatistics".
inline std::string withArticle(const std::string& name) {
    const bool vowel = std::string("AEIOUaeio").find(name.front()) != std::string::npos;
    return (vowel ? "an " : "a ") + name;
}

[[noreturn]] inline void raise(PyObject* type, const std::string& message) {
    PyErr_SetString(type, message.c_str());
    throw py::error_already_set();
}

// What a refused value was: its type's name, or for a numpy array its
// dtype and shape ("an int32 array of shape (128, 1)").
inline std::string describeValue(py::handle value) {
    if (!py::isinstance<py::array>(value)) return pythonTypeName(value);
    const auto array = py::reinterpret_borrow<py::array>(value);
    std::string shape;
    for (py::ssize_t axis = 0; axis < array.ndim(); ++axis) {
        shape += (axis == 0 ? "" : ", ") + std::to_string(array.shape(axis));
    }
    if (array.ndim() == 1) shape += ",";
    return withArticle(py::str(array.dtype()).cast<std::string>()) + " array of shape (" + shape + ")";
}

// Python's bool and numpy's, alone or as a 0-d array: an int to Python, but
// never a field's value.
inline bool isBool(py::handle value) {
    static PyObject* const numpyBool = py::object(py::module_::import("numpy").attr("bool_")).release().ptr();
    if (PyBool_Check(value.ptr()) || PyObject_TypeCheck(value.ptr(), reinterpret_cast<PyTypeObject*>(numpyBool))) {
        return true;
    }
    return py::isinstance<py::array>(value) && py::reinterpret_borrow<py::array>(value).dtype().kind() == 'b';
}

// An integer's digits, or its size in bits when it has too many digits to print.
inline std::string integerText(py::handle number) {
    auto text = py::reinterpret_steal<py::object>(PyObject_Str(number.ptr()));
    if (text) return text.cast<std::string>();
    PyErr_Clear();
    return "an integer of " + std::to_string(_PyLong_NumBits(number.ptr())) + " bits";
}

template <typename T>
T scalarFrom(py::handle value, const FieldPath& path) {
    using Limits = std::numeric_limits<T>;
    const std::string bounds =
            "an integer from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max());
    const auto refuse = [&] {
        raise(PyExc_TypeError,
              path.text() + ": expected " + bounds + " (" + scalarName<T>() + "), got " + describeValue(value));
    };
    if (isBool(value) || !PyIndex_Check(value.ptr())) refuse();
    const auto number = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!number) {
        // An array of more than one value, or of floats, has __index__ but refuses it.
        PyErr_Clear();
        refuse();
    }
    int overflow = 0;
    const long long converted = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow != 0 || converted < Limits::min() || converted > Limits::max()) {
        raise(PyExc_OverflowError, path.text() + ": " + integerText(number) + " is out of range for " +
                                           scalarName<T>() + ": expected " + bounds);
    }
    return static_cast<T>(converted);
}

// A sequence of exactly `length` items; strings and bytes are not one.
inline py::sequence sequenceFrom(py::handle value, size_t length, const FieldPath& path) {
    const auto refuse = [&] {
        raise(PyExc_TypeError,
              path.text() + ": expected a sequence of " + std::to_string(length) + ", got " + describeValue(value));
    };
    if (!PySequence_Check(value.ptr()) || PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr())) refuse();
    const Py_ssize_t got = PySequence_Size(value.ptr());
    if (got < 0) {
        // A 0-d array is a sequence type without a length.
        PyErr_Clear();
        refuse();
    }
    if (static_cast<size_t>(got) != length) {
        raise(PyExc_ValueError,
              path.text() + ": expected " + std::to_string(length) + " elements, got " + std::to_string(got));
    }
    return py::reinterpret_borrow<py::sequence>(value);
}

// A numpy array for a primitive array of `length`: one dimension of
// integers, not bools. Refusals name the field, the dtype and the shape.
inline void checkIntegerArray(const py::array& array, size_t length, const FieldPath& path) {
    const std::string expected = ": expected " + std::to_string(length) + " integers, got " + describeValue(array);
    if (array.ndim() != 1 || array.dtype().kind() == 'b' || (array.dtype().kind() != 'i' && array.dtype().kind() != 'u')) {
        raise(PyExc_TypeError, path.text() + expected);
    }
    if (static_cast<size_t>(array.shape(0)) != length) {
        raise(PyExc_ValueError, path.text() + ": expected " + std::to_string(length) + " elements, got " +
                                        std::to_string(array.shape(0)));
    }
}

// Sets `slot` from a Python value of the field's kind: an integer, a
// sequence of the array's length, or a record of the field's type.
template <typename Value>
void assign(Value& slot, py::handle value, const FieldPath& path) {
    constexpr wire::FieldKind kind = wire::kindOf<Value>;
    if constexpr (kind == wire::FieldKind::Record) {
        if (!py::isinstance<Value>(value)) {
            raise(PyExc_TypeError, path.text() + ": expected " + withArticle(graphics_catalog::typeName<Value>()) + ", got " +
                                           pythonTypeName(value));
        }
        slot = value.cast<const Value&>();
    } else if constexpr (wire::isArrayKind(kind)) {
        constexpr size_t N = wire::ArrayOf<Value>::size;
        Value checked;
        if constexpr (kind == wire::FieldKind::PrimitiveArray) {
            using Element = typename wire::ArrayOf<Value>::Element;
            if (py::isinstance<py::array>(value)) {
                const auto array = py::reinterpret_borrow<py::array>(value);
                checkIntegerArray(array, N, path);
                // An array of the field's own dtype is taken in one copy.
                if (array.dtype().is(py::dtype::of<Element>())) {
                    const auto same = py::array_t<Element, py::array::c_style | py::array::forcecast>::ensure(array);
                    std::memcpy(checked.data(), same.data(), sizeof checked);
                    slot = checked;
                    return;
                }
            }
        }
        const py::sequence sequence = sequenceFrom(value, N, path);
        for (size_t i = 0; i < N; ++i) assign(checked[i], sequence[i], path.element(i));
        slot = checked;
    } else {
        static_assert(wire::isScalarKind(kind));
        slot = scalarFrom<Value>(value, path);
    }
}

// Sets the field named `name`; false when the record has none.
template <typename Record>
bool assignField(Record& record, const std::string& name, py::handle value, const FieldPath& path) {
    return !wire::forEachField<Record>([&](const auto& field) {
        if (name != field.name) return true;
        assign(record.*field.member, value, path);
        return false;
    });
}

// The record as the inspector's JSON has it: fields by name in wire order,
// arrays as lists, contained records as dicts.
template <typename Value>
py::object toPython(const Value& value) {
    constexpr wire::FieldKind kind = wire::kindOf<Value>;
    if constexpr (kind == wire::FieldKind::Record) {
        py::dict fields;
        wire::forEachField<Value>([&](const auto& field) {
            fields[field.name] = toPython(value.*field.member);
            return true;
        });
        return std::move(fields);
    } else if constexpr (wire::isArrayKind(kind)) {
        py::list elements(value.size());
        for (size_t i = 0; i < value.size(); ++i) elements[i] = toPython(value[i]);
        return std::move(elements);
    } else {
        static_assert(wire::isScalarKind(kind));
        return py::int_(static_cast<long long>(value));
    }
}

// The inverse of toPython; what a dict leaves out keeps its value. Checked
// whole into a copy, so a refused dict changes nothing.
template <typename Value>
void fromPython(Value& slot, py::handle value, const FieldPath& path) {
    constexpr wire::FieldKind kind = wire::kindOf<Value>;
    if constexpr (kind == wire::FieldKind::Record) {
        if (!py::isinstance<py::dict>(value)) {
            assign(slot, value, path);
            return;
        }
        Value filled = slot;
        for (const auto& item : py::reinterpret_borrow<py::dict>(value)) {
            if (!py::isinstance<py::str>(item.first)) {
                raise(PyExc_TypeError, path.text() + ": field names are strings, got " + pythonTypeName(item.first));
            }
            const std::string name = item.first.cast<std::string>();
            const bool known = !wire::forEachField<Value>([&](const auto& field) {
                if (name != field.name) return true;
                fromPython(filled.*field.member, item.second, path.field(name));
                return false;
            });
            if (!known) {
                raise(PyExc_ValueError,
                      path.field(name).text() + ": " + graphics_catalog::typeName<Value>() + " has no such field");
            }
        }
        slot = filled;
    } else if constexpr (kind == wire::FieldKind::RecordArray) {
        const py::sequence sequence = sequenceFrom(value, slot.size(), path);
        Value filled = slot;
        for (size_t i = 0; i < filled.size(); ++i) {
            fromPython(filled[i], sequence[i], path.element(i));
        }
        slot = filled;
    } else {
        assign(slot, value, path);
    }
}

}  // namespace vantorel_python

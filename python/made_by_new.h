// The value of an instance made by __new__ alone, without __init__ (as
// pickle's copyreg makes one before __setstate__, or as any caller may).
// pybind11 gives such an instance raw, unconstructed storage at its first
// use; this gives it a value-initialised Value instead, made with new and
// deleted as it was made. Records and the parcel are then whole default
// values; a Batch is one that refuses every use (see Batch()).
#pragma once

#include <pybind11/pybind11.h>

#include <exception>

namespace vantorel_python {

namespace py = pybind11;

template <typename Value>
class ValueMadeByNew {
  public:
    static void install(py::handle cls) {
        py::detail::type_info* info = py::detail::get_type_info(reinterpret_cast<PyTypeObject*>(cls.ptr()));
        info->operator_new = [](size_t) -> void* { return new Value(); };
        pybindDealloc() = info->dealloc;
        info->dealloc = &dealloc;
    }

  private:
    // pybind11 frees a value without a holder with operator delete alone;
    // one made above is destroyed first. Values with a holder are pybind11's.
    static void dealloc(py::detail::value_and_holder& v_h) {
        if (v_h.holder_constructed() || v_h.value_ptr() == nullptr) {
            pybindDealloc()(v_h);
            return;
        }
        py::error_scope scope;
        delete v_h.value_ptr<Value>();
        v_h.value_ptr() = nullptr;
    }

    static auto& pybindDealloc() {
        static void (*original)(py::detail::value_and_holder&) = nullptr;
        return original;
    }
};

// pybind11's common base class of every class it makes throws a C++
// exception through Python when made itself, which ends the process; pickle
// protocols 0 and 1 make it (copyreg's _reduce_ex). Made here it is a
// TypeError instead.
class BaseMadeByNew {
  public:
    static void install() {
        auto* base = reinterpret_cast<PyTypeObject*>(py::detail::get_internals().instance_base);
        if (base->tp_new == &refuse) return;
        pybindNew() = base->tp_new;
        base->tp_new = &refuse;
    }

  private:
    static PyObject* refuse(PyTypeObject* type, PyObject* arguments, PyObject* keywords) {
        try {
            return pybindNew()(type, arguments, keywords);
        } catch (const std::exception&) {
            PyErr_Format(PyExc_TypeError, "%s is only the base of classes made in C++ and cannot be made itself",
                         type->tp_name);
            return nullptr;
        }
    }

    static newfunc& pybindNew() {
        static newfunc original = nullptr;
        return original;
    }
};

}  // namespace vantorel_python

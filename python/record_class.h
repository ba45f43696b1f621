// One Python class per record, made from its field list: the fields as
// properties, primitive arrays as numpy views of the record's own memory,
// contained records and record arrays as views that keep their owner alive,
// and the record's comparison, printing, bytes and dict form.
#pragma once

#include "python/made_by_new.h"
#include "python/parcel.h"
#include "python/record_type_of.h"
#include "python/values.h"

#include "catalog/catalog.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace vantorel_python {

template <typename Record>
void addRecordClass(py::module_& module);

// A contained record's class must exist before `user`'s is made.
template <typename Record>
void requireClass(const std::string& user) {
    if (py::detail::get_type_info(typeid(Record)) == nullptr) {
        throw std::logic_error(graphics_catalog::typeName<Record>() + " must be registered before " + user);
    }
}

// Fixed-length sequences of record views: the elements stay in the record.
template <typename Element, size_t N>
void addRecordArrayClass(py::module_& module) {
    using Array = std::array<Element, N>;
    requireClass<Element>(graphics_catalog::typeName<Element>() + " arrays");
    if (py::detail::get_type_info(typeid(Array)) != nullptr) return;
    const std::string name = graphics_catalog::typeName<Element>() + "Array" + std::to_string(N);
    const auto index = [](py::ssize_t i) {
        if (i < 0) i += static_cast<py::ssize_t>(N);
        if (i < 0 || i >= static_cast<py::ssize_t>(N)) throw py::index_error("index out of range");
        return static_cast<size_t>(i);
    };
    py::class_<Array> cls(module, name.c_str());
    ValueMadeByNew<Array>::install(cls);
    cls.def("__len__", [](const Array&) { return N; })
            .def("__iter__",
                 [](py::object self) {
                     // A plain Python iterator, which ends without an exception of ours.
                     const py::object builtins = py::module_::import("builtins");
                     return builtins.attr("map")(self.attr("__getitem__"), builtins.attr("range")(N));
                 })
            .def("__eq__", [](const Array& a, const Array& b) { return a == b; }, py::is_operator())
            .def("__ne__", [](const Array& a, const Array& b) { return a != b; }, py::is_operator())
            .def(
                    "__getitem__", [index](Array& array, py::ssize_t i) -> Element& { return array[index(i)]; },
                    py::return_value_policy::reference_internal)
            .def("__setitem__",
                 [index, name](Array& array, py::ssize_t i, py::handle value) {
                     const size_t at = index(i);
                     assign(array[at], value, FieldPath(name).element(at));
                 })
            .def("__repr__", [](const Array& array) {
                std::string text = "[";
                for (size_t i = 0; i < N; ++i) text += (i == 0 ? "" : ", ") + array[i].toString();
                return text + "]";
            });
}

template <typename Record, typename Field>
void addField(py::class_<Record>& cls, const Field& field) {
    using Member = typename Field::Type;
    const auto member = field.member;
    const FieldPath path = FieldPath(graphics_catalog::typeName<Record>()).field(field.name);
    const py::cpp_function setter(
            [member, path](Record& record, py::handle value) { assign(record.*member, value, path); },
            py::is_method(cls));
    constexpr wire::FieldKind kind = Field::kind;
    if constexpr (kind == wire::FieldKind::PrimitiveArray) {
        using Element = typename wire::ArrayOf<Member>::Element;
        // The array's base is the record object, which keeps it alive (and
        // a record view keeps its own owner).
        cls.def_property(
                field.name,
                [member](py::object self) {
                    Member& array = self.cast<Record&>().*member;
                    return py::array_t<Element>(array.size(), array.data(), self);
                },
                setter);
    } else if constexpr (kind == wire::FieldKind::Record || kind == wire::FieldKind::RecordArray) {
        // Returned by reference, kept alive by the record (reference_internal).
        cls.def_property(
                field.name, [member](Record& record) -> Member& { return record.*member; }, setter);
    } else {
        cls.def_property(
                field.name, [member](const Record& record) { return record.*member; }, setter);
    }
}

// Reads one record at the parcel's position with the library's read, into
// the Python object it returns. On a failure the tuple carries the status,
// where the read stopped and the byte there, found by the same read observed
// from the same start.
template <typename Record>
py::tuple readRecordFrom(Parcel& parcel) {
    const int32_t start = parcel.position();
    py::object owner = py::cast(std::make_unique<Record>());
    Record& record = owner.cast<Record&>();
    const binder_status_t status = record.readFromParcel(parcel.get());
    if (status == STATUS_OK) return py::make_tuple(owner, py::none());
    const int32_t stopped = parcel.position();
    const ReadFailure failure = traceFailure<Record>(parcel.get(), start, status);
    (void)AParcel_setDataPosition(parcel.get(), stopped);
    return py::make_tuple(owner, py::make_tuple(failure.status, failure.path, failure.offset));
}

template <typename Record>
void addRecordClass(py::module_& module) {
    if (py::detail::get_type_info(typeid(Record)) != nullptr) return;
    const std::string name = graphics_catalog::typeName<Record>();
    // The classes of contained records come first, so that signatures name
    // them. The registry lists a contained record before its containers, so
    // its class is made by its own source, not compiled again here.
    wire::forEachField<Record>([&](const auto& field) {
        using Member = typename std::decay_t<decltype(field)>::Type;
        if constexpr (wire::kindOf<Member> == wire::FieldKind::Record) {
            requireClass<Member>(name);
        } else if constexpr (wire::kindOf<Member> == wire::FieldKind::RecordArray) {
            addRecordArrayClass<typename wire::ArrayOf<Member>::Element, wire::ArrayOf<Member>::size>(module);
        }
        return true;
    });
    py::class_<Record> cls(module, name.c_str());
    ValueMadeByNew<Record>::install(cls);
    cls.attr("DESCRIPTOR") = Record::descriptor;
    cls.def(py::init([name](const py::kwargs& fields) {
        Record record;
        for (const auto& item : fields) {
            const std::string field = item.first.cast<std::string>();
            const FieldPath path = FieldPath(name).field(field);
            if (!assignField(record, field, item.second, path)) {
                raise(PyExc_TypeError, path.text() + ": " + name + " has no such field");
            }
        }
        return record;
    }));
    wire::forEachField<Record>([&](const auto& field) {
        addField(cls, field);
        return true;
    });
    cls.def("__eq__", [](const Record& a, const Record& b) { return a == b; }, py::is_operator())
            .def("__ne__", [](const Record& a, const Record& b) { return a != b; }, py::is_operator())
            .def("__lt__", [](const Record& a, const Record& b) { return a < b; }, py::is_operator())
            .def("__le__", [](const Record& a, const Record& b) { return a <= b; }, py::is_operator())
            .def("__gt__", [](const Record& a, const Record& b) { return a > b; }, py::is_operator())
            .def("__ge__", [](const Record& a, const Record& b) { return a >= b; }, py::is_operator())
            .def("__repr__", &Record::toString)
            .def("__copy__", [](const Record& record) { return record; })
            .def("__deepcopy__", [](const Record& record, const py::object&) { return record; })
            .def(py::pickle([](const Record& record) { return encodeRecord(record); },
                            [name](const py::bytes& data) {
                                Parcel parcel = Parcel::unmarshal(data);
                                Record record;
                                parcel.check(record.readFromParcel(parcel.get()), "reading " + name);
                                return record;
                            }))
            .def("to_dict", [](const Record& record) { return toPython(record); })
            .def_static("from_dict",
                        [name](py::handle fields) {
                            if (!py::isinstance<py::dict>(fields)) {
                                raise(PyExc_TypeError, name + ": expected a dict, got " + pythonTypeName(fields));
                            }
                            Record record;
                            fromPython(record, fields, FieldPath(name));
                            return record;
                        })
            .def("_encode", [](const Record& record) { return encodeRecord(record); })
            .def("_write", [name](const Record& record, Parcel& parcel) {
                parcel.check(record.writeToParcel(parcel.get()), "writing " + name);
            })
            .def_static("_read", &readRecordFrom<Record>);
}

// The class of each record and of everything it contains, and its RecordType.
template <typename... Records>
void addRecords(py::module_& module) {
    const auto add = [&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        addRecordClass<Record>(module);
        registerRecordType(
                std::make_unique<RecordTypeOf<Record>>(module.attr(graphics_catalog::typeName<Record>().c_str())));
    };
    (add(static_cast<Records*>(nullptr)), ...);
}

}  // namespace vantorel_python

// The native half of the vantorel_graphics package: a class for every record
// of the catalog, made from its field list, and the parcel they travel in.
#include "python/layout.h"
#include "python/parcel.h"
#include "python/record_class.h"

#include "catalog/catalog.h"
#include "catalog/status_names.h"

#include <pybind11/pybind11.h>

#include <type_traits>

namespace py = pybind11;

PYBIND11_MODULE(_native, module) {
    using vantorel_python::Parcel;
    module.doc() = "Record classes over the vendor.vantorel.hardware.graphics V1 library";
    py::class_<Parcel>(module, "Parcel")
            .def(py::init<>())
            .def_static("unmarshal", &Parcel::unmarshal)
            .def("marshal", &Parcel::marshal)
            .def_property("position", &Parcel::position, &Parcel::setPosition)
            .def_property_readonly("size", &Parcel::size);
    py::dict records;
    graphics_catalog::forEachRecordType([&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        vantorel_python::addRecordClass<Record>(module);
        records[graphics_catalog::typeName<Record>().c_str()] = module.attr(graphics_catalog::typeName<Record>().c_str());
    });
    module.attr("RECORDS") = records;
    module.def("status_name", [](binder_status_t status) -> py::object {
        const char* name = graphics_catalog::statusName(status);
        return name != nullptr ? py::str(name) : py::object(py::none());
    });
    module.def("describe_status", &graphics_catalog::describeStatus);
    vantorel_python::addLayoutFunctions(module);
}

// The native half of the vantorel_graphics package: a class for every record
// of the catalog, made from its field list by its family's source, the
// batches, and the parcel they travel in.
#include "python/batch.h"
#include "python/layout.h"
#include "python/made_by_new.h"
#include "python/parcel.h"
#include "python/parse_hex.h"
#include "python/record_type.h"

#include "catalog/status_names.h"
#include "python_families.h"

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace vantorel_python {
// The family list is expanded twice, here into declarations and in the module body into calls. A
// family named in the list therefore needs a source that defines its add_..._records function, or
// the extension does not link.
#define VANTOREL_PYTHON_DECLARE_FAMILY(family) void add_##family##_records(py::module_& module);
VANTOREL_PYTHON_FAMILIES(VANTOREL_PYTHON_DECLARE_FAMILY)
#undef VANTOREL_PYTHON_DECLARE_FAMILY
}  // namespace vantorel_python

PYBIND11_MODULE(_native, module) {
    using vantorel_python::Parcel;
    module.doc() = "Record classes over the vendor.vantorel.hardware.graphics V1 library";
    vantorel_python::BaseMadeByNew::install();
    // Bound ahead of the records because their _write and _read take a Parcel, and pybind11 writes
    // a signature with the Python name only of a class it already knows.
    py::class_<Parcel> parcel(module, "Parcel");
    vantorel_python::ValueMadeByNew<Parcel>::install(parcel);
    parcel.def(py::init<>())
            .def_static("unmarshal", &Parcel::unmarshal)
            .def("marshal", &Parcel::marshal)
            .def_property("position", &Parcel::position, &Parcel::setPosition)
            .def_property_readonly("size", &Parcel::size);
#define VANTOREL_PYTHON_ADD_FAMILY(family) vantorel_python::add_##family##_records(module);
    // The order of the list matters: requireClass throws logic_error, and the import fails, when a
    // record's class is made before that of a record it contains.
    VANTOREL_PYTHON_FAMILIES(VANTOREL_PYTHON_ADD_FAMILY)
#undef VANTOREL_PYTHON_ADD_FAMILY
    module.attr("RECORDS") = vantorel_python::recordClasses();
    vantorel_python::addBatch(module);
    module.def("_set_decode_error", &vantorel_python::setDecodeError);
    module.def("status_name", [](binder_status_t status) -> py::object {
        const char* name = graphics_catalog::statusName(status);
        // A status without a name gives None. Both branches have to meet in py::object, since str
        // and none share no other type.
        return name != nullptr ? py::str(name) : py::object(py::none());
    });
    module.def("describe_status", &graphics_catalog::describeStatus);
    vantorel_python::addLayoutFunctions(module);
    vantorel_python::addParseHex(module);
}

// The wire layout of every record, measured by the library's own reads and
// writes when asked, so the package needs no inspector to know it.
#pragma once

#include <pybind11/pybind11.h>

namespace vantorel_python {

// Adds schema(), the layout in the shape `graphics-parcel schema --json`
// prints, and field_kinds(), each record's fields with their wire kinds in
// words, as the inspector names them.
void addLayoutFunctions(pybind11::module_& module);

}  // namespace vantorel_python

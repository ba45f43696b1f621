/*
 * Gives Python the library's built layout in two forms: the whole of it as parsed JSON, and a dict
 * from each record's name to its fields, in order, as pairs of name and kind.
 */
#include "python/layout.h"

#include "catalog/registry.h"
#include "tools/render/layout_json.h"

namespace vantorel_python {

namespace py = pybind11;
using graphics_introspect::FieldLayout;
using graphics_introspect::Layout;
using graphics_introspect::RecordLayout;

namespace {

py::dict fieldKinds(const Layout& layout) {
    py::dict kinds;
    for (const RecordLayout& record : layout) {
        py::list fields;
        for (const FieldLayout& field : record.fields) {
            fields.append(py::make_tuple(field.name, graphics_introspect::kindText(field)));
        }
        // If two records had one name, the later one's fields would replace the earlier's.
        kinds[record.name.c_str()] = fields;
    }
    return kinds;
}

}  // namespace

void addLayoutFunctions(py::module_& module) {
    module.def("schema", [] {
        // Passing through JSON text leaves layoutJson as the one place that decides the shape.
        const std::string text = graphics_parcel::layoutJson(graphics_catalog::builtLayout()).dump();
        return py::module_::import("json").attr("loads")(text);
    });
    module.def("field_kinds", [] { return fieldKinds(graphics_catalog::builtLayout()); });
}

}  // namespace vantorel_python

#include "python/layout.h"

#include "catalog/registry.h"

namespace vantorel_python {

namespace py = pybind11;
using graphics_introspect::FieldLayout;
using graphics_introspect::Layout;
using graphics_introspect::RecordLayout;

namespace {

py::dict fieldDict(const FieldLayout& field) {
    py::dict entry;
    entry["name"] = field.name;
    entry["kind"] = field.kind;
    if (field.kind == "record") {
        entry["type"] = field.type;
    } else if (field.length != 0) {
        entry["element"] = field.type;
        entry["length"] = field.length;
    }
    entry["offset"] = field.offset;
    return entry;
}

py::dict schemaDict(const Layout& layout) {
    py::list records;
    for (const RecordLayout& record : layout) {
        py::list fields;
        for (const FieldLayout& field : record.fields) fields.append(fieldDict(field));
        py::dict entry;
        entry["name"] = record.name;
        entry["descriptor"] = record.descriptor;
        entry["size"] = record.size;
        entry["fields"] = fields;
        records.append(entry);
    }
    py::dict schema;
    schema["records"] = records;
    return schema;
}

py::dict fieldKinds(const Layout& layout) {
    py::dict kinds;
    for (const RecordLayout& record : layout) {
        py::list fields;
        for (const FieldLayout& field : record.fields) {
            fields.append(py::make_tuple(field.name, graphics_introspect::kindText(field)));
        }
        kinds[record.name.c_str()] = fields;
    }
    return kinds;
}

}  // namespace

void addLayoutFunctions(py::module_& module) {
    module.def("schema", [] { return schemaDict(graphics_catalog::builtLayout()); });
    module.def("field_kinds", [] { return fieldKinds(graphics_catalog::builtLayout()); });
}

}  // namespace vantorel_python

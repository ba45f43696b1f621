// The record types by class, and the package's DecodeError raised from
// native code.
#include "python/record_type.h"

#include "python/values.h"

#include <unordered_map>
#include <utility>

namespace vantorel_python {

namespace {

// `types` owns each RecordType and `byClass` borrows from it. The borrowed pointers survive growth
// of the vector, which moves the unique_ptrs but not the objects they own.
struct Registry {
    std::vector<std::unique_ptr<RecordType>> types;
    std::unordered_map<PyObject*, const RecordType*> byClass;
    py::object records;  // RECORDS: the classes by name
    py::object decodeError;
};

Registry& registry() {
    // Never destroyed: the classes it names live as long as the interpreter.
    static Registry* instance = new Registry;
    return *instance;
}

}  // namespace

void registerRecordType(std::unique_ptr<RecordType> type) {
    Registry& all = registry();
    // Takes the raw pointer while `type` still holds it; after the move below it would be null.
    all.byClass[type->cls().ptr()] = type.get();
    all.types.push_back(std::move(type));
}

// Compares the exact Python type and walks no base classes, so an instance of a Python subclass of
// a record class gives null.
const RecordType* recordTypeOfInstance(py::handle record) {
    const auto& byClass = registry().byClass;
    const auto found = byClass.find(reinterpret_cast<PyObject*>(Py_TYPE(record.ptr())));
    return found == byClass.end() ? nullptr : found->second;
}

// Tries the object's identity as a class first, then a linear scan by name. A string that names
// nothing is a ValueError, other objects a TypeError.
const RecordType& recordTypeOf(py::handle clsOrName) {
    const auto& byClass = registry().byClass;
    const auto found = byClass.find(clsOrName.ptr());
    if (found != byClass.end()) return *found->second;
    if (PyUnicode_Check(clsOrName.ptr())) {
        const std::string name = clsOrName.cast<std::string>();
        for (const auto& type : registry().types) {
            if (type->name() == name) return *type;
        }
        throw py::value_error("'" + name + "' is no record type");
    }
    if (const RecordType* type = recordTypeOfInstance(clsOrName)) {
        raise(PyExc_TypeError, "expected a record class, got " + withArticle(type->name()) + " instance");
    }
    raise(PyExc_TypeError,
          "expected a record class or its name, got " + py::repr(clsOrName).cast<std::string>());
}

py::dict recordClasses() {
    py::dict classes;
    for (const auto& type : registry().types) classes[type->name().c_str()] = type->cls();
    return classes;
}

void setDecodeError(py::object cls) { registry().decodeError = std::move(cls); }

// Entries of `context` become keyword arguments of the Python class, so its keys must be strings
// and must not repeat `reason`, which is passed apart.
py::object makeDecodeError(const ReadFailure& failure, py::object record, const py::dict& context) {
    const py::object& cls = registry().decodeError;
    if (!cls) throw py::value_error("vantorel_graphics.DecodeError is not registered");
    return cls(failure.status, failure.path, failure.offset, std::move(record), **context,
               py::arg("reason") = failure.reason.empty() ? py::object(py::none()) : py::object(py::str(failure.reason)));
}

// Sets Python's error indicator first, because error_already_set takes its exception from there;
// the GIL must be held.
void raiseDecodeError(const ReadFailure& failure, py::object record, const py::dict& context) {
    const py::object error = makeDecodeError(failure, std::move(record), context);
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
    throw py::error_already_set();
}

}  // namespace vantorel_python

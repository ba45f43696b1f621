// The Batch class, decode_batch and the module's decode and encode, all
// through each record's RecordType.
#include "python/batch.h"

#include "python/batch_memory.h"
#include "python/batch_select.h"

#include "python/data_view.h"
#include "python/frame_chain.h"
#include "python/made_by_new.h"
#include "python/values.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <new>
#include <cstdint>
#include <string>

namespace vantorel_python {

// Refuses a batch that exists as a Python object but never went through `__init__`. It returns the
// batch itself, so the check can stand inside an expression in front of the access it guards.
const Batch& Batch::requireMade() const {
    if (!made()) {
        raise(PyExc_TypeError, "this Batch was made by Batch.__new__ alone and holds no records: "
                               "make one with Batch(cls, count) or decode_batch");
    }
    return *this;
}

namespace {

// Turns a Python index into a position in the records. In a batch of 5, -1 becomes 4, while -6
// becomes -1 and is refused like 5 is. The message quotes the index as the caller gave it, not the
// adjusted one.
size_t batchIndex(const Batch& batch, py::ssize_t index) {
    const auto size = static_cast<py::ssize_t>(batch.size());
    const py::ssize_t from = index < 0 ? index + size : index;
    if (from < 0 || from >= size) {
        throw py::index_error("batch index " + std::to_string(index) + " is out of range for " +
                              std::to_string(size) + " records");
    }
    return static_cast<size_t>(from);
}

// The leaves a mistaken path may have meant: those inside it when it names
// a contained record, else those spelled closest to it.
std::string nearLeaves(const RecordType& type, const std::string& path) {
    constexpr size_t shown = 3;
    py::list inside, all;
    for (const Leaf& leaf : type.leaves()) {
        // A leaf lies inside `path` only if a '.' or '[' follows the shared prefix: 'cropRect2'
        // takes in 'cropRect2.value3' but not 'cropRect20.value3'. The length test comes first
        // because it guards the character lookup after it.
        const bool under = leaf.path.size() > path.size() && leaf.path.compare(0, path.size(), path) == 0 &&
                           (leaf.path[path.size()] == '.' || leaf.path[path.size()] == '[');
        if (under && inside.size() < shown) inside.append(leaf.path);
        all.append(leaf.path);
    }
    // Spelling decides only when no leaf lies inside the path. `all` is therefore collected in
    // full, while `inside` stops at the number shown.
    const py::list near = !path.empty() && inside.size() > 0
                                  ? inside
                                  : py::list(py::module_::import("difflib").attr("get_close_matches")(path, all, shown));
    // difflib drops candidates that are too unlike the path, so there may be nothing to suggest;
    // the error then goes without a hint.
    if (near.size() == 0) return "";
    std::string text = " (did you mean ";
    for (size_t i = 0; i < near.size(); ++i) text += (i == 0 ? "'" : ", '") + near[i].cast<std::string>() + "'";
    return text + "?)";
}

// The leaf at `path`, or an element of a primitive-array leaf ("bins[3]").
Leaf findLeaf(const RecordType& type, const std::string& path) {
    // Whole leaves come first, so a leaf whose own path ends in ']' is found under that path
    // before the last bracket is read as an element index.
    for (const Leaf& leaf : type.leaves()) {
        if (leaf.path == path) return leaf;
    }
    // The last '[' is the one that counts: 'a[1].bins[3]' splits into the array 'a[1].bins' and
    // the digits '3'. Finding a '[' also means the path is not empty, which `back()` needs.
    const size_t open = path.rfind('[');
    if (open != std::string::npos && path.back() == ']') {
        const std::string digits = path.substr(open + 1, path.size() - open - 2);
        const std::string array = path.substr(0, open);
        for (const Leaf& leaf : type.leaves()) {
            // Only array leaves, those with a length above 0, have elements. Digits alone are
            // taken, so signs and spaces are refused, and at most nine of them, which keeps
            // `std::stoul` below from ever running out of range.
            if (leaf.path != array || leaf.length == 0 || digits.empty() ||
                digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) {
                continue;
            }
            const size_t index = std::stoul(digits);
            // An index past the end leaves the loop and ends in the same KeyError as an unknown
            // path; unlike batch indices, negative ones are not taken.
            if (index >= leaf.length) break;
            const size_t width = py::dtype(leaf.dtype).itemsize();
            // The element is returned as a scalar leaf, length 0, so `column` gives it the shape
            // (N,). With 4-byte elements and the array at offset 16, 'bins[3]' lies at 16 + 3 * 4
            // = 28.
            return {path, leaf.offset + index * width, leaf.dtype, 0};
        }
    }
    throw py::key_error("'" + path + "' is no leaf of " + type.name() + nearLeaves(type, path) +
                        "; Batch.columns() lists them");
}

// A view of one leaf across every record: shape (N,) or (N, length).
py::array column(py::object self, const std::string& path) {
    const Batch& batch = self.cast<const Batch&>();
    const Leaf leaf = findLeaf(batch.type(), path);
    const py::dtype dtype(leaf.dtype);
    // The first axis steps over whole records, the second, for array leaves alone, over
    // neighbouring elements. For 100 records of 48 bytes with 8 int32 bins, the shape is (100, 8)
    // and the strides are (48, 4).
    std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(batch.size())};
    std::vector<py::ssize_t> strides{static_cast<py::ssize_t>(batch.type().recordSize())};
    if (leaf.length > 0) {
        shape.push_back(static_cast<py::ssize_t>(leaf.length));
        strides.push_back(dtype.itemsize());
    }
    // With no records there is nothing to point into, so numpy allocates an empty array of the
    // right shape and dtype that does not refer to the batch.
    if (batch.size() == 0) return py::array(dtype, shape, strides);
    // Passing `self` as the base makes this a view instead of a copy: writes through it change the
    // records, and the array keeps the batch alive as long as it exists itself.
    return py::array(dtype, shape, strides, batch.records().bytes() + leaf.offset, self);
}

// An array leaf is listed once, under the path of the whole array, although `findLeaf` also takes
// the path of a single element.
py::list columns(const Batch& batch) {
    py::list paths;
    for (const Leaf& leaf : batch.type().leaves()) paths.append(leaf.path);
    return paths;
}

// Array leaves are left out because their columns are two-dimensional, and a DataFrame column
// holds one value per row. pandas is imported on the call, so the module loads without it.
py::object toDataFrame(py::object self) {
    const Batch& batch = self.cast<const Batch&>();
    const py::object DataFrame = py::module_::import("pandas").attr("DataFrame");
    py::dict table;
    for (const Leaf& leaf : batch.type().leaves()) {
        if (leaf.length == 0) table[leaf.path.c_str()] = column(self, leaf.path);
    }
    return DataFrame(table);
}

py::object slice(const Batch& batch, const py::slice& range) {
    size_t start = 0, stop = 0, step = 0, length = 0;
    // `compute` clips the range to the batch as Python does for lists. It fails with a Python
    // error already set, for instance for a step of 0, and that error is passed on.
    if (!range.compute(batch.size(), &start, &stop, &step, &length)) throw py::error_already_set();
    std::vector<size_t> indices(length);
    // A negative step arrives as a huge unsigned number, and the sum wraps back to the right
    // index. Reversing 5 records gives start 4 and a step that acts as -1, hence 4, 3, 2, 1, 0.
    for (size_t i = 0; i < length; ++i) indices[i] = start + i * step;
    return py::cast(selectRecords(batch, indices));
}

py::array offsetsOf(py::object self) { return readOnlyView(self, self.cast<const Batch&>().offsets()); }

// An integer argument, taken as Python's own indexing takes one. Converted
// here rather than by pybind11, whose refusal quotes every argument, the
// whole data too.
int64_t integerArgument(py::handle value, const char* name) {
    // `PyNumber_Index` accepts ints and objects with `__index__`, such as numpy integers, but
    // refuses floats, so 2.0 is an error and is not rounded.
    const auto number = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!number) {
        // The failed conversion left a Python error set; it is cleared so that the one raised
        // next, which names the argument, replaces it.
        PyErr_Clear();
        raise(PyExc_TypeError, std::string(name) + " must be an integer, got " + pythonTypeName(value));
    }
    int overflow = 0;
    const long long converted = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    // The overflow flag alone tells whether the value fitted. The returned number cannot, since -1
    // is also a valid argument.
    if (overflow != 0) {
        raise(PyExc_OverflowError, std::string(name) + " " + integerText(number) + " does not fit in 64 bits");
    }
    return converted;
}

// A batch holds a whole record for every frame, however short the frame:
// 4-byte frames of a 16 KB record would take 4,000 bytes of memory for each
// byte of data. A batch is held to this many bytes (its records, their
// offsets and sources) per byte of data, beyond its first record; whole frames of every
// record take at most 1.5.
constexpr uint64_t kBatchBytesPerDataByte = 8;

// Refuses, before any record is made, a stream whose frames would make a
// batch larger than its bound.
void checkBatchMemory(const RecordType& type, const uint8_t* bytes, size_t size, size_t limit) {
    const uint64_t frames = framesInStream(bytes, size, limit);
    // The memory one frame costs: its record, an int64 offset and an int32 source.
    const uint64_t perRecord = type.recordSize() + sizeof(int64_t) + sizeof(int32_t);
    // The extra `perRecord` lets a single record through however few bytes it came from. With
    // 48-byte records, `perRecord` is 60, so 100 bytes of data allow 8 * 100 + 60 = 860 bytes: 14
    // short frames pass (840), 15 do not (900).
    const uint64_t bound = kBatchBytesPerDataByte * size + perRecord;
    if (frames * perRecord <= bound) return;
    // `frames` is at least 1 here, because 0 frames take 0 bytes and have returned above, so the
    // average can be divided out.
    throw py::value_error("the " + std::to_string(size) + " bytes hold " + std::to_string(frames) + " frames of " +
                          type.name() + ", " + std::to_string(size / frames) + " bytes each on average, whose " +
                          "records would take " + std::to_string(frames * perRecord) + " bytes of memory: a batch " +
                          "takes at most " + std::to_string(kBatchBytesPerDataByte) + " bytes per byte of data " +
                          "beyond its first record, " + std::to_string(bound) + " here (a whole " + type.name() +
                          " frame is " + std::to_string(type.frameSize()) + " bytes); read fewer with count");
}

// Reads one saved array back, converted to `Value` and laid out contiguously, which copying from
// `data()` in one run relies on. An array with more or fewer values than there are records is
// refused, so offsets and sources stay in step with the records.
template <typename Value>
std::vector<Value> savedVector(py::handle saved, size_t size, const RecordType& type) {
    const auto values = py::array_t<Value, py::array::c_style | py::array::forcecast>::ensure(saved);
    if (!values || static_cast<size_t>(values.size()) != size) {
        throw py::value_error("a pickled Batch of " + type.name() + " does not hold whole records");
    }
    return std::vector<Value>(values.data(), values.data() + values.size());
}

// A batch pickles through its bytes, as a record does: its records as
// encode writes them, where they were read, the failure that ended them and
// the files they came from.
py::tuple batchState(const Batch& batch) {
    // `batchFromState` reads these six items by position, so a change of order or number has to be
    // made in both. The two arrays are built without a base and thus copy the batch's vectors.
    const auto size = static_cast<py::ssize_t>(batch.size());
    return py::make_tuple(batch.type().cls(), batch.type().encode(batch.records()),
                          py::array_t<int64_t>(size, batch.offsets().data()), batch.failure,
                          py::array_t<int32_t>(size, batch.sources().data()), batch.files());
}

Batch batchFromState(const py::tuple& state) {
    if (state.size() != 6) throw py::value_error("a pickled Batch holds 6 items, got " + std::to_string(state.size()));
    const RecordType& type = recordTypeOf(state[0]);
    const DataView data(state[1]);
    // Unpickling decodes the bytes anew, so they meet the same memory bound as in `decode_batch`.
    // `SIZE_MAX` means no limit on the number of records.
    checkBatchMemory(type, data.bytes(), data.size(), SIZE_MAX);
    StreamRead read = type.readStream(data.bytes(), data.size(), SIZE_MAX);
    if (read.failed) throw py::value_error("a pickled Batch of " + type.name() + " does not hold whole records");
    // The size is taken before the records are moved into the batch, since the same call also
    // needs it to check the saved arrays.
    const size_t size = read.records->size();
    // The offsets `readStream` found count from the start of the pickled bytes. The saved ones,
    // which tell where the records were first read, are used instead.
    Batch batch(type, std::move(read.records), savedVector<int64_t>(state[2], size, type),
                savedVector<int32_t>(state[4], size, type), state[5].cast<py::tuple>());
    batch.failure = state[3];
    return batch;
}

size_t countArgument(py::handle count) {
    const int64_t value = integerArgument(count, "count");
    if (value < 0) throw py::value_error("count must be 0 or more, got " + std::to_string(value));
    // Matters only where `size_t` is narrower than 64 bits: a larger count is then capped, where a
    // plain cast would cut off its high bits.
    return static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(value), SIZE_MAX));
}

size_t checkedCount(py::handle count) { return count.is_none() ? SIZE_MAX : countArgument(count); }

// Whether errors="raise" (or "stop").
bool raisesErrors(py::handle errors) {
    // The kind of error follows Python's custom: a value that is not a string raises TypeError, an
    // unknown string ValueError.
    const bool text = PyUnicode_Check(errors.ptr());
    const std::string mode = text ? errors.cast<std::string>() : std::string();
    if (mode != "raise" && mode != "stop") {
        raise(text ? PyExc_ValueError : PyExc_TypeError,
              "errors must be 'raise' or 'stop', got " + py::repr(errors).cast<std::string>());
    }
    return mode == "raise";
}

py::object decodeBatch(py::handle cls, py::handle data, py::handle position, py::handle count, py::handle errors) {
    const RecordType& type = recordTypeOf(cls);
    const bool raising = raisesErrors(errors);
    const int64_t offset = integerArgument(position, "offset");
    const size_t limit = checkedCount(count);
    const DataView view(data);
    // An offset equal to the size is allowed and leaves an empty stream to read. The sign is
    // tested first, as the cast would turn a negative offset into a huge one.
    if (offset < 0 || static_cast<uint64_t>(offset) > view.size()) {
        throw py::value_error("position " + std::to_string(offset) + " is outside the data, 0 to " +
                              std::to_string(view.size()));
    }
    const size_t size = view.size() - static_cast<size_t>(offset);
    if (size > static_cast<size_t>(INT32_MAX)) {
        throw py::value_error("a batch reads at most 2147483647 bytes at once, got " + std::to_string(size) +
                              ": read a larger capture in parts, with offset and count");
    }
    checkBatchMemory(type, view.bytes() + offset, size, limit);
    StreamRead read;
    {
        // No Python object may be touched in this block, since other Python threads may run
        // meanwhile. The checks that can raise come before it, and the error objects are built
        // after it.
        py::gil_scoped_release released;
        read = type.readStream(view.bytes() + offset, size, limit);
    }
    // `readStream` saw only the bytes from `offset` on, so its positions are shifted to count from
    // the start of the whole data: with offset 100, frames at 0 and 48 become 100 and 148.
    for (int64_t& start : read.offsets) start += offset;
    // Only good records have an offset, so this count is also the index of the record that failed.
    // It is read before `read.offsets` is moved away.
    const size_t good = read.offsets.size();
    py::object record = py::none();
    // A failed read may leave one record more than there are offsets, the one it stopped in. That
    // record is copied out for the error and then dropped, so the batch keeps only good records.
    if (read.failed && read.records->size() > good) {
        record = type.copy(*read.records, good);
        type.dropLast(*read.records);
    }
    py::object batch = py::cast(Batch(type, std::move(read.records), std::move(read.offsets)));
    if (!read.failed) return batch;
    ReadFailure failure = read.failure;
    failure.offset += offset;
    // `size` and `failedStart` both count from `offset`, so neither is shifted here: 100 bytes
    // with the failed frame starting at 96 leave 4 trailing bytes.
    const py::object trailing = read.truncated ? py::object(py::int_(size - static_cast<size_t>(read.failedStart)))
                                               : py::object(py::none());
    py::object error = makeDecodeError(failure, record, py::int_(good), batch, trailing);
    if (raising) {
        PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
        throw py::error_already_set();
    }
    // The cast to a reference reaches the Batch inside the Python object, so the failure is set on
    // the one being returned and not on a copy.
    batch.cast<Batch&>().failure = std::move(error);
    return batch;
}

py::bytes encode(py::handle value) {
    if (const RecordType* type = recordTypeOfInstance(value)) return type->encodeRecord(value);
    if (py::isinstance<Batch>(value)) {
        const Batch& batch = value.cast<const Batch&>();
        return batch.type().encode(batch.records());
    }
    raise(PyExc_TypeError, "expected a record or a Batch, got " + pythonTypeName(value));
}

// Runs a module function's body with its C++ exceptions raised as Python's.
template <typename Body>
PyObject* pythonCall(Body&& body) {
    try {
        // `release` hands the reference over to the interpreter, which expects to own what a
        // function returns. On any exception the result is null with a Python error set, as the C
        // API requires.
        return body().release().ptr();
    } catch (py::error_already_set& error) {
        error.restore();
    } catch (py::builtin_exception& error) {
        error.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& error) {
        // This handler has to stay last: the exception types caught above derive from
        // `std::exception` too and would otherwise all surface as RuntimeError.
        PyErr_SetString(PyExc_RuntimeError, error.what());
    }
    return nullptr;
}

// decode and encode are the package's hot calls: plain vectorcall functions,
// without pybind11's argument dispatch.
PyObject* decodeCall(PyObject*, PyObject* const* arguments, Py_ssize_t count, PyObject* names) {
    return pythonCall([&]() -> py::object {
        py::handle cls, data, offset;
        const Py_ssize_t keywords = names == nullptr ? 0 : PyTuple_GET_SIZE(names);
        if (count + keywords < 2 || count + keywords > 3 || count > 3) {
            raise(PyExc_TypeError, "decode(cls, data, offset=0) takes 2 or 3 arguments");
        }
        // The interpreter passes the `count` positional arguments first and the keyword values
        // right after them, in the order of `names`. A slot that is already filled marks a
        // repeated argument, as in decode(R, data, cls=R).
        py::handle* slots[] = {&cls, &data, &offset};
        for (Py_ssize_t i = 0; i < count; ++i) *slots[i] = arguments[i];
        for (Py_ssize_t i = 0; i < keywords; ++i) {
            const std::string name = py::handle(PyTuple_GET_ITEM(names, i)).cast<std::string>();
            const int slot = name == "cls" ? 0 : name == "data" ? 1 : name == "offset" ? 2 : -1;
            if (slot < 0 || *slots[slot]) raise(PyExc_TypeError, "decode() got an unexpected or repeated argument '" + name + "'");
            *slots[slot] = arguments[count + i];
        }
        // The count alone does not show this: decode(R, offset=4) has two arguments but no data.
        if (!cls || !data) raise(PyExc_TypeError, "decode(cls, data, offset=0) needs cls and data");
        const int64_t at = offset ? integerArgument(offset, "offset") : 0;
        return recordTypeOf(cls).decode(DataView(data), at);
    });
}

PyObject* encodeCall(PyObject*, PyObject* value) { return pythonCall([&]() -> py::object { return encode(value); }); }

// The function has a different signature from `PyCFunction`; the flags tell Python how to call it,
// so they must match `decodeCall`. The step through `void (*)()` keeps compilers from warning
// about the cast.
PyMethodDef decodeMethod{"decode", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&decodeCall)),
                         METH_FASTCALL | METH_KEYWORDS,
                         "decode(cls, data, offset=0): one record read from the bytes at offset"};
PyMethodDef encodeMethod{"encode", &encodeCall, METH_O,
                         "encode(value): the parcel bytes of a record, or of a Batch's records one after another"};

void addFunction(py::module_& module, PyMethodDef& method) {
    // The function object keeps a pointer to `method`, not a copy, so the definition must live as
    // long as the module, as the two namespace-scope ones above do.
    auto function = py::reinterpret_steal<py::object>(PyCFunction_NewEx(&method, nullptr, module.attr("__name__").ptr()));
    if (!function) throw py::error_already_set();
    module.add_object(method.ml_name, function);
}

}  // namespace

// Offsets for records that were not read from any data: where each frame would begin if the batch
// were encoded whole. With 48-byte frames they are 0, 48, 96 and so on.
std::vector<int64_t> encodedOffsets(const RecordType& type, size_t count) {
    std::vector<int64_t> offsets(count);
    for (size_t i = 0; i < count; ++i) offsets[i] = static_cast<int64_t>(i * type.frameSize());
    return offsets;
}

void addBatch(py::module_& module) {
    py::class_<Batch> batchClass(module, "Batch",
                                 "Records of one type side by side in one native array: Batch(cls, n) holds n default\n"
                                 "records; decode_batch reads them. batch[i] is a view that keeps the batch alive, a\n"
                                 "slice a new batch of copies; column(path) is a numpy view of one leaf in every record.");
    ValueMadeByNew<Batch>::install(batchClass);
    batchClass
            .def(py::init([](py::handle cls, py::handle count) {
                     const RecordType& type = recordTypeOf(cls);
                     const size_t n = countArgument(count);
                     return Batch(type, type.make(n), encodedOffsets(type, n));
                 }),
                 py::arg("cls"), py::arg("count"))
            .def("__len__", &Batch::size)
            .def("__getitem__",
                 [](py::object self, py::ssize_t index) {
                     const Batch& batch = self.cast<const Batch&>();
                     return batch.type().view(batch.records(), batchIndex(batch, index), self);
                 })
            .def("__getitem__", &slice)
            .def("__iter__",
                 [](py::object self) {
                     // A plain Python iterator: it ends without an exception
                     // of ours, and each record it gives is a view.
                     const py::object builtins = py::module_::import("builtins");
                     // The length is taken once, when iteration starts, and the bound
                     // `__getitem__` keeps the batch alive until the iterator is gone.
                     return builtins.attr("map")(self.attr("__getitem__"),
                                                 builtins.attr("range")(self.cast<const Batch&>().size()));
                 })
            .def_property_readonly(
                    "record_class", [](const Batch& batch) { return batch.type().cls(); }, "The records' class.")
            .def_property_readonly("offsets", &offsetsOf,
                                   "Read-only int64 array: the byte in the data where each record's frame begins.")
            .def_readonly("failure", &Batch::failure,
                          "The DecodeError that ended an errors='stop' read, or None when the data ended cleanly.")
            .def("column", &column, py::arg("path"),
                 "A writable numpy view, (N,) or (N, length), of the leaf at an inspector path in every\n"
                 "record: 'value1', 'bins', 'bins[7]', 'cropRect2.value3'. KeyError for any other path.")
            .def("columns", &columns, "Every leaf path that column() takes, in wire order.")
            .def("to_dataframe", &toDataFrame,
                 "A pandas DataFrame: a row per record, a column per scalar leaf in its own dtype.")
            .def(py::pickle(&batchState, &batchFromState))
            .def("__sizeof__",
                 [](const Batch& batch) {
                     // What the batch holds natively, so that memory accounting
                     // (sys.getsizeof, Dask's workers) sees its records.
                     if (!batch.made()) return sizeof(Batch);
                     // For 1,000 records of 48 bytes this adds 60,000 bytes to the object itself:
                     // 48 + 8 + 4 for each.
                     return sizeof(Batch) + batch.size() * (batch.type().recordSize() + sizeof(int64_t) +
                                                            sizeof(int32_t));
                 })
            .def("__repr__", [](const Batch& batch) -> std::string {
                // Tested first because a batch that was never initialised has no records or type
                // to describe, yet printing it in a debugger should still work.
                if (!batch.made()) return "<Batch made without __init__>";
                return "<Batch of " + std::to_string(batch.size()) + " " + batch.type().name() + ">";
            });
    // Overloads tried after the integer and the slice.
    addBatchSelection(batchClass, module);
    addBatchMemory(module);
    module.def("decode_batch", &decodeBatch, py::arg("cls"), py::arg("data"), py::arg("offset") = 0,
               py::arg("count") = py::none(), py::arg("errors") = py::str("raise"),
               "Reads records of one type that follow each other in data from offset, at most count of\n"
               "them, into a Batch, the GIL released. A record the library refuses, or bytes at the end\n"
               "that are not a whole record, end the batch: errors='raise' raises the DecodeError (with\n"
               "index and batch), errors='stop' returns the good records with it as batch.failure.");
    addFunction(module, decodeMethod);
    addFunction(module, encodeMethod);
    // Uses the same lookup as `decode`, `decode_batch` and Batch, so it takes whatever they take
    // as `cls`.
    module.def("record_class", [](py::handle clsOrName) { return recordTypeOf(clsOrName).cls(); });
}

}  // namespace vantorel_python

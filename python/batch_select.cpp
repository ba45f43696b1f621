// Fancy indexing, concat and from_records: new batches of copies, whose
// offsets, sources and files say where each record was first read.
#include "python/batch_select.h"

#include "python/values.h"

#include <pybind11/numpy.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vantorel_python {

namespace {

// The indices an integer array names, negative ones counted from the end.
template <typename Integer>
std::vector<size_t> integerIndices(const py::array& chosen, size_t size) {
    // The cast gives one contiguous run of the 64-bit type, so data()[i] is the i-th chosen value
    // even when the array was strided or narrower. selectByKey picks the signed or unsigned
    // instance by dtype, so widening loses nothing.
    const auto values = py::array_t<Integer, py::array::c_style | py::array::forcecast>::ensure(chosen);
    std::vector<size_t> indices(static_cast<size_t>(values.size()));
    const auto signedSize = static_cast<int64_t>(size);
    for (size_t i = 0; i < indices.size(); ++i) {
        const Integer value = values.data()[i];
        const bool negative = value < 0;
        // With 5 records, -2 becomes 3 and -6 becomes -1, which the next check refuses. For
        // uint64_t, negative is false throughout, and a value of 2^63 or more turns negative in
        // this cast and is refused by the same check.
        const auto wrapped = negative ? static_cast<int64_t>(value) + signedSize : static_cast<int64_t>(value);
        if (wrapped < 0 || (!negative && static_cast<uint64_t>(value) >= size)) {
            throw py::index_error("batch index " + std::to_string(value) + " is out of range for " +
                                  std::to_string(size) + " records");
        }
        indices[i] = static_cast<size_t>(wrapped);
    }
    return indices;
}

// The mask must have exactly one value per record, with no broadcasting or padding. The indices
// come out ascending and without repeats, so a masked batch keeps the order of the original.
std::vector<size_t> maskIndices(const py::array& mask, size_t size) {
    if (static_cast<size_t>(mask.size()) != size) {
        throw py::index_error("a boolean mask of " + std::to_string(mask.size()) + " values does not fit a batch of " +
                              std::to_string(size) + " records");
    }
    const auto values = py::array_t<bool, py::array::c_style | py::array::forcecast>::ensure(mask);
    std::vector<size_t> indices;
    for (size_t i = 0; i < size; ++i) {
        if (values.data()[i]) indices.push_back(i);
    }
    return indices;
}

// batch[mask] and batch[indices], as numpy's fancy indexing takes them.
py::object selectByKey(const Batch& batch, py::handle key) {
    const std::string refused = "batch indices must be integers, slices, boolean masks or integer arrays, got ";
    py::array chosen;
    // Whatever Python error numpy raises for the key, the caller sees a TypeError that lists the
    // accepted kinds of index.
    try {
        chosen = py::module_::import("numpy").attr("asarray")(key);
    } catch (py::error_already_set&) {
        raise(PyExc_TypeError, refused + pythonTypeName(key));
    }
    const char kind = chosen.dtype().kind();
    // An empty list reads as floats; it chooses nothing all the same.
    const bool empty = chosen.size() == 0 && !py::isinstance<py::array>(key);
    // Emptiness excuses only the dtype, not the shape: [] passes, while [[]] has two dimensions
    // and is refused. An empty float array is refused as well, because its dtype was given and not
    // merely a default.
    if (chosen.ndim() != 1 || (kind != 'b' && kind != 'i' && kind != 'u' && !empty)) {
        raise(PyExc_TypeError, refused + describeValue(key));
    }
    // Returning here also skips the mask's length check, so batch[[]] is an empty batch whatever
    // the size. An empty boolean array does not come this way and must fit the batch like any
    // other mask.
    if (empty) return py::cast(selectRecords(batch, {}));
    const std::vector<size_t> indices = kind == 'b'   ? maskIndices(chosen, batch.size())
                                        : kind == 'u' ? integerIndices<uint64_t>(chosen, batch.size())
                                                      : integerIndices<int64_t>(chosen, batch.size());
    return py::cast(selectRecords(batch, indices));
}

// The files of several batches as one list, each path once, and where each
// batch's own files went in it.
struct JoinedFiles {
    py::list paths;
    // places[b][s] is the index in paths of what batch b calls source s.
    std::vector<std::vector<int32_t>> places;
};

// Files (a, b) and (b, c) join to paths (a, b, c), with places {0, 1} and {1, 2}. Paths keep the
// order in which they are first met.
JoinedFiles joinFiles(const std::vector<const Batch*>& batches) {
    JoinedFiles joined;
    std::unordered_map<std::string, int32_t> seen;
    for (const Batch* batch : batches) {
        std::vector<int32_t>& places = joined.places.emplace_back();
        for (const py::handle path : batch->files()) {
            // The size is taken before the insertion, so a new path gets the index it is about to
            // have in paths. For a path already seen, emplace changes nothing and at points to its
            // first index. Paths are compared as text, without resolving them.
            const auto [at, added] = seen.emplace(py::str(path).cast<std::string>(), static_cast<int32_t>(seen.size()));
            if (added) joined.paths.append(path);
            places.push_back(at->second);
        }
    }
    return joined;
}

// Every part is checked and counted before anything is copied, so the store is made once at its
// full size and a wrong part fails before that allocation.
Batch concat(const py::iterable& parts) {
    std::vector<const Batch*> batches;
    std::vector<py::object> held;  // keeps a generator's batches alive while they are joined
    for (const py::handle part : parts) {
        if (!py::isinstance<Batch>(part)) {
            raise(PyExc_TypeError, "concat joins batches, got " + pythonTypeName(part) + " as item " +
                                           std::to_string(batches.size()));
        }
        held.push_back(py::reinterpret_borrow<py::object>(part));
        batches.push_back(&part.cast<const Batch&>());
        const RecordType& first = batches.front()->type();
        // Types are compared by address, not by name or layout, since copyRecords below is run by
        // the first batch's type on the records of all of them.
        if (&batches.back()->type() != &first) {
            raise(PyExc_TypeError, "concat joins batches of one record type: batch 0 holds " + first.name() +
                                           ", batch " + std::to_string(batches.size() - 1) + " holds " +
                                           batches.back()->type().name());
        }
    }
    // The record type comes from the first batch, so with no batch there is no type to make even
    // an empty result of.
    if (batches.empty()) throw py::value_error("concat needs at least one batch, got none");
    const RecordType& type = batches.front()->type();
    size_t total = 0;
    for (const Batch* batch : batches) total += batch->size();
    std::unique_ptr<RecordStore> records = type.make(total);
    std::vector<int64_t> offsets;
    std::vector<int32_t> sources;
    offsets.reserve(total);
    sources.reserve(total);
    const JoinedFiles files = joinFiles(batches);
    for (size_t b = 0; b < batches.size(); ++b) {
        const Batch& batch = *batches[b];
        // offsets.size() is the number of records joined so far, hence the place of this batch's
        // first one: batches of 3 and 2 records go to 0 and 3. The copy must therefore come before
        // the insert that lengthens offsets.
        type.copyRecords(batch.records(), 0, batch.size(), *records, offsets.size());
        offsets.insert(offsets.end(), batch.offsets().begin(), batch.offsets().end());
        for (const int32_t source : batch.sources()) sources.push_back(source < 0 ? -1 : files.places[b][source]);
    }
    return Batch(type, std::move(records), std::move(offsets), std::move(sources), py::tuple(files.paths));
}

Batch fromRecords(py::handle cls, const py::iterable& items) {
    const RecordType& type = recordTypeOf(cls);
    // A list gives the count that make needs before the first record is assigned, and lets a
    // generator, which can be run through only once, be read by index.
    const py::list records(items);
    std::unique_ptr<RecordStore> store = type.make(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (recordTypeOfInstance(records[i]) != &type) {
            raise(PyExc_TypeError, "from_records makes a batch of " + type.name() + ": item " + std::to_string(i) +
                                           " is " + withArticle(pythonTypeName(records[i])));
        }
        type.assign(*store, i, records[i]);
    }
    // This constructor gives each record the source -1 and leaves files empty; the offsets are
    // those the records would have if encoded one after another.
    return Batch(type, std::move(store), encodedOffsets(type, records.size()));
}

}  // namespace

// Indices are not checked here: each must be below the batch's size, as maskIndices and
// integerIndices ensure. Repeats are allowed and give separate copies.
Batch selectRecords(const Batch& batch, const std::vector<size_t>& indices) {
    std::vector<int64_t> offsets(indices.size());
    std::vector<int32_t> sources(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        offsets[i] = batch.offsets()[indices[i]];
        sources[i] = batch.sources()[indices[i]];
    }
    // The files are passed on whole, even those no chosen record came from, so the copied sources
    // stay valid without renumbering.
    return Batch(batch.type(), batch.type().select(batch.records(), indices), std::move(offsets), std::move(sources),
                 batch.files());
}

void addBatchSelection(py::class_<Batch>& cls, py::module_& module) {
    // pybind11 tries overloads in the order they were defined, and this one accepts any key, so a
    // __getitem__ for integers or slices has to be defined before it to be reached.
    cls.def("__getitem__", &selectByKey)
            .def_static("from_records", &fromRecords, py::arg("cls"), py::arg("records"),
                        "A batch of copies of records (or record views) of the class, in their order.")
            .def_property_readonly(
                    "sources",
                    [](py::object self) { return readOnlyView(self, self.cast<const Batch&>().sources()); },
                    "Read-only int32 array: the index in files of the file each record came from, -1 for none.")
            .def_property_readonly(
                    "files", [](const Batch& batch) { return py::list(batch.files()); },
                    "The paths of the files the records were read from, which sources count in.");
    module.def("concat", &concat, py::arg("batches"),
               "One batch of copies of the records of batches of one type, in their order, with their\n"
               "offsets and sources; files joins their files, each path once.");
}

}  // namespace vantorel_python

// The RecordType of one record: the templates that read, write and view
// contiguous records of it, with the library's own readFromParcel and
// writeToParcel, instantiated once per record by its family's source.
#pragma once

#include "python/frame_chain.h"
#include "python/huge_pages.h"
#include "python/parcel.h"
#include "python/read_window.h"
#include "python/record_type.h"
#include "python/values.h"

#include "catalog/catalog.h"
#include "catalog/status_names.h"
#include "catalog/parcel.h"
#include "core/read.h"
#include "introspect/read_failure.h"

#include <pybind11/pybind11.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vantorel_python {

template <typename Record>
class RecordsOf final : public RecordStore {
  public:
    explicit RecordsOf(size_t count = 0) : records(count) {}
    size_t size() const override { return records.size(); }
    uint8_t* bytes() override { return reinterpret_cast<uint8_t*>(records.data()); }

    std::vector<Record, HugePageAllocator<Record>> records;
};

// Every leaf below `value` at `offset`, in wire order: contained records and
// record arrays are walked into, scalars and primitive arrays are leaves.
template <typename Value>
void collectLeaves(const FieldPath& path, size_t offset, std::vector<Leaf>& leaves) {
    constexpr wire::FieldKind kind = wire::kindOf<Value>;
    if constexpr (kind == wire::FieldKind::Record) {
        wire::forEachField<Value>([&](const auto& field) {
            using Member = typename std::decay_t<decltype(field)>::Type;
            collectLeaves<Member>(path.field(field.name), offset + field.offset, leaves);
            return true;
        });
    } else if constexpr (kind == wire::FieldKind::RecordArray) {
        using Element = typename wire::ArrayOf<Value>::Element;
        for (size_t i = 0; i < wire::ArrayOf<Value>::size; ++i) {
            collectLeaves<Element>(path.element(i), offset + i * sizeof(Element), leaves);
        }
    } else if constexpr (kind == wire::FieldKind::PrimitiveArray) {
        using Element = typename wire::ArrayOf<Value>::Element;
        leaves.push_back({path.text(), offset, scalarName<Element>(), wire::ArrayOf<Value>::size});
    } else {
        static_assert(wire::isScalarKind(kind));
        leaves.push_back({path.text(), offset, scalarName<Value>(), 0});
    }
}

// Where a failed read of a Record at `start` stopped, found by reading it
// again from the same start with an observer.
template <typename Record>
ReadFailure traceFailure(const AParcel* parcel, int32_t start, binder_status_t status) {
    (void)AParcel_setDataPosition(parcel, start);
    Record scratch;
    graphics_introspect::ReadFailure trace(graphics_catalog::typeName<Record>(), start);
    (void)wire::readRecord(parcel, scratch, trace);
    return {status, trace.path(), trace.offset()};
}

template <typename Record>
size_t completeFrameSize() {
    graphics_catalog::Parcel parcel;
    (void)Record{}.writeToParcel(parcel);
    return static_cast<size_t>(parcel.size());
}

// One parcel for every single decode: reused, it keeps its buffer, so a
// decode allocates nothing for its bytes. Only used with the GIL held and
// with no Python code run between filling and reading it.
inline graphics_catalog::Parcel& scratchParcel() {
    static graphics_catalog::Parcel parcel;
    return parcel;
}

// One record's bytes, written into the reused parcel, whose buffer has long
// grown to fit, and copied once into the result.
template <typename Record>
py::bytes encodeRecord(const Record& record) {
    AParcel* parcel = scratchParcel();
    (void)AParcel_reset(parcel);
    const binder_status_t status = record.writeToParcel(parcel);
    if (status != STATUS_OK) {
        throw py::value_error("writing " + graphics_catalog::typeName<Record>() +
                              " failed: " + graphics_catalog::describeStatus(status));
    }
    return marshalParcel(parcel);
}

template <typename Record>
class RecordTypeOf final : public RecordType {
  public:
    explicit RecordTypeOf(py::handle cls)
        : RecordType(graphics_catalog::typeName<Record>(), cls, sizeof(Record), completeFrameSize<Record>(),
                     leavesOf()) {}

    std::unique_ptr<RecordStore> make(size_t count) const override {
        return std::make_unique<RecordsOf<Record>>(count);
    }

    std::unique_ptr<RecordStore> select(RecordStore& from, const std::vector<size_t>& indices) const override {
        auto& source = typed(from).records;
        auto chosen = std::make_unique<RecordsOf<Record>>();
        chosen->records.reserve(indices.size());
        for (const size_t index : indices) chosen->records.push_back(source[index]);
        return chosen;
    }

    void dropLast(RecordStore& records) const override { typed(records).records.pop_back(); }

    void copyRecords(RecordStore& from, size_t begin, size_t count, RecordStore& to, size_t at) const override {
        std::copy_n(typed(from).records.begin() + static_cast<std::ptrdiff_t>(begin), count,
                    typed(to).records.begin() + static_cast<std::ptrdiff_t>(at));
    }

    void assign(RecordStore& records, size_t index, py::handle record) const override {
        typed(records).records[index] = valueOf(record);
    }

    StreamRead readStream(const uint8_t* bytes, size_t size, size_t limit) const override {
        StreamRead read;
        auto store = std::make_unique<RecordsOf<Record>>();
        auto& records = store->records;
        graphics_catalog::Parcel parcel;
        if (parcel.get() == nullptr) throw std::bad_alloc();
        const binder_status_t taken = AParcel_unmarshal(parcel, bytes, size);
        if (taken != STATUS_OK) {
            read.records = std::move(store);
            read.failed = true;
            read.failure = {taken, name(), 0};
            return read;
        }
        // Room for every record the frames' chain holds, made once.
        const size_t expected = framesInStream(bytes, size, limit);
        records.reserve(expected);
        read.offsets.reserve(expected);
        const auto end = static_cast<int32_t>(size);
        int32_t position = parcel.position();
        while (records.size() < limit && position < end) {
            const int32_t start = position;
            Record& record = records.emplace_back();
            binder_status_t status = record.readFromParcel(parcel);
            position = parcel.position();
            // A frame that says it reaches past the data is not all there: the
            // read fails where the data ends, as the inspector says.
            if (status == STATUS_OK && position > end) {
                read.failed = read.truncated = true;
                read.failure = {STATUS_NOT_ENOUGH_DATA, name(), end};
            }
            if (status != STATUS_OK) {
                read.failed = true;
                // Only a frame the data ends inside is a cut record; a read that
                // runs out inside a whole frame was told of more than it holds.
                read.truncated = frameIsCut(bytes, size, static_cast<size_t>(start));
                read.failure = traceFailure<Record>(parcel, start, status);
            }
            if (read.failed) {
                read.failedStart = start;
                break;
            }
            read.offsets.push_back(start);
        }
        read.records = std::move(store);
        return read;
    }

    PlacedRead readInto(RecordStore& records, size_t at, size_t count, const uint8_t* bytes, size_t size,
                        int64_t* offsets) const override {
        PlacedRead read;
        graphics_catalog::Parcel parcel;
        if (parcel.get() == nullptr) throw std::bad_alloc();
        if (AParcel_unmarshal(parcel, bytes, size) != STATUS_OK) return read;
        Record* slots = typed(records).records.data() + at;
        const auto end = static_cast<int32_t>(size);
        int32_t position = parcel.position();
        while (read.count < count && position < end) {
            const int32_t start = position;
            if (slots[read.count].readFromParcel(parcel) != STATUS_OK) return read;
            position = parcel.position();
            if (position > end) return read;
            offsets[read.count++] = start;
        }
        read.exact = read.count == count && position == end;
        return read;
    }

    py::bytes encode(RecordStore& records) const override {
        const auto& all = typed(records).records;
        graphics_catalog::Parcel parcel;
        if (parcel.get() == nullptr) throw std::bad_alloc();
        binder_status_t status = STATUS_OK;
        {
            py::gil_scoped_release released;
            // Room for every frame first, so the writes never grow the buffer.
            status = reserveParcel(parcel, all.size() * frameSize());
            for (size_t i = 0; status == STATUS_OK && i < all.size(); ++i) status = all[i].writeToParcel(parcel);
        }
        if (status != STATUS_OK) {
            throw py::value_error("writing " + name() + " failed: " + graphics_catalog::describeStatus(status));
        }
        return marshalParcel(parcel);
    }

    py::bytes encodeRecord(py::handle record) const override { return vantorel_python::encodeRecord(valueOf(record)); }

    py::object view(RecordStore& records, size_t index, py::handle owner) const override {
        return py::cast(&typed(records).records[index], py::return_value_policy::reference_internal, owner);
    }

    py::object copy(RecordStore& records, size_t index) const override {
        return py::cast(typed(records).records[index]);
    }

    py::object decode(const DataView& data, int64_t offset) const override {
        const size_t size = data.size();
        if (offset < 0 || static_cast<uint64_t>(offset) > size) {
            throw py::value_error("position " + std::to_string(offset) + " is outside the data, 0 to " +
                                  std::to_string(size));
        }
        const uint8_t* bytes = data.bytes() + offset;
        const size_t remaining = size - static_cast<size_t>(offset);
        // Made first: making it may run Python code, which may decode too.
        auto made = std::make_unique<Record>();
        Record& record = *made;
        py::object owner = py::cast(std::move(made));
        graphics_catalog::Parcel& parcel = scratchParcel();
        const binder_status_t status = readThroughWindows(
                reach(bytes, remaining), remaining, kLargestParcel,
                [&](size_t window) { return AParcel_unmarshal(parcel, bytes, window); },
                [&] {
                    record = Record{};
                    return record.readFromParcel(parcel);
                });
        if (status == STATUS_OK) return owner;
        ReadFailure failure = traceFailure<Record>(parcel, 0, status);
        failure.offset += offset;
        raiseDecodeError(failure, std::move(owner));
    }

  private:
    static RecordsOf<Record>& typed(RecordStore& records) { return static_cast<RecordsOf<Record>&>(records); }

    // The record inside an object of this type's class itself (as
    // recordTypeOfInstance finds it, by its exact type): the instance's first
    // value; one made by __new__ alone has none until pybind11's cast gives it one.
    static const Record& valueOf(py::handle record) {
        auto* instance = reinterpret_cast<py::detail::instance*>(record.ptr());
        const void* value = instance->get_value_and_holder().value_ptr();
        return value != nullptr ? *static_cast<const Record*>(value) : record.cast<const Record&>();
    }

    static std::vector<Leaf> leavesOf() {
        std::vector<Leaf> leaves;
        collectLeaves<Record>(FieldPath(), 0, leaves);
        return leaves;
    }

    // The bytes a read from here can need when the frame holds what it says:
    // its declared size, or a complete frame when it declares less.
    size_t reach(const uint8_t* bytes, size_t remaining) const {
        const int64_t declared = declaredFrameSize(bytes, remaining, 0);
        if (declared < 0) return remaining;
        return std::max(frameSize(), static_cast<size_t>(std::max<int64_t>(declared, 0)));
    }
};

}  // namespace vantorel_python

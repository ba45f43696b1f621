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
#include "catalog/resync.h"
#include "core/read.h"
#include "introspect/decode_trace.h"
#include "introspect/decode_tree.h"
#include "introspect/read_signs.h"
#include "introspect/verdicts.h"

#include <pybind11/pybind11.h>

#include <algorithm>
#include <memory>
#include <optional>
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

// The tree of a read traced again from `start`, its positions moved on by
// `origin`, where the parcel's bytes begin in the caller's data, so that
// what the explanation says names the caller's bytes.
template <typename Record>
graphics_introspect::Node traceTree(const AParcel* parcel, int32_t start, int64_t origin,
                                    graphics_introspect::ReadFailure* failure = nullptr) {
    (void)AParcel_setDataPosition(parcel, start);
    Record scratch;
    graphics_introspect::Node root;
    root.label = graphics_catalog::typeName<Record>();
    root.offset = start;
    graphics_introspect::TreeTrace trace(root);
    root.status = wire::readRecord(parcel, scratch, trace);
    if (failure != nullptr) *failure = trace.failure();
    // Positions are int32 as a parcel's are: beyond that the parcel's own stay.
    const int64_t furthest = origin + AParcel_getDataSize(parcel);
    if (origin == 0 || furthest > INT32_MAX) return root;
    const auto shift = static_cast<int32_t>(origin);
    graphics_introspect::forEachNode(root, [shift](const graphics_introspect::Node& seen, const std::string&,
                                                   const graphics_introspect::Node*) {
        auto& node = const_cast<graphics_introspect::Node&>(seen);
        node.offset += shift;
        if (!node.frame) return;
        node.frame->start += shift;
        node.frame->dataSize += shift;
        if (node.frame->fieldsEnd) *node.frame->fieldsEnd += shift;
    });
    return root;
}

// Where a failed read of a Record at `start` stopped and why, in the
// inspector's words, from the read's explanation (introspect/decode_tree.h).
template <typename Record>
ReadFailure traceFailure(const AParcel* parcel, int32_t start, binder_status_t status, int64_t origin = 0) {
    graphics_introspect::ReadFailure stop("", 0);
    graphics_introspect::Node root = traceTree<Record>(parcel, start, origin, &stop);
    root.status = status;
    const bool moved = root.offset != start;
    const auto inputSize = static_cast<size_t>((moved ? origin : 0) + AParcel_getDataSize(parcel));
    const graphics_introspect::Failure explained =
            graphics_introspect::locateFailure(root, stop.path(), stop.offset(), inputSize);
    return {status, explained.path, stop.offset(), explained.reason};
}

// What the inspector warns of in the record read at `start` (what no
// healthy writer sends), each as the frame's or flag's path and the text.
template <typename Record>
void traceWarnings(const AParcel* parcel, int32_t start, int64_t origin, size_t index,
                   std::vector<RecordWarning>& warnings) {
    for (const std::string& line : graphics_introspect::frameWarnings(traceTree<Record>(parcel, start, origin))) {
        // Each line is "Path: text"; a path holds no ": ".
        const size_t colon = line.find(": ");
        warnings.push_back({index, line.substr(0, colon), colon == std::string::npos ? line : line.substr(colon + 2)});
    }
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

// One stream read over its segments: each segment's bytes in a parcel of
// their own, so that no record takes bytes from two of them.
template <typename Record>
struct SegmentedRead {
    StreamRead& read;
    decltype(RecordsOf<Record>::records)& records;
    decltype(RecordsOf<Record>::records)& failed;
    const StreamPlan& plan;
    int64_t size;  // of all the bytes

    // Reads the segment of bytes `base` to `end`; false when the stream ends
    // within it: stopped at a failure, at the limit, or left pending.
    template <typename Type>
    bool segment(const Type& type, const uint8_t* bytes, int64_t base, int64_t end);
};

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

    StreamRead readStream(const uint8_t* bytes, size_t size, const StreamPlan& plan) const override {
        StreamRead read;
        auto store = std::make_unique<RecordsOf<Record>>();
        auto failed = std::make_unique<RecordsOf<Record>>();
        // Room for every record the frames' chain holds, made once.
        const size_t expected = framesInStream(bytes, size, plan.limit);
        store->records.reserve(expected);
        read.offsets.reserve(expected);
        read.pendingFrom = static_cast<int64_t>(size);
        read.frameSizes = plan.frameSizes.value_or(graphics_catalog::FrameSizeVote(static_cast<int32_t>(frameSize())));
        Segments segments{read, store->records, failed->records, plan, static_cast<int64_t>(size)};
        int64_t from = 0;
        bool goesOn = true;
        for (const int64_t segmentEnd : plan.segmentEnds) {
            goesOn = segments.segment(*this, bytes + from, from, segmentEnd);
            if (!goesOn) break;
            from = segmentEnd;
        }
        if (goesOn && (from < static_cast<int64_t>(size) || plan.segmentEnds.empty())) {
            segments.segment(*this, bytes + from, from, static_cast<int64_t>(size));
        }
        read.records = std::move(store);
        read.failedRecords = std::move(failed);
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
        ReadFailure failure = traceFailure<Record>(parcel, 0, status, offset);
        failure.offset += offset;
        raiseDecodeError(failure, std::move(owner));
    }

  private:
    using Segments = SegmentedRead<Record>;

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

  public:
    // The size header at `at`, whose four bytes are there.
    static int32_t sizeHeader(const uint8_t* at) { return static_cast<int32_t>(declaredFrameSize(at, 4, 0)); }

    // Where the stream picks up after the record that failed at `start`: the
    // first resume point where catalog/resync.h's rule holds, or the data's
    // end when none does. None when bytes still to come could decide it: a
    // check that ran into the end of an incomplete stream.
    std::optional<int32_t> resumeAfter(const AParcel* parcel, const uint8_t* bytes, int64_t base, int32_t start,
                                       int32_t end, int32_t goodFrame, bool complete, const StreamPlan& plan) const {
        bool reachedEnd = false;
        int64_t candidate = start;
        int64_t firstEnd = 0;
        const auto readAt = [&](int64_t offset) {
            graphics_catalog::ReadAt at;
            if (end - offset < 4) {
                reachedEnd = true;
                return at;
            }
            at.frameSize = sizeHeader(bytes + offset);
            // Only a frame of the good records' size can count: the rest is not read.
            if (at.frameSize != goodFrame) return at;
            (void)AParcel_setDataPosition(parcel, static_cast<int32_t>(offset));
            Record scratch;
            graphics_introspect::ReadSigns signs;
            const binder_status_t status = wire::readRecord(parcel, scratch, signs);
            at.end = AParcel_getDataPosition(parcel);
            reachedEnd = reachedEnd || status == STATUS_NOT_ENOUGH_DATA || at.end > end;
            at.ok = status == STATUS_OK && at.end <= end && !signs.any();
            if (offset == candidate) firstEnd = at.end;
            return at;
        };
        const auto next = [&]() -> int64_t {
            if (plan.resumePoints.empty()) return candidate + 4;
            const auto after = std::upper_bound(plan.resumePoints.begin(), plan.resumePoints.end(), base + candidate);
            return after == plan.resumePoints.end() ? end : std::min<int64_t>(end, *after - base);
        };
        for (candidate = next(); candidate < end; candidate = next()) {
            reachedEnd = false;
            const bool resumes = graphics_catalog::resumesAt(candidate, end, goodFrame, readAt);
            // Only a record after it says whether one that ends with the bytes counts.
            const bool endsWithBytes = resumes && firstEnd == end;
            if (!complete && (reachedEnd || endsWithBytes)) return std::nullopt;
            if (resumes) return static_cast<int32_t>(candidate);
        }
        if (!complete) return std::nullopt;
        return end;
    }

};

template <typename Record>
template <typename Type>
bool SegmentedRead<Record>::segment(const Type& type, const uint8_t* bytes, int64_t base, int64_t segmentEnd) {
    graphics_catalog::Parcel parcel;
    if (parcel.get() == nullptr) throw std::bad_alloc();
    const auto end = static_cast<int32_t>(segmentEnd - base);
    const binder_status_t taken = AParcel_unmarshal(parcel, bytes, static_cast<size_t>(end));
    if (taken != STATUS_OK) {
        failed.emplace_back();
        read.failures.push_back({{taken, type.name(), base, {}}, base, size - base, false,
                                 read.offsets.size() + read.failures.size()});
        return false;
    }
    int32_t position = 0;
    while (records.size() < plan.limit && position < end) {
        const int32_t start = position;
        Record& record = records.emplace_back();
        // The library's read algorithm, watched for what the inspector would warn of.
        graphics_introspect::ReadSigns signs;
        const binder_status_t status = wire::readRecord(parcel.get(), record, signs);
        position = parcel.position();
        if (status == STATUS_OK && position <= end) {
            if (signs.any()) {
                traceWarnings<Record>(parcel, start, plan.origin + base, read.offsets.size(), read.warnings);
                (void)AParcel_setDataPosition(parcel, position);
            }
            read.offsets.push_back(base + start);
            read.frameSizes.add(Type::sizeHeader(bytes + start));
            continue;
        }
        records.pop_back();
        // A frame that says it reaches past the data is not all there. Only
        // a frame the data ends inside is a cut record; a read that runs out
        // inside a whole frame was told of more than it holds.
        const bool cut = status == STATUS_OK || frameIsCut(bytes, static_cast<size_t>(end), static_cast<size_t>(start));
        const bool last = segmentEnd == size;
        if (cut && last && !plan.complete) {
            read.pendingFrom = base + start;
            return false;
        }
        FailedRecord failure;
        // A frame claiming past the data fails where the data ends, as the inspector says.
        failure.failure = status == STATUS_OK ? ReadFailure{STATUS_NOT_ENOUGH_DATA, type.name(), end, {}}
                                              : traceFailure<Record>(parcel, start, status, plan.origin + base);
        failure.failure.offset += base;
        failure.start = base + start;
        failure.truncated = cut;
        failure.index = read.offsets.size() + read.failures.size();
        const std::optional<int32_t> resume =
                plan.skip ? type.resumeAfter(parcel, bytes, base, start, end, read.frameSizes.size(),
                                                 last ? plan.complete : true, plan)
                          : std::optional<int32_t>(end);
        if (!resume) {
            // Where the stream picks up is for bytes still to come to decide.
            read.pendingFrom = base + start;
            return false;
        }
        (void)AParcel_setDataPosition(parcel, start);
        failed.emplace_back();
        (void)failed.back().readFromParcel(parcel);
        failure.skipped = (plan.skip ? base + *resume : size) - failure.start;
        read.failures.push_back(std::move(failure));
        if (!plan.skip) return false;
        position = *resume;
        (void)AParcel_setDataPosition(parcel, position);
    }
    return records.size() < plan.limit;
}

}  // namespace vantorel_python

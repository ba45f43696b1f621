// The read algorithm, derived from a record's field list: one frame around
// the fields in wire order, with a stop test before each, and how each kind
// of field is read inside it. The library reads with the plain ReadObserver,
// which observes nothing, and reaches contained records through their
// exported operations and element readers. The introspection layer reads
// with an observer of its own: the same algorithm then makes the same
// platform calls in the same order, descends into every contained record and
// element itself, and reports every frame, field, presence flag, array
// length and element as it meets them.
#pragma once

#include "core/codecs.h"
#include "core/frame.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// The hooks a read calls, each doing nothing: an observer derives from it and
// replaces the ones it cares about. Every hook is told what it is about: the
// record whose frame it is, the field-list entry, the element.
struct ReadObserver {
    // The size header of `record`'s frame at `start` was read and checked with this outcome.
    template <typename Record>
    void frameHeader(const AParcel*, const Record&, int32_t /*start*/, int32_t /*size*/, binder_status_t) {}
    // The frame ended before field `index`; it and the later fields keep their values.
    template <typename Record>
    void frameStop(const AParcel*, const Record&, size_t /*index*/) {}
    // No more fields are read, all of them or up to where the frame ended; the
    // position moves on to the frame's declared end.
    template <typename Record>
    void frameEnd(const AParcel*, const Record&, int32_t /*declaredEnd*/) {}
    template <typename Field>
    void fieldBegin(const AParcel*, const Field&) {}
    template <typename Field>
    void fieldEnd(const AParcel*, const Field&, const typename Field::Type&, binder_status_t) {}
    // A presence flag was read; 0 fails the record after this.
    void presence(const AParcel*, int32_t /*flag*/) {}
    // An array announced `length` elements; `accepted` is the length check's verdict.
    void arrayLength(int32_t /*length*/, bool /*accepted*/) {}
    template <typename Element>
    void elementBegin(const AParcel*, const Element&, size_t /*index*/) {}
    template <typename Element>
    void elementEnd(const AParcel*, const Element&, binder_status_t) {}
};

// Whether a read reports to an observer of its own, and so descends into
// contained records itself rather than through their exported operations.
template <typename Observer>
inline constexpr bool observes = !std::is_same_v<Observer, ReadObserver>;

template <typename Record, typename Observer>
binder_status_t readRecord(const AParcel* parcel, Record& record, Observer& observer);

// The flag lives in a function of its own: once it is out of scope, the
// call that reads the record can be the element reader's tail call.
template <typename Observer>
binder_status_t readPresence(const AParcel* parcel, Observer& observer) {
    int32_t flag = 0;
    const binder_status_t status = AParcel_readInt32(parcel, &flag);
    if (status != STATUS_OK) return status;
    observer.presence(parcel, flag);
    return presenceVerdict(flag);
}

// Embedded record or element: presence flag, then the record's own frame.
template <typename Record, typename Observer>
binder_status_t readEmbedded(const AParcel* parcel, Record& record, Observer& observer) {
    const binder_status_t status = readPresence(parcel, observer);
    if (status != STATUS_OK) return status;
    if constexpr (observes<Observer>) {
        return readRecord(parcel, record, observer);
    } else {
        return record.readFromParcel(parcel);
    }
}

template <typename Element, typename Observer>
binder_status_t readElement(const AParcel* parcel, Element& element, size_t index, Observer& observer) {
    observer.elementBegin(parcel, element, index);
    const binder_status_t status = readEmbedded(parcel, element, observer);
    observer.elementEnd(parcel, element, status);
    return status;
}

// What an observed array read hands the platform as its array data: the
// field and the observer that its callbacks, the library's own wrapped,
// report to.
template <typename Array, typename Observer>
struct ObservedArray {
    using Element = typename ArrayOf<Array>::Element;
    static constexpr size_t N = ArrayOf<Array>::size;

    Array* array;
    Observer* observer;

    static bool length(void* arrayData, int32_t length, Element** outBuffer) {
        auto& data = *static_cast<ObservedArray*>(arrayData);
        const bool accepted = ndk::AParcel_stdArrayAllocator<Element, N>(data.array, length, outBuffer);
        data.observer->arrayLength(length, accepted);
        return accepted;
    }
    static bool recordLength(void* arrayData, int32_t length) {
        auto& data = *static_cast<ObservedArray*>(arrayData);
        const bool accepted = ndk::AParcel_stdArrayExternalAllocator<N>(data.array, length);
        data.observer->arrayLength(length, accepted);
        return accepted;
    }
    static binder_status_t element(const AParcel* parcel, void* arrayData, size_t index) {
        auto& data = *static_cast<ObservedArray*>(arrayData);
        return readElement(parcel, elementAt<Element, N>(data.array, index), index, *data.observer);
    }
};

// Unobserved, the platform is handed the array itself and the library's own
// callbacks: the exported element readers take exactly that.
template <typename Member, typename Observer>
binder_status_t readField(const AParcel* parcel, Member& field, Observer& observer) {
    constexpr FieldKind kind = kindOf<Member>;
    if constexpr (kind == FieldKind::Record) {
        return readEmbedded(parcel, field, observer);
    } else if constexpr (kind == FieldKind::RecordArray) {
        using Element = typename ArrayOf<Member>::Element;
        constexpr size_t N = ArrayOf<Member>::size;
        if constexpr (observes<Observer>) {
            ObservedArray<Member, Observer> data{&field, &observer};
            return AParcel_readParcelableArray(parcel, &data, data.recordLength, data.element);
        } else {
            return AParcel_readParcelableArray(parcel, &field, ndk::AParcel_stdArrayExternalAllocator<N>,
                                               ndk::AParcel_readStdArrayData<Element, N>);
        }
    } else if constexpr (kind == FieldKind::PrimitiveArray) {
        using Element = typename ArrayOf<Member>::Element;
        if constexpr (observes<Observer>) {
            ObservedArray<Member, Observer> data{&field, &observer};
            return readArray(parcel, &data, data.length);
        } else {
            return readArray(parcel, &field, ndk::AParcel_stdArrayAllocator<Element, ArrayOf<Member>::size>);
        }
    } else {
        static_assert(isScalarKind(kind));
        return readScalar(parcel, &field);
    }
}

// Fields are read in place; a read never resets a field, so what the frame
// does not reach, or what lies after a failure, keeps its previous value.
// Inlined into the two entries below. The library's entry is inlined in turn
// into each record's readFromParcel, so that the observer it holds, which
// observes nothing, is never passed anywhere: the operation is the read
// alone, at every optimisation level.
template <typename Record, typename Observer>
__attribute__((always_inline)) inline binder_status_t readFrame(const AParcel* parcel, Record& record,
                                                                Observer& observer) {
    FrameReader frame;
    binder_status_t status = frame.open(parcel);
    observer.frameHeader(parcel, record, frame.start(), frame.size(), status);
    if (status != STATUS_OK) return status;
    size_t index = 0;
    // Inlined, as in writeRecord, so that a field costs its platform call and
    // a status test, nothing more.
    forEachField<Record>([&](const auto& field) __attribute__((always_inline)) {
        // A frame from an older writer ends before our later fields: they keep
        // their values. Rare, so the complete read runs straight through.
        if (__builtin_expect(frame.ended(parcel), false)) {
            observer.frameStop(parcel, record, index);
            return false;
        }
        auto& member = record.*field.member;
        observer.fieldBegin(parcel, field);
        status = readField(parcel, member, observer);
        observer.fieldEnd(parcel, field, member, status);
        ++index;
        return status == STATUS_OK;
    });
    if (status != STATUS_OK) return status;
    observer.frameEnd(parcel, record, frame.end());
    frame.close(parcel);
    return STATUS_OK;
}

// The library's read: nothing observes it.
template <typename Record>
__attribute__((always_inline)) inline binder_status_t readRecord(const AParcel* parcel, Record& record) {
    ReadObserver unobserved;
    return readFrame(parcel, record, unobserved);
}

// A read that reports to `observer`.
template <typename Record, typename Observer>
binder_status_t readRecord(const AParcel* parcel, Record& record, Observer& observer) {
    return readFrame(parcel, record, observer);
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

namespace ndk {

template <typename T, size_t N>
binder_status_t AParcel_readStdArrayData(const AParcel* parcel, void* arrayData, size_t index) {
    namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;
    wire::ReadObserver unobserved;
    return wire::readElement(parcel, wire::elementAt<T, N>(arrayData, index), index, unobserved);
}

}  // namespace ndk

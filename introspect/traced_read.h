// The read algorithm with an observer: the same platform calls as the
// library's read (core/read.h), in the same order, with every frame, field,
// presence flag, array length and element reported as it is met. Contained
// records and array elements are read by this template too, not by their
// exported operations, so the observer sees every level. The inspector, the
// tests and the layout use it to learn offsets and failure points; the
// library never does.
#pragma once

#include "core/codecs.h"
#include "core/frame.h"

#include <android/binder_parcel.h>

#include <cstddef>
#include <cstdint>

namespace graphics_introspect {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

// The hooks a traced read calls, each doing nothing: an observer derives from
// it and replaces the ones it cares about. Every hook is told what it is
// about: the record whose frame it is, the field-list entry, the element.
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
    // A presence flag was read (or its read failed); 0 fails the record after this.
    void presence(const AParcel*, int32_t /*flag*/, binder_status_t) {}
    // An array announced `length` elements; `accepted` is the length check's verdict.
    void arrayLength(int32_t /*length*/, bool /*accepted*/) {}
    template <typename Element>
    void elementBegin(const AParcel*, const Element&, size_t /*index*/) {}
    template <typename Element>
    void elementEnd(const AParcel*, const Element&, binder_status_t) {}
};

template <typename Record, typename Observer>
binder_status_t tracedRead(const AParcel* parcel, Record& record, Observer& observer);

namespace traced {

// What a traced array read hands the platform as its array data: the field
// itself and the observer the callbacks report to.
template <typename Array, typename Observer>
struct ArrayData {
    Array* array;
    Observer* observer;
};

template <typename T, size_t N, typename Observer>
bool arrayLength(void* arrayData, int32_t length, T** outBuffer) {
    auto& data = *static_cast<ArrayData<std::array<T, N>, Observer>*>(arrayData);
    const bool accepted = ndk::AParcel_stdArrayAllocator<T, N>(data.array, length, outBuffer);
    data.observer->arrayLength(length, accepted);
    return accepted;
}

template <typename T, size_t N, typename Observer>
bool recordArrayLength(void* arrayData, int32_t length) {
    auto& data = *static_cast<ArrayData<std::array<T, N>, Observer>*>(arrayData);
    const bool accepted = ndk::AParcel_stdArrayExternalAllocator<N>(data.array, length);
    data.observer->arrayLength(length, accepted);
    return accepted;
}

template <typename T, typename Observer>
binder_status_t readEmbedded(const AParcel* parcel, T& record, Observer& observer) {
    int32_t flag = 0;
    binder_status_t status = AParcel_readInt32(parcel, &flag);
    observer.presence(parcel, flag, status);
    if (status == STATUS_OK) status = wire::presenceVerdict(flag);
    if (status != STATUS_OK) return status;
    return tracedRead(parcel, record, observer);
}

template <typename T, size_t N, typename Observer>
binder_status_t readElement(const AParcel* parcel, void* arrayData, size_t index) {
    auto& data = *static_cast<ArrayData<std::array<T, N>, Observer>*>(arrayData);
    T& element = wire::elementAt<T, N>(data.array, index);
    data.observer->elementBegin(parcel, element, index);
    const binder_status_t status = readEmbedded(parcel, element, *data.observer);
    data.observer->elementEnd(parcel, element, status);
    return status;
}

// The same platform calls as wire::readField, with callbacks that report to
// the observer and descend through tracedRead.
template <typename Member, typename Observer>
binder_status_t readField(const AParcel* parcel, Member& field, Observer& observer) {
    constexpr wire::FieldKind kind = wire::kindOf<Member>;
    if constexpr (kind == wire::FieldKind::Record) {
        return readEmbedded(parcel, field, observer);
    } else if constexpr (kind == wire::FieldKind::RecordArray) {
        using Element = typename wire::ArrayOf<Member>::Element;
        constexpr size_t N = wire::ArrayOf<Member>::size;
        ArrayData<Member, Observer> data{&field, &observer};
        return AParcel_readParcelableArray(parcel, &data, recordArrayLength<Element, N, Observer>,
                                           readElement<Element, N, Observer>);
    } else if constexpr (kind == wire::FieldKind::PrimitiveArray) {
        using Element = typename wire::ArrayOf<Member>::Element;
        ArrayData<Member, Observer> data{&field, &observer};
        return wire::readArray(parcel, &data, arrayLength<Element, wire::ArrayOf<Member>::size, Observer>);
    } else {
        static_assert(wire::isScalarKind(kind));
        return wire::readField(parcel, field);
    }
}

}  // namespace traced

// Reads `record` as wire::readRecord does, reporting to `observer`. Fields
// the frame does not reach, and those after a failure, keep their values.
template <typename Record, typename Observer>
binder_status_t tracedRead(const AParcel* parcel, Record& record, Observer& observer) {
    wire::FrameReader frame;
    binder_status_t status = frame.open(parcel);
    observer.frameHeader(parcel, record, frame.start(), frame.size(), status);
    if (status != STATUS_OK) return status;
    size_t index = 0;
    wire::forEachField<Record>([&](const auto& field) {
        if (frame.ended(parcel)) {
            observer.frameStop(parcel, record, index);
            return false;
        }
        auto& member = record.*field.member;
        observer.fieldBegin(parcel, field);
        status = traced::readField(parcel, member, observer);
        observer.fieldEnd(parcel, field, member, status);
        ++index;
        return status == STATUS_OK;
    });
    if (status != STATUS_OK) return status;
    observer.frameEnd(parcel, record, frame.end());
    frame.close(parcel);
    return STATUS_OK;
}

}  // namespace graphics_introspect

// What each kind of field is, in one table: its bytes on the wire, the names
// the inspector, the frozen layout and the protobuf peer call it by, and the
// rule that pads packed elements to whole words. A kind with no entry here
// stops the build at its first use.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstddef>
#include <string>

namespace graphics_introspect {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

template <wire::FieldKind kind>
struct KindTraits;

// Scalars: `wireWidth` is what one takes as a field (a byte travels as an
// int32), `elementWidth` what one takes packed in a primitive array.
template <>
struct KindTraits<wire::FieldKind::Int32> {
    static constexpr size_t wireWidth = 4;
    static constexpr size_t elementWidth = 4;
    static constexpr const char* typeName = "int32";
    static constexpr const char* layoutName = "int32";
    static constexpr const char* protoName = "sfixed32";
};
template <>
struct KindTraits<wire::FieldKind::Int64> {
    static constexpr size_t wireWidth = 8;
    static constexpr size_t elementWidth = 8;
    static constexpr const char* typeName = "int64";
    static constexpr const char* layoutName = "int64";
    static constexpr const char* protoName = "sfixed64";
};
template <>
struct KindTraits<wire::FieldKind::Int8> {
    static constexpr size_t wireWidth = 4;
    static constexpr size_t elementWidth = 1;
    static constexpr const char* typeName = "int8";
    // What it travels as in a record.
    static constexpr const char* layoutName = "byte";
    // Protobuf has no 8-bit type; the peer sends it in four bytes, as a parcel does.
    static constexpr const char* protoName = "sfixed32";
};
// Composite kinds: the layout's word for them; their names come from what they hold.
template <>
struct KindTraits<wire::FieldKind::PrimitiveArray> {
    static constexpr const char* layoutName = "array";
};
template <>
struct KindTraits<wire::FieldKind::Record> {
    static constexpr const char* layoutName = "record";
};
template <>
struct KindTraits<wire::FieldKind::RecordArray> {
    static constexpr const char* layoutName = "record array";
};

template <typename T>
using TraitsOf = KindTraits<wire::kindOf<T>>;

// Packed elements after an array's count are padded to a whole word.
constexpr size_t wordPadded(size_t bytes) { return (bytes + 3) / 4 * 4; }

// The bytes a primitive array's elements take on the wire, after its count.
template <typename Array>
constexpr size_t elementBytes() {
    static_assert(wire::kindOf<Array> == wire::FieldKind::PrimitiveArray);
    return wordPadded(wire::ArrayOf<Array>::size * TraitsOf<typename wire::ArrayOf<Array>::Element>::elementWidth);
}

// A record's type name, as its field list carries it: "CropRect".
template <typename Record>
std::string recordName() {
    static_assert(wire::kindOf<Record> == wire::FieldKind::Record);
    return wire::FieldList<Record>::name;
}

// How a field's type is named: a scalar by its kind, a record by its type
// name, a fixed array as T[N]: "int8", "CropRect", "IspStatistics[4]".
template <typename T>
std::string typeName() {
    constexpr wire::FieldKind kind = wire::kindOf<T>;
    if constexpr (kind == wire::FieldKind::Record) {
        return recordName<T>();
    } else if constexpr (wire::isArrayKind(kind)) {
        return typeName<typename wire::ArrayOf<T>::Element>() + "[" + std::to_string(wire::ArrayOf<T>::size) + "]";
    } else {
        return TraitsOf<T>::typeName;
    }
}

// How the frozen layout names what a field holds: a scalar by what it
// travels as, a record by its type name.
template <typename T>
std::string layoutTypeName() {
    if constexpr (wire::kindOf<T> == wire::FieldKind::Record) {
        return recordName<T>();
    } else {
        return TraitsOf<T>::layoutName;
    }
}

}  // namespace graphics_introspect

// How the inspector names a field's type: the scalar widths, a record by its
// type name (the tail of its descriptor), and fixed arrays as T[N].
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "catalog/catalog.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace graphics_parcel {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

template <typename T>
std::string typeName() {
    constexpr wire::FieldKind kind = wire::kindOf<T>;
    if constexpr (kind == wire::FieldKind::Record) {
        return graphics_catalog::typeName<T>();
    } else if constexpr (wire::isArrayKind(kind)) {
        return typeName<typename wire::ArrayOf<T>::Element>() + "[" + std::to_string(wire::ArrayOf<T>::size) + "]";
    } else if constexpr (kind == wire::FieldKind::Int8) {
        return "int8";
    } else if constexpr (kind == wire::FieldKind::Int32) {
        return "int32";
    } else {
        static_assert(kind == wire::FieldKind::Int64);
        return "int64";
    }
}

// Bytes a scalar field takes in a parcel: a byte travels as an int32.
template <typename T>
constexpr size_t scalarWireWidth() {
    static_assert(wire::isScalarKind(wire::kindOf<T>));
    return wire::kindOf<T> == wire::FieldKind::Int64 ? 8 : 4;
}

// Bytes one element of a primitive array takes: bytes are packed.
template <typename T>
constexpr size_t elementWireWidth() {
    static_assert(wire::isScalarKind(wire::kindOf<T>));
    return wire::kindOf<T> == wire::FieldKind::Int8 ? 1 : scalarWireWidth<T>();
}

}  // namespace graphics_parcel

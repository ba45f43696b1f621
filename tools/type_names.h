// How the inspector names a field's type: the scalar widths, a record by its
// type name (the tail of its descriptor), and fixed arrays as T[N].
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "core/codecs.h"
#include "support/catalog.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace graphics_parcel {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

template <typename T>
std::string typeName() {
    if constexpr (wire::isRecord<T>) {
        return graphics_support::typeName<T>();
    } else if constexpr (wire::ArrayOf<T>::value) {
        return typeName<typename wire::ArrayOf<T>::Element>() + "[" + std::to_string(wire::ArrayOf<T>::size) + "]";
    } else {
        static_assert(std::is_same_v<T, int8_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>);
        return "int" + std::to_string(8 * sizeof(T));
    }
}

}  // namespace graphics_parcel

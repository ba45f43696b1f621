// The peer's schema, derived from our field lists: one protobuf message per
// record with the same field names in wire order, in the fastest faithful
// encoding protobuf offers for them: fixed-width scalars (an 8-bit value as
// sfixed32, four bytes as in a parcel), packed repeated scalars, and nested
// messages for embedded records and record arrays.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include "introspect/kind_traits.h"

#include <map>
#include <string>
#include <type_traits>

namespace peer {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

using Messages = std::map<std::string, std::string>;  // message name -> definition

template <typename Record>
void addMessage(Messages& messages);

// The protobuf type of a field of this C++ type, adding the messages it needs.
template <typename Member>
std::string fieldType(Messages& messages) {
    if constexpr (wire::kindOf<Member> == wire::FieldKind::Record) {
        addMessage<Member>(messages);
        return graphics_introspect::typeName<Member>();
    } else if constexpr (wire::isArrayKind(wire::kindOf<Member>)) {
        // proto3 packs repeated scalars by default.
        return "repeated " + fieldType<typename wire::ArrayOf<Member>::Element>(messages);
    } else {
        static_assert(wire::isScalarKind(wire::kindOf<Member>));
        return graphics_introspect::TraitsOf<Member>::protoName;
    }
}

template <typename Record>
void addMessage(Messages& messages) {
    const std::string name = graphics_introspect::typeName<Record>();
    if (messages.count(name) != 0) return;
    std::string body;
    int number = 0;
    wire::forEachField<Record>([&](const auto& field) {
        using Member = typename std::decay_t<decltype(field)>::Type;
        body += "  " + fieldType<Member>(messages) + " " + field.name + " = " + std::to_string(++number) + ";\n";
        return true;
    });
    messages[name] = "message " + name + " {\n" + body + "}\n";
}

inline constexpr const char* kPackage = "graphics_peer";

}  // namespace peer

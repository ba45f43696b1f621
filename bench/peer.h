// Our records as the peer's protobuf messages and back, by protobuf
// reflection over our field lists: every field is found by its name, so no
// record needs a mapping of its own. Used only to set up and check the peer's
// benchmarks; the timed work is protobuf's own serialise and parse.
#pragma once

#include "peer_schema.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace peer {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// A new, empty message of the generated class for this record.
template <typename Record>
std::unique_ptr<Message> newMessage() {
    const std::string name = std::string(kPackage) + "." + graphics_introspect::typeName<Record>();
    const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    if (descriptor == nullptr) throw std::runtime_error("no peer message " + name);
    return std::unique_ptr<Message>(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
}

inline const FieldDescriptor& fieldNamed(const Message& message, const char* name) {
    const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
    if (field == nullptr) throw std::runtime_error(message.GetTypeName() + " has no field " + name);
    return *field;
}

// 8-bit values travel in the peer's 32-bit fields, as in a parcel.
template <typename T>
inline constexpr bool isInt32Field = wire::kindOf<T> == wire::FieldKind::Int32 || wire::kindOf<T> == wire::FieldKind::Int8;

template <typename Record>
void toMessage(const Record& record, Message& message);
template <typename Record>
void fromMessage(const Message& message, Record& record);

template <typename T>
void addElement(const T& value, Message& message, const FieldDescriptor& field) {
    const Reflection& reflection = *message.GetReflection();
    if constexpr (wire::kindOf<T> == wire::FieldKind::Record) {
        toMessage(value, *reflection.AddMessage(&message, &field));
    } else if constexpr (wire::kindOf<T> == wire::FieldKind::Int64) {
        reflection.AddInt64(&message, &field, value);
    } else {
        static_assert(isInt32Field<T>);
        reflection.AddInt32(&message, &field, value);
    }
}

template <typename T>
void readElement(const Message& message, const FieldDescriptor& field, int index, T& value) {
    const Reflection& reflection = *message.GetReflection();
    if constexpr (wire::kindOf<T> == wire::FieldKind::Record) {
        fromMessage(reflection.GetRepeatedMessage(message, &field, index), value);
    } else if constexpr (wire::kindOf<T> == wire::FieldKind::Int64) {
        value = reflection.GetRepeatedInt64(message, &field, index);
    } else {
        static_assert(isInt32Field<T>);
        value = static_cast<T>(reflection.GetRepeatedInt32(message, &field, index));
    }
}

template <typename Record>
void toMessage(const Record& record, Message& message) {
    const Reflection& reflection = *message.GetReflection();
    wire::forEachField<Record>([&](const auto& entry) {
        using Member = typename std::decay_t<decltype(entry)>::Type;
        const FieldDescriptor& field = fieldNamed(message, entry.name);
        const Member& value = record.*entry.member;
        if constexpr (wire::kindOf<Member> == wire::FieldKind::Record) {
            toMessage(value, *reflection.MutableMessage(&message, &field));
        } else if constexpr (wire::isArrayKind(wire::kindOf<Member>)) {
            reflection.ClearField(&message, &field);
            for (const auto& element : value) addElement(element, message, field);
        } else if constexpr (wire::kindOf<Member> == wire::FieldKind::Int64) {
            reflection.SetInt64(&message, &field, value);
        } else {
            static_assert(isInt32Field<Member>);
            reflection.SetInt32(&message, &field, value);
        }
        return true;
    });
}

template <typename Record>
void fromMessage(const Message& message, Record& record) {
    const Reflection& reflection = *message.GetReflection();
    wire::forEachField<Record>([&](const auto& entry) {
        using Member = typename std::decay_t<decltype(entry)>::Type;
        const FieldDescriptor& field = fieldNamed(message, entry.name);
        Member& value = record.*entry.member;
        if constexpr (wire::kindOf<Member> == wire::FieldKind::Record) {
            fromMessage(reflection.GetMessage(message, &field), value);
        } else if constexpr (wire::isArrayKind(wire::kindOf<Member>)) {
            if (reflection.FieldSize(message, &field) != static_cast<int>(value.size())) {
                throw std::runtime_error(message.GetTypeName() + "." + entry.name + " has the wrong length");
            }
            for (size_t i = 0; i < value.size(); ++i) readElement(message, field, static_cast<int>(i), value[i]);
        } else if constexpr (wire::kindOf<Member> == wire::FieldKind::Int64) {
            value = reflection.GetInt64(message, &field);
        } else {
            static_assert(isInt32Field<Member>);
            value = static_cast<Member>(reflection.GetInt32(message, &field));
        }
        return true;
    });
}

}  // namespace peer

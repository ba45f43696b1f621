// Our records as the peer's protobuf messages and back, by protobuf
// reflection over our field lists: every field is found by its name, so no
// record needs a mapping of its own. Used only to set up and check the peer's
// benchmarks; the timed work is protobuf's own serialise and parse.
#pragma once

#include "peer_schema.h"

#include <aidl/vendor/vantorel/hardware/graphics/FieldWalk.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

// The message of a record the walk enters in field `field` of `message`:
// the field's own message, or inside an array the element's, added when
// writing.
inline Message* innerMessage(Message& message, const FieldDescriptor& field, int element) {
    const Reflection& reflection = *message.GetReflection();
    return element < 0 ? reflection.MutableMessage(&message, &field) : reflection.AddMessage(&message, &field);
}
inline const Message* innerMessage(const Message& message, const FieldDescriptor& field, int element) {
    const Reflection& reflection = *message.GetReflection();
    return element < 0 ? &reflection.GetMessage(message, &field) : &reflection.GetRepeatedMessage(message, &field, element);
}

// What both directions track as the field walk goes: a record is a message,
// its fields the message's fields by name, an array a repeated field. The
// message the walk is in, with the field and the element it is at.
template <typename MessageType>
class MessageWalk : public wire::FieldVisitor {
  public:
    explicit MessageWalk(MessageType& root) : root_(&root) {}

    template <typename Path, typename Record>
    void enterRecord(const Path&, const Record&) {
        if (open_.empty()) {
            open_.push_back({root_});
            return;
        }
        const Place& at = open_.back();
        open_.push_back({innerMessage(*at.message, *at.field, at.element)});
    }
    template <typename Path, typename Record>
    void leaveRecord(const Path&, const Record&) {
        open_.pop_back();
    }
    template <typename Path, typename Field>
    void enterField(const Path&, const Field& entry, size_t) {
        Place& at = open_.back();
        at = {at.message, &fieldNamed(*at.message, entry.name)};
    }
    template <typename Path>
    void enterElement(const Path&, size_t index) {
        open_.back().element = static_cast<int>(index);
    }

  protected:
    struct Place {
        MessageType* message;
        const FieldDescriptor* field = nullptr;
        int element = -1;  // inside an array: the element's index
    };

    MessageType* root_;
    std::vector<Place> open_;
};

// A record into its message.
class ToMessage : public MessageWalk<Message> {
  public:
    using MessageWalk::MessageWalk;

    template <typename Path, typename Array>
    void enterArray(const Path&, const Array&) {
        const Place& at = open_.back();
        at.message->GetReflection()->ClearField(at.message, at.field);
    }
    template <typename Path, typename T>
    bool scalar(const Path&, const T& value) {
        const Place& at = open_.back();
        const Reflection& reflection = *at.message->GetReflection();
        if constexpr (wire::kindOf<T> == wire::FieldKind::Int64) {
            if (at.element < 0) reflection.SetInt64(at.message, at.field, value);
            else reflection.AddInt64(at.message, at.field, value);
        } else {
            static_assert(isInt32Field<T>);
            if (at.element < 0) reflection.SetInt32(at.message, at.field, value);
            else reflection.AddInt32(at.message, at.field, value);
        }
        return true;
    }
};

// A message into its record.
class FromMessage : public MessageWalk<const Message> {
  public:
    using MessageWalk::MessageWalk;

    template <typename Path, typename Array>
    void enterArray(const Path&, const Array& array) {
        const Place& at = open_.back();
        if (at.message->GetReflection()->FieldSize(*at.message, at.field) != static_cast<int>(array.size())) {
            throw std::runtime_error(at.message->GetTypeName() + "." + at.field->name() + " has the wrong length");
        }
    }
    template <typename Path, typename T>
    bool scalar(const Path&, T& value) {
        const Place& at = open_.back();
        const Reflection& reflection = *at.message->GetReflection();
        if constexpr (wire::kindOf<T> == wire::FieldKind::Int64) {
            value = at.element < 0 ? reflection.GetInt64(*at.message, at.field)
                                   : reflection.GetRepeatedInt64(*at.message, at.field, at.element);
        } else {
            static_assert(isInt32Field<T>);
            value = static_cast<T>(at.element < 0 ? reflection.GetInt32(*at.message, at.field)
                                                  : reflection.GetRepeatedInt32(*at.message, at.field, at.element));
        }
        return true;
    }
};

template <typename Record>
void toMessage(const Record& record, Message& message) {
    ToMessage visitor(message);
    wire::walkValue(wire::NoPath{}, visitor, record);
}

template <typename Record>
void fromMessage(const Message& message, Record& record) {
    FromMessage visitor(message);
    wire::walkValue(wire::NoPath{}, visitor, record);
}

}  // namespace peer

// Compile-time proof that a record's field list names every member once, in
// declaration order: the list must account for the record's member count and
// for the offset of every member it names.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// Converts to any member type, so `Record{AnyMember{}, ...}` compiles exactly
// when there are no more initialisers than members. Only used unevaluated.
struct AnyMember {
    template <typename T>
    operator T() const;
};

template <typename Record, typename Indices, typename = void>
struct InitialisableFrom : std::false_type {};
template <typename Record, size_t... I>
struct InitialisableFrom<Record, std::index_sequence<I...>,
                         std::void_t<decltype(Record{(void(I), AnyMember{})...})>> : std::true_type {};

template <typename Record, size_t Count = 0>
constexpr size_t memberCount() {
    if constexpr (InitialisableFrom<Record, std::make_index_sequence<Count + 1>>::value) {
        return memberCount<Record, Count + 1>();
    } else {
        return Count;
    }
}

constexpr size_t alignUp(size_t offset, size_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

template <typename Record>
constexpr bool listsEveryMemberInOrder() {
    // A faulty entry has stopped the build already, naming its member.
    if constexpr (!fieldListIsSound<Record>()) return true;
    using Fields = std::decay_t<decltype(FieldList<Record>::fields)>;
    if (memberCount<Record>() != std::tuple_size_v<Fields>) return false;
    size_t next = 0;
    const bool inOrder = forEachField<Record>([&](const auto& field) {
        using Member = typename std::decay_t<decltype(field)>::Type;
        const size_t expected = alignUp(next, alignof(Member));
        next = expected + sizeof(Member);
        return field.offset == expected;
    });
    return inOrder && alignUp(next, alignof(Record)) == sizeof(Record);
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

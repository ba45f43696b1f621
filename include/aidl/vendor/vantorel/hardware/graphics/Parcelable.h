// What every record header builds on: the export attribute, the field-list
// vocabulary through which a record names its fields once, in wire order, the
// kinds a field can be, and the exported element callbacks of record arrays.
#pragma once

#include <android/binder_parcel.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#define VANTOREL_GRAPHICS_EXPORT __attribute__((visibility("default")))

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// Specialised beside each record: `static constexpr auto fields`, a tuple of
// Field entries in wire order. Reading, writing, the inspector, test fillers
// and fuzzers all walk this one list.
template <typename Record>
struct FieldList;

template <typename T, typename = void>
struct IsRecord : std::false_type {};
template <typename T>
struct IsRecord<T, std::void_t<decltype(FieldList<T>::fields)>> : std::true_type {};
template <typename T>
inline constexpr bool isRecord = IsRecord<T>::value;

template <typename T>
struct ArrayOf {
    static constexpr bool value = false;
};
template <typename T, size_t N>
struct ArrayOf<std::array<T, N>> {
    static constexpr bool value = true;
    using Element = T;
    static constexpr size_t size = N;
};

// Everything a field can be. Every part of the project that treats fields
// differently by what they are dispatches on this, and nothing else.
enum class FieldKind { Int32, Int64, Int8, PrimitiveArray, Record, RecordArray, Unsupported };

constexpr bool isScalarKind(FieldKind kind) {
    return kind == FieldKind::Int32 || kind == FieldKind::Int64 || kind == FieldKind::Int8;
}

constexpr bool isArrayKind(FieldKind kind) {
    return kind == FieldKind::PrimitiveArray || kind == FieldKind::RecordArray;
}

template <typename T>
constexpr FieldKind fieldKindOf() {
    if constexpr (std::is_same_v<T, int32_t>) {
        return FieldKind::Int32;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return FieldKind::Int64;
    } else if constexpr (std::is_same_v<T, int8_t>) {
        return FieldKind::Int8;
    } else if constexpr (isRecord<T>) {
        return FieldKind::Record;
    } else if constexpr (ArrayOf<T>::value) {
        // An array's length travels as an int32.
        if constexpr (ArrayOf<T>::size > static_cast<size_t>(INT32_MAX)) return FieldKind::Unsupported;
        using Element = typename ArrayOf<T>::Element;
        if constexpr (isScalarKind(fieldKindOf<Element>())) return FieldKind::PrimitiveArray;
        if constexpr (isRecord<Element>) return FieldKind::RecordArray;
        return FieldKind::Unsupported;
    } else {
        return FieldKind::Unsupported;
    }
}

template <typename T>
inline constexpr FieldKind kindOf = fieldKindOf<T>();

// One entry of a record's field list: the field's name, where the member
// lives, and its offset, which lets the build check the list against the
// declaration.
template <typename Record, typename Member>
struct Field {
    using Owner = Record;
    using Type = Member;
    static constexpr FieldKind kind = kindOf<Member>;
    const char* name;
    Member Record::*member;
    size_t offset;
};

// What a field-list entry holds when its record has no member of the name it
// gives; the entry has already stopped the build with its own message.
struct NoSuchMember {};

// Whether `probe`, a generic lambda naming a member, is callable with a
// Record*: whether Record has that member.
template <typename Record, typename Probe>
constexpr bool hasMember(Probe) {
    return std::is_invocable_v<Probe, Record*>;
}

// Whether every entry of the list names a member of a type a codec handles.
template <typename Record>
constexpr bool fieldListIsSound() {
    return std::apply([](const auto&... field) { return ((std::decay_t<decltype(field)>::kind != FieldKind::Unsupported) && ...); },
                      FieldList<Record>::fields);
}

// Calls visit(field) for each field in wire order while it returns true;
// returns whether every field was visited. A list with a faulty entry is not
// walked: the entry's own message is then the only one the build shows.
template <typename Record, typename Visit>
constexpr bool forEachField(Visit&& visit) {
    if constexpr (fieldListIsSound<Record>()) {
        return std::apply([&](const auto&... field) { return (visit(field) && ...); }, FieldList<Record>::fields);
    } else {
        return false;
    }
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

// One entry of a field list, naming the member it stands for; the record is
// the one whose VANTOREL_GRAPHICS_FIELD_LIST holds the entry. A name the
// record lacks, or a member of a type no codec handles, stops the build
// here with one message that names the member. The lambda is generic so that
// a faulty entry's other uses of the name are never compiled.
#define VANTOREL_GRAPHICS_FIELD(member)                                                                     \
    [](auto* owner) {                                                                                       \
        namespace wire = ::aidl::vendor::vantorel::hardware::graphics::wire;                                \
        using Record = std::remove_pointer_t<decltype(owner)>;                                              \
        constexpr bool named = wire::hasMember<Record>([](auto* record) -> decltype(void(record->member)) {}); \
        if constexpr (named) {                                                                              \
            using Member = decltype(Record::member);                                                        \
            static_assert(wire::kindOf<Member> != wire::FieldKind::Unsupported,                             \
                          #member ": unsupported field type; a field is an int32_t, int64_t or int8_t, a "  \
                          "record, or a std::array of one of these");                                       \
            return wire::Field<Record, Member>{#member, &Record::member, offsetof(Record, member)};         \
        } else {                                                                                            \
            static_assert(named, #member ": the record has no member of this name");                        \
            return wire::Field<Record, wire::NoSuchMember>{#member, nullptr, 0};                            \
        }                                                                                                   \
    }(static_cast<Owner*>(nullptr))

namespace ndk {

// Element reader and writer of a std::array<T, N> of records: presence flag,
// then the element's own frame. The platform calls them through the pointers
// the record operations hand it. The library defines and exports them for the
// record arrays of the package's records, the only instances there are.
template <typename T, size_t N>
VANTOREL_GRAPHICS_EXPORT binder_status_t AParcel_readStdArrayData(const AParcel* parcel, void* arrayData,
                                                                  size_t index);
template <typename T, size_t N>
VANTOREL_GRAPHICS_EXPORT binder_status_t AParcel_writeStdArrayData(AParcel* parcel, const void* arrayData,
                                                                   size_t index);

}  // namespace ndk

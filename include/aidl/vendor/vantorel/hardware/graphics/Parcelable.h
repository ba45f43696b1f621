// What every record header builds on: the export attribute, the field-list
// vocabulary through which a record names its fields once, in wire order, and
// the ndk array and embedded-record helpers that encode composite fields.
#pragma once

#include <android/binder_parcel.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#define VANTOREL_GRAPHICS_EXPORT __attribute__((visibility("default")))

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// One entry of a record's field list: the field's name, where the member
// lives, and its offset, which lets the build check the list against the
// declaration.
template <typename Record, typename Member>
struct Field {
    using Type = Member;
    const char* name;
    Member Record::*member;
    size_t offset;
};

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

// Calls visit(field) for each field in wire order while it returns true;
// returns whether every field was visited.
template <typename Record, typename Visit>
constexpr bool forEachField(Visit&& visit) {
    return std::apply([&](const auto&... field) { return (visit(field) && ...); },
                      FieldList<Record>::fields);
}

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

// One entry of a field list, named after the member it stands for.
#define VANTOREL_GRAPHICS_FIELD(Record, member)                                                   \
    ::aidl::vendor::vantorel::hardware::graphics::wire::Field<Record, decltype(Record::member)> { \
        #member, &Record::member, offsetof(Record, member)                                        \
    }

namespace ndk {

// Length callback of a fixed primitive array of N elements: accepts exactly N
// and hands the platform the record's own array to decode into.
template <typename T, size_t N>
bool AParcel_stdArrayAllocator(void* arrayData, int32_t length, T** outBuffer);

// Length callback of a fixed record array: accepts exactly N; the elements
// already exist in the record.
template <size_t N>
bool AParcel_stdArrayExternalAllocator(void* arrayData, int32_t length);

// Element reader and writer of a std::array<T, N> of records: presence flag,
// then the element's own frame.
template <typename T, size_t N>
VANTOREL_GRAPHICS_EXPORT binder_status_t AParcel_readStdArrayData(const AParcel* parcel,
                                                                  void* arrayData, size_t index);
template <typename T, size_t N>
VANTOREL_GRAPHICS_EXPORT binder_status_t AParcel_writeStdArrayData(AParcel* parcel,
                                                                   const void* arrayData,
                                                                   size_t index);

// Embedded record: presence flag, then the record's own frame.
template <typename T>
binder_status_t AParcel_readData(const AParcel* parcel, T* record);
template <typename T>
binder_status_t AParcel_writeData(AParcel* parcel, const T& record);

}  // namespace ndk

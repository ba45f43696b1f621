// How a record is declared: the members every record has, its named field
// list, and the comparison and printing derived from that list. Everything
// here is inline, so the library exports none of it.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/LanguageStandard.h>
#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstddef>
#include <string>
#include <type_traits>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// -1, 0 or 1: field by field in list order, arrays element by element, the
// first difference decides, as comparing std::tie of the members would.
template <typename T>
int compareValues(const T& a, const T& b) {
    constexpr FieldKind kind = kindOf<T>;
    if constexpr (kind == FieldKind::Record) {
        int order = 0;
        forEachField<T>([&](const auto& field) {
            order = compareValues(a.*field.member, b.*field.member);
            return order == 0;
        });
        return order;
    } else if constexpr (isArrayKind(kind)) {
        for (size_t i = 0; i < a.size(); ++i) {
            const int order = compareValues(a[i], b[i]);
            if (order != 0) return order;
        }
        return 0;
    } else {
        static_assert(isScalarKind(kind));
        return a < b ? -1 : b < a ? 1 : 0;
    }
}

// "CropRect{value1: 0, value2: 0, value3: 1920, value4: 1080}"; arrays as
// "[1, 2]"; 8-bit values as numbers, not characters.
template <typename T>
void appendValue(std::string& out, const T& value) {
    constexpr FieldKind kind = kindOf<T>;
    if constexpr (kind == FieldKind::Record) {
        out += FieldList<T>::name;
        out += '{';
        const char* separator = "";
        forEachField<T>([&](const auto& field) {
            out += separator;
            out += field.name;
            out += ": ";
            appendValue(out, value.*field.member);
            separator = ", ";
            return true;
        });
        out += '}';
    } else if constexpr (isArrayKind(kind)) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i != 0) out += ", ";
            appendValue(out, value[i]);
        }
        out += ']';
    } else {
        static_assert(isScalarKind(kind));
        out += std::to_string(value);
    }
}

template <typename Record>
std::string toString(const Record& record) {
    std::string out;
    appendValue(out, record);
    return out;
}

template <typename T>
using IfRecord = std::enable_if_t<isRecord<T>, bool>;

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

namespace aidl::vendor::vantorel::hardware::graphics {

// Found by argument-dependent lookup for every record of the package.
template <typename R, wire::IfRecord<R> = true>
bool operator==(const R& a, const R& b) {
    return wire::compareValues(a, b) == 0;
}
template <typename R, wire::IfRecord<R> = true>
bool operator!=(const R& a, const R& b) {
    return wire::compareValues(a, b) != 0;
}
template <typename R, wire::IfRecord<R> = true>
bool operator<(const R& a, const R& b) {
    return wire::compareValues(a, b) < 0;
}
template <typename R, wire::IfRecord<R> = true>
bool operator<=(const R& a, const R& b) {
    return wire::compareValues(a, b) <= 0;
}
template <typename R, wire::IfRecord<R> = true>
bool operator>(const R& a, const R& b) {
    return wire::compareValues(a, b) > 0;
}
template <typename R, wire::IfRecord<R> = true>
bool operator>=(const R& a, const R& b) {
    return wire::compareValues(a, b) >= 0;
}

}  // namespace aidl::vendor::vantorel::hardware::graphics

// Inside a record's struct: the operations every record has. toString is
// defined with the field list, which it needs and which follows the struct.
#define VANTOREL_GRAPHICS_RECORD_MEMBERS                  \
    binder_status_t readFromParcel(const AParcel* parcel); \
    binder_status_t writeToParcel(AParcel* parcel) const;  \
    static const char* descriptor;                         \
    std::string toString() const

// After a record's struct, in its namespace: the record's name and its
// fields in wire order, as VANTOREL_GRAPHICS_FIELD entries, which find their
// record as Owner. The name is the struct's own, so the descriptor and
// toString cannot disagree with it.
#define VANTOREL_GRAPHICS_FIELD_LIST(Record, ...)                                 \
    template <>                                                                   \
    struct wire::FieldList<Record> {                                              \
        using Owner = Record;                                                     \
        static constexpr char name[] = #Record;                                   \
        static constexpr auto fields = std::make_tuple(__VA_ARGS__);              \
    };                                                                            \
    inline std::string Record::toString() const { return wire::toString(*this); }

// operator<<, std::hash and <=>, from the same field list.
#include <aidl/vendor/vantorel/hardware/graphics/RecordStd.h>

// How a record is declared: the members every record has, its named field
// list, and the comparison and printing derived from that list, as visitors
// of the field walk. Everything here is inline, so the library exports none
// of it.
#pragma once

// First, so that an older language standard stops at its one clear message.
#include <aidl/vendor/vantorel/hardware/graphics/LanguageStandard.h>

#include <aidl/vendor/vantorel/hardware/graphics/FieldWalk.h>
#include <aidl/vendor/vantorel/hardware/graphics/Parcelable.h>

#include <cstddef>
#include <string>
#include <type_traits>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// -1, 0 or 1: the leaves in wire order, the first difference decides, as
// comparing std::tie of the members would.
struct Comparison : FieldVisitor {
    int order = 0;

    template <typename Path, typename T>
    bool scalar(const Path&, const T& a, const T& b) {
        order = a < b ? -1 : b < a ? 1 : 0;
        return order == 0;
    }
};

template <typename T>
int compareValues(const T& a, const T& b) {
    Comparison comparison;
    walkValue(NoPath{}, comparison, a, b);
    return comparison.order;
}

// "CropRect{value1: 0, value2: 0, value3: 1920, value4: 1080}"; arrays as
// "[1, 2]"; 8-bit values as numbers, not characters.
struct Printing : FieldVisitor {
    std::string& out;

    explicit Printing(std::string& text) : out(text) {}

    template <typename Path, typename Record>
    void enterRecord(const Path&, const Record&) {
        out += FieldList<Record>::name;
        out += '{';
    }
    template <typename Path, typename Field>
    void enterField(const Path&, const Field& field, size_t index) {
        if (index != 0) out += ", ";
        out += field.name;
        out += ": ";
    }
    template <typename Path, typename Record>
    void leaveRecord(const Path&, const Record&) {
        out += '}';
    }
    template <typename Path, typename Array>
    void enterArray(const Path&, const Array&) {
        out += '[';
    }
    template <typename Path>
    void enterElement(const Path&, size_t index) {
        if (index != 0) out += ", ";
    }
    template <typename Path, typename Array>
    void leaveArray(const Path&, const Array&) {
        out += ']';
    }
    template <typename Path, typename T>
    bool scalar(const Path&, const T& value) {
        out += std::to_string(value);
        return true;
    }
};

template <typename Record>
std::string toString(const Record& record) {
    std::string out;
    Printing printing(out);
    walkValue(NoPath{}, printing, record);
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

// What the standard library and test frameworks look for in a record, from
// the same field list as == and <: operator<< (so that GoogleTest's EXPECT_EQ
// prints a record as its toString()), std::hash (records as unordered_map
// keys) and, under C++20, <=> giving the order < gives. Inline, like the
// rest of Record.h, so the library exports none of it.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>
#include <aidl/vendor/vantorel/hardware/graphics/RecordList.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

#if defined(__cpp_impl_three_way_comparison) && __cpp_impl_three_way_comparison >= 201907L && __has_include(<compare>)
#include <compare>
#define VANTOREL_GRAPHICS_THREE_WAY 1
#endif

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// Every leaf in wire order folded into one value, so that records equal
// under == hash alike.
struct Hashing : FieldVisitor {
    size_t seed = 0;

    template <typename Path, typename T>
    bool scalar(const Path&, const T& value) {
        // The combining step of a well-known hash library: spreads each leaf
        // over the seed so that swapped leaves hash differently.
        seed ^= std::hash<int64_t>{}(static_cast<int64_t>(value)) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
        return true;
    }
};

template <typename Record>
size_t hashOf(const Record& record) {
    Hashing hashing;
    walkValue(NoPath{}, hashing, record);
    return hashing.seed;
}

// What std::hash<Record> is for every record; a template, so that it needs
// the record complete only where it is called.
struct RecordHash {
    template <typename Record, IfRecord<Record> = true>
    size_t operator()(const Record& record) const {
        return hashOf(record);
    }
};

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

namespace aidl::vendor::vantorel::hardware::graphics {

template <typename R, wire::IfRecord<R> = true>
std::ostream& operator<<(std::ostream& out, const R& record) {
    return out << record.toString();
}

#ifdef VANTOREL_GRAPHICS_THREE_WAY
template <typename R, wire::IfRecord<R> = true>
std::strong_ordering operator<=>(const R& a, const R& b) {
    return wire::compareValues(a, b) <=> 0;
}
#endif

// std::hash is specialised type by type; the records are declared here, so
// that each has its hash whichever record header came first.
#define VANTOREL_GRAPHICS_DECLARE_RECORD(Record) struct Record;
VANTOREL_GRAPHICS_RECORDS(VANTOREL_GRAPHICS_DECLARE_RECORD)
#undef VANTOREL_GRAPHICS_DECLARE_RECORD

}  // namespace aidl::vendor::vantorel::hardware::graphics

#define VANTOREL_GRAPHICS_STD_HASH(Record)                                       \
    template <>                                                                  \
    struct std::hash<aidl::vendor::vantorel::hardware::graphics::Record>         \
        : aidl::vendor::vantorel::hardware::graphics::wire::RecordHash {};
VANTOREL_GRAPHICS_RECORDS(VANTOREL_GRAPHICS_STD_HASH)
#undef VANTOREL_GRAPHICS_STD_HASH

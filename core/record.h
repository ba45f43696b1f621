// VANTOREL_GRAPHICS_RECORD defines a record's descriptor and its two
// operations from its field list, in the record's source file.
#pragma once

#include "core/field_check.h"
#include "core/read.h"
#include "core/write.h"

#include <array>
#include <cstddef>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

// "vendor.vantorel.hardware.graphics." and the name the field list carries,
// joined at compile time, so that the descriptor follows the one name.
template <typename Record>
struct Descriptor {
    static constexpr char kPackage[] = "vendor.vantorel.hardware.graphics.";
    static constexpr const auto& kName = FieldList<Record>::name;
    static constexpr std::array<char, sizeof kPackage - 1 + sizeof kName> text = [] {
        std::array<char, sizeof kPackage - 1 + sizeof kName> joined{};
        for (size_t i = 0; i + 1 < sizeof kPackage; ++i) joined[i] = kPackage[i];
        for (size_t i = 0; i < sizeof kName; ++i) joined[sizeof kPackage - 1 + i] = kName[i];
        return joined;
    }();
};

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire

// The build stops here when the record's members and its field list disagree.
#define VANTOREL_GRAPHICS_RECORD(Record)                                                             \
    static_assert(::aidl::vendor::vantorel::hardware::graphics::wire::listsEveryMemberInOrder<Record>(), \
                  #Record ": the field list must name every member once, in declaration order");     \
    const char* Record::descriptor =                                                                 \
            ::aidl::vendor::vantorel::hardware::graphics::wire::Descriptor<Record>::text.data();     \
    binder_status_t Record::readFromParcel(const AParcel* parcel) {                                  \
        return ::aidl::vendor::vantorel::hardware::graphics::wire::readRecord(parcel, *this);        \
    }                                                                                                \
    binder_status_t Record::writeToParcel(AParcel* parcel) const {                                   \
        return ::aidl::vendor::vantorel::hardware::graphics::wire::writeRecord(parcel, *this);       \
    }

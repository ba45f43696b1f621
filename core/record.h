// VANTOREL_GRAPHICS_RECORD defines a record's descriptor and its two
// operations from its field list, in the record's source file.
#pragma once

#include "core/field_check.h"
#include "core/read.h"
#include "core/write.h"

// The build stops here when the record's members and its field list disagree.
#define VANTOREL_GRAPHICS_RECORD(Record)                                                             \
    static_assert(::aidl::vendor::vantorel::hardware::graphics::wire::listsEveryMemberInOrder<Record>(), \
                  #Record ": the field list must name every member once, in declaration order");     \
    const char* Record::descriptor = "vendor.vantorel.hardware.graphics." #Record;                   \
    binder_status_t Record::readFromParcel(const AParcel* parcel) {                                  \
        return ::aidl::vendor::vantorel::hardware::graphics::wire::readRecord(parcel, *this);        \
    }                                                                                                \
    binder_status_t Record::writeToParcel(AParcel* parcel) const {                                   \
        return ::aidl::vendor::vantorel::hardware::graphics::wire::writeRecord(parcel, *this);       \
    }

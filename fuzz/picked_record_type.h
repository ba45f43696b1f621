// The inspector fuzzers' first input byte: the record type, as the
// inspector's run-time table holds it.
#pragma once

#include "fuzz/fuzz_support.h"

#include "tools/model/record_table.h"

namespace graphics_fuzz {

// Null when the byte names no record.
inline const graphics_parcel::RecordType* pickedRecordType(Input& input) {
    const graphics_catalog::RecordEntry* entry = pickedRecordEntry(input);
    if (entry == nullptr) return nullptr;
    const graphics_parcel::RecordType* type = graphics_parcel::findRecordType(entry->name());
    require(type != nullptr, "the inspector lacks a record type");
    return type;
}

}  // namespace graphics_fuzz

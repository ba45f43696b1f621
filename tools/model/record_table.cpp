/*
 * Builds the run-time table of record types by expanding the registry's list twice, first into
 * declarations of the codec functions, then into table rows that join each codec to its catalog
 * entry. Lookups scan that table, which is made on first use.
 */
#include "tools/model/record_table.h"

namespace graphics_parcel {

// Each defined in the record's own codec source.
namespace codecs {
// A record added to the list needs a function of its name in this namespace, or the program does
// not link.
#define RECORD(id, family, Name) RecordCodec Name();
#include "records/registry.def"
#undef RECORD
}  // namespace codecs

namespace {

// The records a record holds, as the list command names them.
std::vector<std::string> containedTypes(const graphics_introspect::RecordLayout& layout) {
    std::vector<std::string> contained;
    for (const graphics_introspect::FieldLayout& field : layout.fields) {
        if (field.kind == "record") contained.push_back(field.type);
        if (field.kind == "record array") contained.push_back(field.type + "[" + std::to_string(field.length) + "]");
    }
    return contained;
}

RecordType typeOf(const graphics_catalog::RecordEntry& entry, RecordCodec codec) {
    // The order must follow RecordType: the RecordCodec base first, then its fields as declared.
    return {codec, &entry, entry.name(), entry.descriptor(), entry.family(), entry.wireSize(), containedTypes(entry.layout())};
}

std::vector<RecordType> makeTable() {
    return {
#define RECORD(id, family, Name) typeOf(*graphics_catalog::findRecordEntry(#Name), codecs::Name()),
#include "records/registry.def"
#undef RECORD
    };
}

}  // namespace

const std::vector<RecordType>& recordTypes() {
    // The table never changes once built, so pointers into it stay valid.
    static const std::vector<RecordType> table = makeTable();
    return table;
}

const RecordType* findRecordType(const std::string& name) {
    for (const RecordType& type : recordTypes()) {
        if (type.name == name || type.descriptor == name) return &type;
    }
    return nullptr;
}

}  // namespace graphics_parcel

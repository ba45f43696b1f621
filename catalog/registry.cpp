/*
 * Expands the one list in records/registry.def twice, first to declare each entry's function, then
 * to gather the entries' addresses, so declarations and table cannot drift apart. The lookups and
 * the built layout walk that table in list order, and the first match wins.
 */
#include "catalog/registry.h"

namespace graphics_catalog {

// Each defined in the record's own entry source.
namespace entries {
#define RECORD(id, family, Name) const RecordEntry& Name();
#include "records/registry.def"
#undef RECORD
}  // namespace entries

const std::vector<const RecordEntry*>& recordEntries() {
    // Built on the first call, which also constructs the entries, so nothing depends on the order
    // in which sources are initialised.
    static const std::vector<const RecordEntry*> all = {
#define RECORD(id, family, Name) &entries::Name(),
#include "records/registry.def"
#undef RECORD
    };
    return all;
}

const RecordEntry* findRecordEntry(std::string_view name) {
    for (const RecordEntry* entry : recordEntries()) {
        if (entry->name() == name || entry->descriptor() == name) return entry;
    }
    return nullptr;
}

const RecordEntry* recordEntryWithId(uint8_t id) {
    for (const RecordEntry* entry : recordEntries()) {
        if (entry->id() == id) return entry;
    }
    return nullptr;
}

graphics_introspect::Layout builtLayout() {
    graphics_introspect::Layout layout;
    for (const RecordEntry* entry : recordEntries()) layout.push_back(entry->layout());
    return layout;
}

}  // namespace graphics_catalog

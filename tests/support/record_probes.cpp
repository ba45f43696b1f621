/*
 * Expands the registry twice, to declare one probe function per record and to map each record's
 * name to that function for lookup.
 */
#include "support/record_probe.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace graphics_support {

// Each defined in the record's own probe source.
namespace probes {
#define RECORD(id, family, Name) const RecordProbe& Name();
#include "records/registry.def"
#undef RECORD
}  // namespace probes

const RecordProbe& probeOf(const std::string& record) {
    // Holds function pointers, so building the map on the first call runs no probe.
    static const std::map<std::string, const RecordProbe& (*)()> all = {
#define RECORD(id, family, Name) {#Name, probes::Name},
#include "records/registry.def"
#undef RECORD
    };
    const auto found = all.find(record);
    if (found == all.end()) {
        std::fprintf(stderr, "no record %s in the registry\n", record.c_str());
        std::abort();
    }
    return found->second();
}

}  // namespace graphics_support

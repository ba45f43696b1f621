// Every record type of the registry behind one table, so that commands pick a
// type by name at run time: the registry's entry, and the inspector's own
// per-record part, the decoded tree and the JSON form (record_codec.h).
#pragma once

#include "introspect/decode_tree.h"
#include "tools/model/json_types.h"

#include "catalog/registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace graphics_parcel {

using graphics_introspect::Node;

using Bytes = std::vector<uint8_t>;

struct Decoded {
    Node root;
    binder_status_t status = STATUS_OK;
    int32_t end = 0;  // the parcel position after the read
    // Where a failed read stopped (introspect/read_failure.h): "SfInfo.cropRect3" at byte 40.
    std::string failedPath;
    int32_t failedAt = 0;
};

// What the inspector does with one record type that needs its type.
struct RecordCodec {
    Decoded (*decode)(const Bytes& bytes, int32_t offset);
    // Throws JsonMismatch when the JSON at `path` does not describe a record of this type.
    Bytes (*encode)(const Json& json, const std::string& path, const NumberTexts& texts);
};

struct RecordType : RecordCodec {
    const graphics_catalog::RecordEntry* entry;
    std::string name;
    const char* descriptor;
    const char* family;
    size_t wireSize;                    // bytes of a complete record
    std::vector<std::string> contains;  // "SfInfo", "DolbyFaceDetection[15]"

    // Every scalar leaf in wire order, as paths: "sfInfo.cropRect3.value2", "bins[7]".
    std::vector<std::string> leafPaths() const { return entry->leafPaths(); }
    Bytes sample(uint64_t seed) const { return entry->sample(seed); }
};

const std::vector<RecordType>& recordTypes();

// By name ("SfInfo") or descriptor ("vendor.vantorel.hardware.graphics.SfInfo", as
// logs print it); null when there is no such type.
const RecordType* findRecordType(const std::string& name);

}  // namespace graphics_parcel

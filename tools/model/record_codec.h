// A record type's codec for the inspector, from its field list. Only a
// codec's own source includes this, with the record's header:
// VANTOREL_GRAPHICS_INSPECTOR_CODEC defines the codec that record_table.cpp
// lists.
#pragma once

#include "introspect/decode_trace.h"
#include "tools/model/record_json.h"
#include "tools/model/record_table.h"

#include "catalog/parcel.h"

#include "core/read.h"

#include <new>

namespace graphics_parcel {

using graphics_introspect::TreeTrace;

template <typename Record>
Decoded decodeTree(const Bytes& bytes, int32_t offset) {
    Decoded decoded;
    decoded.root.label = typeName<Record>();
    decoded.root.offset = offset;
    graphics_catalog::Parcel parcel;
    // The parcel layer says that memory ran out with a status; that is no
    // verdict on the bytes, which are within the parcel's size limit.
    if (parcel.get() == nullptr || AParcel_unmarshal(parcel, bytes.data(), bytes.size()) != STATUS_OK) {
        throw std::bad_alloc();
    }
    parcel.seek(offset);
    Record record{};
    TreeTrace trace(decoded.root);
    decoded.status = wire::readRecord(parcel.get(), record, trace);
    decoded.root.status = decoded.status;
    decoded.end = parcel.position();
    decoded.failedPath = trace.failure().path();
    decoded.failedAt = trace.failure().offset();
    return decoded;
}

template <typename Record>
Bytes encodeJson(const Json& json, const std::string& path, const NumberTexts& texts) {
    Record record{};
    fromJson(json, record, graphics_introspect::FieldPath(path), texts);
    return graphics_catalog::imageOf(record);
}

}  // namespace graphics_parcel

#define VANTOREL_GRAPHICS_INSPECTOR_CODEC(Name)                                                         \
    namespace graphics_parcel::codecs {                                                                  \
    RecordCodec Name() {                                                                                 \
        using Record = aidl::vendor::vantorel::hardware::graphics::Name;                                 \
        return {decodeTree<Record>, encodeJson<Record>};                                                 \
    }                                                                                                    \
    }

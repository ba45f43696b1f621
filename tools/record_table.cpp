/*
 * Gives each record type of the catalog a row in one table, so that callers can decode, sample and
 * encode a type they know only by name. The row's functions are templates instantiated for that
 * type; sample and encode both end in bytesOf, and decode reads such bytes back. makeTable builds
 * the rows, recordTypes keeps them, and findRecordType searches them.
 */
#include "record_table.h"

#include "decode_trace.h"
#include "record_json.h"
#include "catalog/catalog.h"
#include "catalog/leaves.h"
#include "catalog/parcel.h"
#include "catalog/samples.h"

#include "core/record.h"

#include <new>
#include <stdexcept>

namespace graphics_parcel {

namespace {

using graphics_catalog::Parcel;

template <typename Record>
Bytes bytesOf(const Record& record) {
    Parcel parcel;
    const binder_status_t status = record.writeToParcel(parcel);
    // Writing to a parcel without a size limit fails only when memory runs out.
    if (status != STATUS_OK) throw std::runtime_error("writeToParcel failed: " + std::to_string(status));
    return parcel.bytes();
}

template <typename Record>
Decoded decode(const Bytes& bytes, int32_t offset) {
    Decoded decoded;
    decoded.root.label = typeName<Record>();
    decoded.root.offset = offset;
    Parcel parcel;
    // The parcel layer says that memory ran out with a status; that is no
    // verdict on the bytes, which are within the parcel's size limit.
    if (parcel.get() == nullptr || AParcel_unmarshal(parcel, bytes.data(), bytes.size()) != STATUS_OK) {
        throw std::bad_alloc();
    }
    // The parcel holds the whole input, so decoded.end below is an offset in the input as well: a
    // 40-byte record read from 1120 ends at 1160.
    parcel.seek(offset);
    Record record{};
    TreeTrace trace(decoded.root);
    // A failed read does not throw: its status is returned in the result and on the root node.
    decoded.status = wire::readRecord(parcel.get(), record, trace);
    decoded.root.status = decoded.status;
    decoded.end = parcel.position();
    return decoded;
}

template <typename Record>
Bytes sample(uint64_t seed) {
    return bytesOf(graphics_catalog::distinctRecord<Record>(seed));
}

template <typename Record>
Bytes encode(const Json& json, const std::string& path, const NumberTexts& texts) {
    Record record{};
    fromJson(json, record, graphics_introspect::FieldPath(path), texts);
    return bytesOf(record);
}

// Looks at direct fields only, and lists a type twice when two fields hold it.
template <typename Record>
std::vector<std::string> containedTypes() {
    std::vector<std::string> contained;
    wire::forEachField<Record>([&](const auto& field) {
        using Member = typename std::decay_t<decltype(field)>::Type;
        constexpr wire::FieldKind kind = wire::kindOf<Member>;
        if constexpr (kind == wire::FieldKind::Record || kind == wire::FieldKind::RecordArray) {
            contained.push_back(typeName<Member>());
        }
        return true;
    });
    return contained;
}

std::vector<RecordType> makeTable() {
    std::vector<RecordType> table;
    graphics_catalog::forEachRecordType([&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        // The size is measured by writing a value-initialised record, so building the table can
        // throw as bytesOf does.
        table.push_back({typeName<Record>(), Record::descriptor, graphics_catalog::RecordInfo<Record>::kFamilyName, bytesOf(Record{}).size(),
                         containedTypes<Record>(), decode<Record>, graphics_catalog::leafPaths<Record>, sample<Record>, encode<Record>});
    });
    return table;
}

}  // namespace

const std::vector<RecordType>& recordTypes() {
    // Built once, on the first call, and not changed afterwards, so pointers from findRecordType
    // stay valid until the program's static objects are destroyed.
    static const std::vector<RecordType> table = makeTable();
    return table;
}

// Matches the whole name or descriptor, case included; null when no type has it.
const RecordType* findRecordType(const std::string& name) {
    for (const RecordType& type : recordTypes()) {
        if (type.name == name || type.descriptor == name) return &type;
    }
    return nullptr;
}

}  // namespace graphics_parcel

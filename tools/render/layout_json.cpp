/*
 * Turns a layout into JSON and back. layoutJson writes an object whose "records" array holds each
 * record with its fields, and layoutFromJson walks the same shape through small checked getters.
 * Both directions spell the keys out for themselves, so a key changed in one must change in the
 * other. The getters throw LayoutError with the path of the value at fault.
 */
#include "tools/render/layout_json.h"

namespace graphics_parcel {

namespace {

using Json = nlohmann::ordered_json;
using graphics_introspect::FieldLayout;
using graphics_introspect::LayoutError;
using graphics_introspect::RecordLayout;

// The reference returned points into `object`, which must outlive it. `where` is the path of
// `object`, used only for the error text.
const Json& member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object()) throw LayoutError(where + ": expected an object");
    const auto found = object.find(key);
    if (found == object.end()) throw LayoutError(where + ": no \"" + key + "\"");
    return *found;
}

std::string textAt(const Json& object, const char* key, const std::string& where) {
    const Json& value = member(object, key, where);
    if (!value.is_string()) throw LayoutError(where + "." + key + ": expected a string");
    return value.get<std::string>();
}

// The parser stores a whole number without a sign as unsigned, so -1 and 4.0 are both refused
// here.
size_t countAt(const Json& object, const char* key, const std::string& where) {
    const Json& value = member(object, key, where);
    if (!value.is_number_unsigned()) throw LayoutError(where + "." + key + ": expected a count");
    return value.get<size_t>();
}

const Json& arrayAt(const Json& object, const char* key, const std::string& where) {
    const Json& value = member(object, key, where);
    if (!value.is_array()) throw LayoutError(where + "." + key + ": expected an array");
    return value;
}

// The kind decides which other keys are required: "type" for a record, "element" and "length" for
// both array kinds, neither for a plain integer or byte. An unlisted kind is an error.
FieldLayout fieldFromJson(const Json& json, const std::string& where) {
    FieldLayout field;
    field.name = textAt(json, "name", where);
    field.kind = textAt(json, "kind", where);
    if (field.kind == "record") {
        field.type = textAt(json, "type", where);
    } else if (field.kind == "array" || field.kind == "record array") {
        field.type = textAt(json, "element", where);
        field.length = countAt(json, "length", where);
    } else if (field.kind != "int32" && field.kind != "int64" && field.kind != "byte") {
        throw LayoutError(where + ".kind: " + field.kind +
                          " is none of int32, int64, byte, array, record, record array");
    }
    field.offset = countAt(json, "offset", where);
    return field;
}

}  // namespace

Json layoutJson(const Layout& layout) {
    // Starts as an array and not as null, so that an empty layout prints as [] and arrayAt accepts
    // it when read back.
    Json records = Json::array();
    for (const RecordLayout& record : layout) {
        Json fields = Json::array();
        for (const FieldLayout& field : record.fields) {
            Json entry = {{"name", field.name}, {"kind", field.kind}};
            if (field.kind == "record") {
                // An ordered_json object keeps its keys in the order they are added, so "offset"
                // comes last for every kind.
                entry["type"] = field.type;
            } else if (field.length != 0) {
                entry["element"] = field.type;
                entry["length"] = field.length;
            }
            entry["offset"] = field.offset;
            fields.push_back(entry);
        }
        records.push_back(
                {{"name", record.name}, {"descriptor", record.descriptor}, {"size", record.size}, {"fields", fields}});
    }
    return {{"records", records}};
}

Layout layoutFromJson(const Json& json) {
    Layout layout;
    const Json& records = arrayAt(json, "records", "$");
    for (size_t r = 0; r < records.size(); ++r) {
        // Errors build on this path: a third record whose size is -1 gives "$.records[2].size:
        // expected a count".
        const std::string where = "$.records[" + std::to_string(r) + "]";
        RecordLayout record;
        record.name = textAt(records[r], "name", where);
        record.descriptor = textAt(records[r], "descriptor", where);
        record.size = countAt(records[r], "size", where);
        const Json& fields = arrayAt(records[r], "fields", where);
        for (size_t f = 0; f < fields.size(); ++f) {
            record.fields.push_back(fieldFromJson(fields[f], where + ".fields[" + std::to_string(f) + "]"));
        }
        layout.push_back(record);
    }
    return layout;
}

}  // namespace graphics_parcel

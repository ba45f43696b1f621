/*
 * Collects the wire layout of the built records, renders it as text or JSON, reads that JSON back
 * and compares layouts. The JSON writer and reader mirror each other, so a key changed in one must
 * change in the other. Reading carries a path such as "$.records[2]" down through the helpers, so
 * that a LayoutError can say where the document is wrong. Of the two comparisons, one pairs fields
 * by position and reports differences in both directions, while the other looks fields up by name
 * and lets additions at the end pass. Both return an empty list when there is nothing to report.
 */
#include "layout.h"

#include <algorithm>

namespace graphics_parcel {

namespace {

using Json = nlohmann::ordered_json;

// "int32", "array of 20 int32", "record CropRect", "record array of 15 DolbyFaceDetection".
std::string kindText(const FieldLayout& field) {
    if (field.kind == "record") return "record " + field.type;
    // Scalars keep length 0, so a nonzero length selects both kinds of array.
    if (field.length != 0) return field.kind + " of " + std::to_string(field.length) + " " + field.type;
    return field.kind;
}

// Gives, for example, "value3 int32 @12". layoutDifferences compares fields by this text, so a
// property left out here would go unnoticed there.
std::string describe(const FieldLayout& field) {
    return field.name + " " + kindText(field) + " @" + std::to_string(field.offset);
}

// Offsets are left out on purpose of the comparison: when an early int32 becomes an int64, the
// fields behind it shift, yet only the retyped one is reported as changed.
bool sameShape(const FieldLayout& a, const FieldLayout& b) {
    return a.kind == b.kind && a.type == b.type && a.length == b.length;
}

// The pointer leads into `layout` and holds as long as that vector is neither changed nor
// destroyed.
const RecordLayout* findRecord(const Layout& layout, const std::string& name) {
    for (const RecordLayout& record : layout) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

// The position of the field named `name`, or fields.size().
size_t findField(const RecordLayout& record, const std::string& name) {
    size_t i = 0;
    while (i < record.fields.size() && record.fields[i].name != name) ++i;
    return i;
}

const Json& member(const Json& object, const char* key, const std::string& where) {
    // Checked first because nlohmann's find() on a non-object just returns end(), which would be
    // reported as a missing key.
    if (!object.is_object()) throw LayoutError(where + ": expected an object");
    const auto found = object.find(key);
    if (found == object.end()) throw LayoutError(where + ": no \"" + key + "\"");
    return *found;
}

std::string textAt(const Json& object, const char* key, const std::string& where) {
    const Json& value = member(object, key, where);
    // Checked before get(), whose own type error is not a LayoutError and would get past
    // readLayout's handlers.
    if (!value.is_string()) throw LayoutError(where + "." + key + ": expected a string");
    return value.get<std::string>();
}

size_t countAt(const Json& object, const char* key, const std::string& where) {
    const Json& value = member(object, key, where);
    // The parser stores a non-negative integer as unsigned, so 12 passes while -1 and 12.0 are
    // refused. A Json made in memory from a signed int would be refused too; layoutJson stores
    // size_t values.
    if (!value.is_number_unsigned()) throw LayoutError(where + "." + key + ": expected a count");
    return value.get<size_t>();
}

const Json& arrayAt(const Json& object, const char* key, const std::string& where) {
    const Json& value = member(object, key, where);
    if (!value.is_array()) throw LayoutError(where + "." + key + ": expected an array");
    return value;
}

FieldLayout fieldFromJson(const Json& json, const std::string& where) {
    FieldLayout field;
    field.name = textAt(json, "name", where);
    field.kind = textAt(json, "kind", where);
    // The kind decides which further keys are required: "type" for a record, "element" and
    // "length" for both arrays, none for scalars. Type and length otherwise keep their defaults,
    // which kindText and layoutJson rely on.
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

Layout builtLayout() {
    Layout layout;
    // The pointer argument only carries the record type into the lambda; it is not dereferenced.
    graphics_catalog::forEachRecordType([&](auto* type) {
        using Record = std::remove_pointer_t<decltype(type)>;
        layout.push_back(layoutOf<Record>(Record::descriptor));
    });
    return layout;
}

std::string layoutText(const Layout& layout) {
    std::string out =
            "# The wire layout of the records, from their field lists (graphics-parcel schema). For each\n"
            "# record: its descriptor and the bytes of a complete frame; then its fields in wire order,\n"
            "# each at its byte offset in a complete image of the record (@0 is the size header).\n";
    for (const RecordLayout& record : layout) {
        out += "\n" + record.name + "  " + record.descriptor + "  " + std::to_string(record.size) + " bytes\n";
        // The longest name is needed before the first row is written, so that the kinds line up
        // within the record.
        size_t width = 0;
        for (const FieldLayout& field : record.fields) width = std::max(width, field.name.size());
        for (const FieldLayout& field : record.fields) {
            std::string offset = "@" + std::to_string(field.offset);
            // Pads to 7 characters but leaves at least one space: "@12" grows to 7, while
            // "@123456", already 7 long, grows to 8.
            offset.resize(std::max<size_t>(offset.size() + 1, 7), ' ');
            out += "  " + offset + field.name + std::string(width + 2 - field.name.size(), ' ') + kindText(field) +
                   "\n";
        }
    }
    return out;
}

Json layoutJson(const Layout& layout) {
    Json records = Json::array();
    for (const RecordLayout& record : layout) {
        Json fields = Json::array();
        for (const FieldLayout& field : record.fields) {
            // nlohmann turns a braced list of pairs that start with strings into an object, and
            // ordered_json keeps the order of insertion, so "offset" is printed last.
            Json entry = {{"name", field.name}, {"kind", field.kind}};
            if (field.kind == "record") {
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
        const std::string where = "$.records[" + std::to_string(r) + "]";
        RecordLayout record;
        record.name = textAt(records[r], "name", where);
        record.descriptor = textAt(records[r], "descriptor", where);
        record.size = countAt(records[r], "size", where);
        const Json& fields = arrayAt(records[r], "fields", where);
        for (size_t f = 0; f < fields.size(); ++f) {
            // The extended path makes a failure read like: $.records[2].fields[0]: no "offset".
            record.fields.push_back(fieldFromJson(fields[f], where + ".fields[" + std::to_string(f) + "]"));
        }
        layout.push_back(record);
    }
    return layout;
}

std::vector<std::string> layoutDifferences(const Layout& expected, const Layout& actual, const char* expectedName,
                                           const char* actualName) {
    std::vector<std::string> out;
    const std::string in = std::string(": ") + expectedName + " ";
    // This pass finds just the records that `actual` lacks; the next one covers extra and shared
    // records.
    for (const RecordLayout& record : expected) {
        if (findRecord(actual, record.name) == nullptr) out.push_back(record.name + in + "record, not " + actualName);
    }
    for (const RecordLayout& record : actual) {
        const RecordLayout* other = findRecord(expected, record.name);
        if (other == nullptr) {
            out.push_back(record.name + ": " + actualName + " record, not " + expectedName);
            continue;
        }
        if (record.descriptor != other->descriptor) {
            out.push_back(record.name + in + "descriptor " + other->descriptor + ", " + actualName + " " +
                          record.descriptor);
        }
        if (record.size != other->size) {
            out.push_back(record.name + in + std::to_string(other->size) + " bytes, " + actualName + " " +
                          std::to_string(record.size) + " bytes");
        }
        // Running to the longer list reports surplus fields on either side. Pairing is by
        // position, so with a, b expected and a, x, b found, the second field is reported as
        // differing and the third as extra.
        const size_t count = std::max(record.fields.size(), other->fields.size());
        for (size_t i = 0; i < count; ++i) {
            const FieldLayout* want = i < other->fields.size() ? &other->fields[i] : nullptr;
            const FieldLayout* got = i < record.fields.size() ? &record.fields[i] : nullptr;
            // An index below the larger count lies within at least one list, so `want` and `got`
            // are not both null.
            const std::string where = record.name + "." + (want != nullptr ? want->name : got->name);
            if (got == nullptr) {
                out.push_back(where + in + describe(*want) + ", not " + actualName);
            } else if (want == nullptr) {
                out.push_back(where + ": " + actualName + " " + describe(*got) + ", not " + expectedName);
            } else if (describe(*want) != describe(*got)) {
                out.push_back(where + in + describe(*want) + ", " + actualName + " " + describe(*got));
            }
        }
    }
    return out;
}

std::vector<std::string> incompatibleChanges(const Layout& older, const Layout& newer) {
    std::vector<std::string> out;
    // Walking the older layout leaves records that exist only in the newer one unreported. Frame
    // sizes are not compared, since appended fields enlarge them.
    for (const RecordLayout& old : older) {
        const RecordLayout* now = findRecord(newer, old.name);
        if (now == nullptr) {
            out.push_back(old.name + ": record removed");
            continue;
        }
        if (now->descriptor != old.descriptor) {
            out.push_back(old.name + ": descriptor changed from " + old.descriptor + " to " + now->descriptor);
        }
        for (size_t i = 0; i < old.fields.size(); ++i) {
            const FieldLayout& field = old.fields[i];
            const std::string where = old.name + "." + field.name;
            const size_t at = findField(*now, field.name);
            if (at == now->fields.size()) {
                out.push_back(where + ": field removed");
                continue;
            }
            if (!sameShape(field, now->fields[at])) {
                out.push_back(where + ": changed from " + kindText(field) + " to " + kindText(now->fields[at]));
            }
            // Independent of the shape check, so one field can be reported as both changed and
            // moved. Positions are printed from 1.
            if (at != i) {
                out.push_back(where + ": moved from field " + std::to_string(i + 1) + " to " + std::to_string(at + 1));
            }
        }
        // A new name within the first old.fields.size() positions displaces an old field; beyond
        // them it is an append. From a, b, c to a, x, b, c, the loop above reports b and c as
        // moved and this one reports x as inserted as field 2. A renamed field shows up as one
        // removed and one inserted.
        for (size_t i = 0; i < std::min(old.fields.size(), now->fields.size()); ++i) {
            const FieldLayout& field = now->fields[i];
            if (findField(old, field.name) == old.fields.size()) {
                out.push_back(old.name + "." + field.name + ": inserted as field " + std::to_string(i + 1) +
                              "; new fields go after the " + std::to_string(old.fields.size()) + " old ones");
            }
        }
    }
    return out;
}

}  // namespace graphics_parcel

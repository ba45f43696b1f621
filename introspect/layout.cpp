/*
 * Writes record layouts as text, parses that text back and compares two layouts. layoutText and
 * layoutFromText form a pair: kindText writes the words that fieldFromWords parses, so a change to
 * one needs the same change in the other. A malformed line throws LayoutError with its line
 * number. layoutDifferences pairs fields by position and reports differences in both directions;
 * incompatibleChanges pairs them by name and lets appended fields and new records pass. Both
 * return an empty list when they find nothing.
 */
#include "introspect/layout.h"

#include <algorithm>
#include <sstream>

namespace graphics_introspect {

namespace {

// Gives text such as "value2 int64 @12". layoutDifferences also compares fields by this text, so a
// property left out here goes unnoticed there.
std::string describe(const FieldLayout& field) {
    return field.name + " " + kindText(field) + " @" + std::to_string(field.offset);
}

// The offset is left out on purpose: it shifts when an earlier field changes, and that change is
// reported itself.
bool sameShape(const FieldLayout& a, const FieldLayout& b) {
    return a.kind == b.kind && a.type == b.type && a.length == b.length;
}

// The pointer leads into `layout`, so it holds only while that layout lives unchanged. The first
// record of the name wins.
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

// Splits on runs of whitespace, so the padding that aligns the columns has no meaning to the
// parser.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

size_t countOf(const std::string& word, const std::string& where) {
    // Digits only, because std::stoul alone would take "-1" or "12x". At most nine digits keeps
    // the value below 1000000000, so the conversion cannot overflow.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9) {
        throw LayoutError(where + ": " + word + " is not a count");
    }
    return std::stoul(word);
}

// The words after a field's name, as kindText writes them.
FieldLayout fieldFromWords(const std::vector<std::string>& kind, const std::string& where) {
    FieldLayout field;
    // `at` is where "of" stands: 1 in "array of 64 byte", 2 in "record array of 4 IspStatistics".
    // Exactly three words must remain from there.
    const auto arrayOf = [&](size_t at) {
        if (kind.size() != at + 3 || kind[at] != "of") throw LayoutError(where + ": expected \"of N TYPE\"");
        field.length = countOf(kind[at + 1], where);
        field.type = kind[at + 2];
    };
    // The number of words matters as well as the first one: two words starting with "record" name
    // a single record, more are needed for a record array.
    if (kind.size() == 1 && (kind[0] == "int32" || kind[0] == "int64" || kind[0] == "byte")) {
        field.kind = kind[0];
    } else if (kind.size() == 2 && kind[0] == "record") {
        field.kind = "record";
        field.type = kind[1];
    } else if (kind.size() > 2 && kind[0] == "record" && kind[1] == "array") {
        field.kind = "record array";
        arrayOf(2);
    } else if (!kind.empty() && kind[0] == "array") {
        field.kind = "array";
        arrayOf(1);
    } else {
        throw LayoutError(where + ": the kind is none of int32, int64, byte, array, record, record array");
    }
    return field;
}

}  // namespace

// A nonzero length is what marks an array: kind "array", length 64 and type "byte" give "array of
// 64 byte". A single record has no length, so it is handled first to keep its type in the text.
std::string kindText(const FieldLayout& field) {
    if (field.kind == "record") return "record " + field.type;
    if (field.length != 0) return field.kind + " of " + std::to_string(field.length) + " " + field.type;
    return field.kind;
}

std::string layoutText(const Layout& layout) {
    std::string out =
            "# The wire layout of the records, from their field lists (graphics-parcel schema). For each\n"
            "# record: its descriptor and the bytes of a complete frame; then its fields in wire order,\n"
            "# each at its byte offset in a complete image of the record (@0 is the size header).\n";
    for (const RecordLayout& record : layout) {
        out += "\n" + record.name + "  " + record.descriptor + "  " + std::to_string(record.size) + " bytes\n";
        // Names are aligned per record, to its longest name plus two spaces. The width is never
        // below a name's size, so the subtraction further down cannot wrap.
        size_t width = 0;
        for (const FieldLayout& field : record.fields) width = std::max(width, field.name.size());
        for (const FieldLayout& field : record.fields) {
            std::string offset = "@" + std::to_string(field.offset);
            // Pads to 7 characters but leaves at least one space: "@4" gets five, while "@123456"
            // grows to 8, so offset and name stay separate words.
            offset.resize(std::max<size_t>(offset.size() + 1, 7), ' ');
            out += "  " + offset + field.name + std::string(width + 2 - field.name.size(), ' ') + kindText(field) +
                   "\n";
        }
    }
    return out;
}

Layout layoutFromText(const std::string& text) {
    Layout layout;
    std::istringstream in(text);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines and comments are dropped, so the number matches the line in
        // the text.
        const std::string where = "line " + std::to_string(++number);
        const std::vector<std::string> items = words(line);
        // A comment needs its '#' in the first column; an indented one is parsed as a field line
        // and refused.
        if (items.empty() || line[0] == '#') continue;
        if (line[0] != ' ') {
            if (items.size() != 4 || items[3] != "bytes") throw LayoutError(where + ": expected \"NAME DESCRIPTOR N bytes\"");
            // The record starts without fields; the indented lines that follow are added to the
            // last record.
            layout.push_back({items[0], items[1], countOf(items[2], where), {}});
            continue;
        }
        if (layout.empty()) throw LayoutError(where + ": a field before any record");
        if (items.size() < 3 || items[0][0] != '@') throw LayoutError(where + ": expected \"@OFFSET NAME KIND\"");
        // At least three words were required above, so one or more are left here to name the kind.
        FieldLayout field = fieldFromWords({items.begin() + 2, items.end()}, where);
        field.name = items[1];
        field.offset = countOf(items[0].substr(1), where);
        layout.back().fields.push_back(field);
    }
    return layout;
}

std::vector<std::string> layoutDifferences(const Layout& expected, const Layout& actual, const char* expectedName,
                                           const char* actualName) {
    std::vector<std::string> out;
    // With the names "frozen" and "built", a missing record reads "CropRect: frozen record, not
    // built".
    const std::string in = std::string(": ") + expectedName + " ";
    for (const RecordLayout& record : expected) {
        // Records absent from `actual` can be found only in this pass, as the next one goes
        // through `actual` itself.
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
        // Going up to the longer list catches extra fields on either side. Pairing by position
        // means that a field inserted in the middle also shows up as a difference at the positions
        // after it.
        const size_t count = std::max(record.fields.size(), other->fields.size());
        for (size_t i = 0; i < count; ++i) {
            const FieldLayout* want = i < other->fields.size() ? &other->fields[i] : nullptr;
            const FieldLayout* got = i < record.fields.size() ? &record.fields[i] : nullptr;
            // At least one side has a field at `i`, so `got` is set whenever `want` is null.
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
            // findField returns the size for a name it does not find; skipping on here keeps the
            // lookups below within the list.
            if (at == now->fields.size()) {
                out.push_back(where + ": field removed");
                continue;
            }
            if (!sameShape(field, now->fields[at])) {
                out.push_back(where + ": changed from " + kindText(field) + " to " + kindText(now->fields[at]));
            }
            // Positions are printed from 1. Removing the first of three fields also reports the
            // second as moved from field 2 to 1, since wire order depends on position.
            if (at != i) {
                out.push_back(where + ": moved from field " + std::to_string(i + 1) + " to " + std::to_string(at + 1));
            }
        }
        // Only positions the old record had are checked, so fields added after them pass. From a,
        // b to a, x, b, x is inserted as field 2, and the loop above reports b as moved from field
        // 2 to 3.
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

}  // namespace graphics_introspect

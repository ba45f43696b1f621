/*
 * Prints JSON indented by two spaces a level, but keeps empty containers and arrays of nothing but
 * numbers on one line. print() calls itself for each member and appends to one shared string, and
 * the caller writes the indent before a value.
 */
#include "record_json.h"

namespace graphics_parcel {

namespace {

bool holdsOnlyNumbers(const Json& array) {
    for (const Json& element : array) {
        if (!element.is_number()) return false;
    }
    return true;
}

void print(const Json& json, const std::string& indent, std::string& out) {
    const std::string inner = indent + "  ";
    if (json.is_object() && !json.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : json.items()) {
            out += first ? "" : ",\n";
            first = false;
            out += inner + Json(key).dump() + ": ";
            print(member, inner, out);
        }
        out += "\n" + indent + "}";
    } else if (json.is_array() && !json.empty() && !holdsOnlyNumbers(json)) {
        out += "[\n";
        for (size_t i = 0; i < json.size(); ++i) {
            out += i == 0 ? inner : ",\n" + inner;
            print(json[i], inner, out);
        }
        out += "\n" + indent + "]";
    } else {
        // An indent of -1 keeps this on one line, and strict handling throws on a string that is
        // not valid UTF-8.
        out += json.dump(-1, ' ', false, Json::error_handler_t::strict);
    }
}

}  // namespace

std::string printJson(const Json& json) {
    std::string out;
    print(json, "", out);
    return out + "\n";
}

}  // namespace graphics_parcel

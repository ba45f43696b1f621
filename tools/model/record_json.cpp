/*
 * Prints JSON as indented text and judges whether a number's text fits an integer field. The
 * printer recurses through nested values, appending to one string that the public function ends
 * with a newline. The range check works on decimal text throughout: it normalizes the number to
 * digits and a power of ten, then compares those digits with the field's bound, so no value is
 * rounded through floating point or overflows.
 */
#include "tools/model/record_json.h"

#include <cstdint>

namespace graphics_parcel {

namespace {

bool holdsOnlyNumbers(const Json& array) {
    for (const Json& element : array) {
        if (!element.is_number()) return false;
    }
    return true;
}

// Empty containers and arrays of numbers alone fall to the last branch and stay on one line, as
// [1,2,3]; other arrays and objects put each entry on its own line. The caller has already written
// whatever precedes the value, so nothing is indented here before the opening bracket.
void print(const Json& json, const std::string& indent, std::string& out) {
    const std::string inner = indent + "  ";
    if (json.is_object() && !json.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : json.items()) {
            out += first ? "" : ",\n";
            first = false;
            // Going through Json gives the key its quotes and escapes.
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
        // With the strict handler, a string that is not valid UTF-8 throws instead of being
        // altered.
        out += json.dump(-1, ' ', false, Json::error_handler_t::strict);
    }
}

// The decimal digits of a JSON number's magnitude: digits * 10^exponent,
// with neither leading nor trailing zeros ("" for zero). False for text that
// is not a JSON number.
bool decimalDigits(const std::string& text, bool& negative, std::string& digits, int64_t& exponent) {
    size_t at = 0;
    negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    const auto isDigit = [&] { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    digits.clear();
    exponent = 0;
    while (isDigit()) digits += text[at++];
    if (digits.empty()) return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        for (; isDigit(); --exponent) digits += text[at++];
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool below = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        if (!isDigit()) return false;
        // Far beyond any field either way; saturating keeps the sum exact.
        int64_t power = 0;
        for (; isDigit(); ++at) power = power > 1'000'000'000 ? power : power * 10 + (text[at] - '0');
        exponent += below ? -power : power;
    }
    if (at != text.size()) return false;
    // Leading zeros go without touching the exponent, which counts from the right: 0.05 arrives as
    // "005" with -2 and leaves as "5" with -2.
    digits.erase(0, digits.find_first_not_of('0') == std::string::npos ? digits.size() : digits.find_first_not_of('0'));
    // Each trailing zero moves into the exponent, so 1.50e1 goes from "150" with -2+1 to "15" with
    // 0 and counts as an integer.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return true;
}

}  // namespace

TextRange integerRange(const std::string& text, int64_t min, int64_t max) {
    bool negative = false;
    std::string digits;
    int64_t exponent = 0;
    if (!decimalDigits(text, negative, digits, exponent)) return TextRange::NotAnInteger;
    if (digits.empty()) return TextRange::Within;  // zero, in every field's range
    // The bound on the magnitude, as digits: 128 for int8's minimum.
    std::string bound = std::to_string(negative ? min : max);
    // Dropping the sign from the text avoids negating the int64 minimum, which would overflow.
    if (bound[0] == '-') bound.erase(0, 1);
    if (negative && min >= 0) bound = "";  // no negative number fits
    const int64_t integerDigits = static_cast<int64_t>(digits.size()) + exponent;
    const bool fraction = exponent < 0;
    // This must come before the zeros are appended below: it limits the exponent to the bound's
    // length, where 1e999999999 would otherwise build a huge string.
    if (integerDigits > static_cast<int64_t>(bound.size())) return TextRange::Outside;
    if (integerDigits == static_cast<int64_t>(bound.size()) && integerDigits > 0) {
        const std::string integer = exponent >= 0 ? digits + std::string(static_cast<size_t>(exponent), '0')
                                                  : digits.substr(0, static_cast<size_t>(integerDigits));
        // Equal lengths make string order numeric order. For int8, 127.5 has the integer part 127,
        // equal to the bound, and its fraction puts it Outside; 126.5 is NotAnInteger.
        if (integer > bound || (integer == bound && fraction)) return TextRange::Outside;
    }
    return fraction ? TextRange::NotAnInteger : TextRange::Within;
}

std::string printJson(const Json& json) {
    std::string out;
    print(json, "", out);
    return out + "\n";
}

}  // namespace graphics_parcel

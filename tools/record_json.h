// JSON into records, walked through their field lists: fields by name in
// wire order, fixed arrays as arrays, contained records as objects.
#pragma once

#include "json_types.h"
#include "quoting.h"
#include "suggestions.h"

#include "introspect/field_path.h"
#include "introspect/kind_traits.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace graphics_parcel {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;
using graphics_introspect::FieldPath;
using graphics_introspect::typeName;

// Where the number a JSON text spells lies against a field's range, decided
// on its decimal digits, exactly: a double rounds 9223372036854775807.5 and
// -9223372036854775809 onto the bounds of int64.
enum class TextRange { Within, NotAnInteger, Outside };
TextRange integerRange(const std::string& text, int64_t min, int64_t max);

// Fills `value` from `json`; what an object leaves out keeps its value.
template <typename Value>
void fromJson(const Json& json, Value& value, const FieldPath& path, const NumberTexts& texts) {
    // The kind is known at compile time, so each type gets just one of the three branches. Values
    // are stored as the walk meets them, so a JsonMismatch halfway leaves `value` partly filled.
    constexpr wire::FieldKind kind = wire::kindOf<Value>;
    if constexpr (kind == wire::FieldKind::Record) {
        if (!json.is_object()) throw JsonMismatch(path.text(), "expected an object (" + typeName<Value>() + ")");
        for (const auto& item : json.items()) {
            // Named copies, not structured bindings: C++17 lambdas cannot capture those.
            const std::string& key = item.key();
            const Json& member = item.value();
            // The visitor returns false to stop at the field whose name matches, and
            // forEachField() passes that on; a walk that runs to its end means the key is unknown.
            const bool known = !wire::forEachField<Value>([&](const auto& field) {
                if (key != field.name) return true;
                fromJson(member, value.*field.member, path.field(key), texts);
                return false;
            });
            if (!known) {
                std::vector<std::string> names;
                wire::forEachField<Value>([&](const auto& field) {
                    names.emplace_back(field.name);
                    return true;
                });
                throw JsonMismatch(path.field(key).text(),
                                   typeName<Value>() + " has no such field" + didYouMean(nearestNames(key, names)));
            }
        }
    } else if constexpr (wire::isArrayKind(kind)) {
        const size_t expected = wire::ArrayOf<Value>::size;
        if (!json.is_array()) throw JsonMismatch(path.text(), "expected an array of " + std::to_string(expected));
        // The size must match exactly, so a short array never leaves old elements in place
        // unnoticed.
        if (json.size() != expected) {
            throw JsonMismatch(path.text(), "expected " + std::to_string(expected) + " elements, got " +
                                             std::to_string(json.size()));
        }
        for (size_t i = 0; i < expected; ++i) {
            fromJson(json[i], value[i], path.element(i), texts);
        }
    } else {
        static_assert(wire::isScalarKind(kind));
        using Limits = std::numeric_limits<Value>;
        const std::string bounds = "an integer from " + std::to_string(Limits::min()) + " to " +
                                   std::to_string(Limits::max());
        // `texts` holds numbers by their path as the input spelled them. Without an entry the
        // parsed value is printed instead, which may have lost digits if it became a double.
        const auto found = texts.find(path.text());
        const std::string fullText = found != texts.end() ? found->second : json.dump();
        const std::string text = excerpt(fullText);
        const auto outOfRange = [&] {
            return JsonMismatch(path.text(), text + " is out of range for " + typeName<Value>() + ": expected " + bounds);
        };
        // The parser turns an integer too large for 64 bits, such as 18446744073709551616, into a
        // double. Judging its digits first reports it as out of range, where the next check would
        // call it no integer.
        if (json.is_number_float() && integerRange(fullText, Limits::min(), Limits::max()) == TextRange::Outside) {
            throw outOfRange();
        }
        if (!json.is_number_integer()) {
            throw JsonMismatch(path.text(), "expected " + bounds + " (" + typeName<Value>() + "), got " + text);
        }
        // Unsigned and signed numbers are compared in their own types, since converting a large
        // unsigned number to int64_t first could make it negative. For an int8_t, 300 fails
        // against 127 in the first branch and -129 against -128 in the second.
        const bool fits = json.is_number_unsigned()
                                  ? json.get<uint64_t>() <= static_cast<uint64_t>(Limits::max())
                                  : json.get<int64_t>() >= Limits::min() && json.get<int64_t>() <= Limits::max();
        if (!fits) throw outOfRange();
        // After the range check neither conversion can change the number.
        value = static_cast<Value>(json.get<int64_t>());
    }
}

}  // namespace graphics_parcel

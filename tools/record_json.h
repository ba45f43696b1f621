// JSON into records, walked through their field lists: fields by name in
// wire order, fixed arrays as arrays, contained records as objects.
#pragma once

#include "json_types.h"
#include "type_names.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace graphics_parcel {

// Fills `value` from `json`; what an object leaves out keeps its value.
template <typename Value>
void fromJson(const Json& json, Value& value, const std::string& path, const NumberTexts& texts) {
    constexpr wire::FieldKind kind = wire::kindOf<Value>;
    if constexpr (kind == wire::FieldKind::Record) {
        if (!json.is_object()) throw JsonMismatch(path, "expected an object (" + typeName<Value>() + ")");
        for (const auto& item : json.items()) {
            // Named copies, not structured bindings: C++17 lambdas cannot capture those.
            const std::string& key = item.key();
            const Json& member = item.value();
            const bool known = !wire::forEachField<Value>([&](const auto& field) {
                if (key != field.name) return true;
                fromJson(member, value.*field.member, path + "." + key, texts);
                return false;
            });
            if (!known) throw JsonMismatch(path + "." + key, typeName<Value>() + " has no such field");
        }
    } else if constexpr (wire::isArrayKind(kind)) {
        const size_t expected = wire::ArrayOf<Value>::size;
        if (!json.is_array()) throw JsonMismatch(path, "expected an array of " + std::to_string(expected));
        if (json.size() != expected) {
            throw JsonMismatch(path, "expected " + std::to_string(expected) + " elements, got " +
                                             std::to_string(json.size()));
        }
        for (size_t i = 0; i < expected; ++i) {
            fromJson(json[i], value[i], path + "[" + std::to_string(i) + "]", texts);
        }
    } else {
        static_assert(wire::isScalarKind(kind));
        using Limits = std::numeric_limits<Value>;
        const std::string bounds = "an integer from " + std::to_string(Limits::min()) + " to " +
                                   std::to_string(Limits::max());
        const auto found = texts.find(path);
        const std::string text = found != texts.end() ? found->second : json.dump();
        const auto outOfRange = [&] {
            return JsonMismatch(path, text + " is out of range for " + typeName<Value>() + ": expected " + bounds);
        };
        if (json.is_number_float()) {
            const double number = json.get<double>();
            if (number < static_cast<double>(Limits::min()) || number > static_cast<double>(Limits::max())) {
                throw outOfRange();
            }
        }
        if (!json.is_number_integer()) {
            throw JsonMismatch(path, "expected " + bounds + " (" + typeName<Value>() + "), got " + text);
        }
        const bool fits = json.is_number_unsigned()
                                  ? json.get<uint64_t>() <= static_cast<uint64_t>(Limits::max())
                                  : json.get<int64_t>() >= Limits::min() && json.get<int64_t>() <= Limits::max();
        if (!fits) throw outOfRange();
        value = static_cast<Value>(json.get<int64_t>());
    }
}

}  // namespace graphics_parcel

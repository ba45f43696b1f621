// JSON as the user typed it. nlohmann keeps the last of repeated keys and
// turns numbers beyond 64 bits into doubles; reading through its SAX events
// refuses the former and keeps the user's text of the latter for messages.
#pragma once

#include "json_types.h"

#include <nlohmann/json.hpp>

#include <string>

namespace graphics_parcel {

struct JsonInput {
    Json json;
    NumberTexts numberTexts;  // of every number that is not an integer of 64 bits
};

// Throws UsageError for text that is not JSON, JsonMismatch for a key that
// appears twice in one object.
JsonInput parseJsonInput(const std::string& text);

}  // namespace graphics_parcel

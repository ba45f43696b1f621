// JSON as the user typed it. nlohmann keeps the last of repeated keys and
// turns numbers beyond 64 bits into doubles; reading through its SAX events
// refuses the former and keeps the user's text of the latter for messages.
#pragma once

#include "tools/model/json_types.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace graphics_parcel {

// The deepest record, HwcInfoV1 inside a decode report, nests five levels;
// deeper JSON is refused as soon as it opens the level beyond this.
constexpr size_t kMaxJsonDepth = 32;

struct JsonInput {
    Json json;
    NumberTexts numberTexts;  // of every number that is not an integer of 64 bits
};

// Throws UsageError for text that is not JSON or nests deeper than
// kMaxJsonDepth, JsonMismatch for a key that appears twice in one object.
JsonInput parseJsonInput(const std::string& text);

}  // namespace graphics_parcel

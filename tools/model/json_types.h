// The JSON types the inspector's interfaces name, without the parser: the
// headers that only pass JSON along include this, the sources that build or
// read it include <nlohmann/json.hpp>.
#pragma once

#include "tools/cli/quoting.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <stdexcept>
#include <string>

namespace graphics_parcel {

// Keeps the wire order of the fields when printed.
using Json = nlohmann::ordered_json;

// A JSON document that does not describe a record of the type asked for;
// `path` says where, as in "$.sfInfo.cropRect3.value2".
class JsonMismatch : public std::runtime_error {
  public:
    JsonMismatch(const std::string& path, const std::string& problem)
        : std::runtime_error(excerpt(path) + ": " + problem) {}
};

// The text of numbers as the user wrote them, by path ("$.value1"), for
// those the parser could not keep exactly.
using NumberTexts = std::map<std::string, std::string>;

// Objects one member a line; arrays of numbers on one line, so that a record
// with 1024 bins stays readable.
std::string printJson(const Json& json);

}  // namespace graphics_parcel

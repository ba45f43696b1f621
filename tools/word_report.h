// The word map as `decode --words` prints it: one line per word with its
// offset, hex, decimal value and role, or the same as JSON. Both are written
// as they are made, so that listing a large input takes no memory of its own.
#pragma once

#include "io.h"
#include "json_types.h"
#include "reading.h"
#include "word_map.h"

#include <cstdint>
#include <optional>
#include <string>

namespace graphics_parcel {

// The role of every word of the reading's input.
WordMap wordMap(const Reading& reading);

// The word's bytes as they lie in the input, "54000000".
std::string wordHex(const Bytes& bytes, const Word& word);
// A whole word as a little-endian int32; none for a short one.
std::optional<int32_t> wordValue(const Bytes& bytes, const Word& word);

// "@8   01000000           1  presence flag of SfInfo.cropRect2", the
// failing word ending in "<- the read failed here", one line per word.
void writeWordLines(const WordMap& map, const Bytes& bytes, OutputStream& out);

// {"offset": 8, "size": 4, "hex": "01000000", "decimal": 1, "role": "flag",
//  "path": "SfInfo.cropRect2", "meaning": "presence flag of SfInfo.cropRect2"},
// with "failure": true on the failing word.
Json wordJson(const Word& word, const Bytes& bytes);

// Every word's wordJson as a JSON array, laid out as printJson lays out a
// member of an object at `indent`.
void writeWordsJson(const WordMap& map, const Bytes& bytes, const std::string& indent, OutputStream& out);

}  // namespace graphics_parcel

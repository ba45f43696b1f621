// Hex text as people paste it: bare digit pairs, `xxd` dumps with their
// offsets and text column, logcat lines with a timestamp, level and tag
// before the bytes, 0x-prefixed bytes, commas. What is not bytes is skipped
// and counted, so that the reader can say what it left out. And binary
// input that is really text, recognised as such.
#pragma once

#include "log_line.h"

#include <cstdint>
#include <string>
#include <vector>

namespace graphics_parcel {

struct HexText {
    std::vector<uint8_t> bytes;
    // "skipped: 3 xxd offsets and text columns (lines 1 to 3)"; empty when
    // the text held nothing but bytes.
    std::vector<std::string> skipped;
    // Every logcat line, in order, with where its bytes begin.
    std::vector<LogLine> logLines;
};

// Throws UsageError naming the line and column of the first character that
// is neither a byte nor part of a skipped prefix or column.
HexText readHexText(const std::string& text);

// For binary input that is text (hex, JSON, a decode report, source code):
// the warning that says so and what to do instead; empty for bytes that may
// be a parcel. A parcel's size headers are small, so it always holds a 0.
std::string textInsteadOfBytes(const std::vector<uint8_t>& bytes);

}  // namespace graphics_parcel

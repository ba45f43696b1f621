// Hex text as the inspector takes it with --hex, read by the shared reader
// (hex_text/hex_text.h) a line at a time, and binary input that is really
// text, recognised as such.
#pragma once

#include "hex_text/hex_text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace graphics_parcel {

// The hex text of FILE (standard input for "" or "-"), with a note on
// standard error for each kind of text skipped; `source` ("b.hex: ") starts
// the notes. Throws UsageError naming the line and column of the first
// character that is not bytes, or when the bytes exceed kMaxInput.
hex_text::HexText readHexInput(const std::string& file, const std::string& source = "");

// For binary input that is text (hex, JSON, a decode report, source code):
// the warning that says so and what to do instead; empty for bytes that may
// be a parcel. A parcel's size headers are small, so it always holds a 0.
std::string textInsteadOfBytes(const std::vector<uint8_t>& bytes);

}  // namespace graphics_parcel

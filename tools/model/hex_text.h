// Hex text as the inspector takes it with --hex, read by the shared reader
// (hex_text/hex_text.h) a line at a time, and binary input that is really
// text, recognised as such.
#pragma once

#include "hex_text/hex_text.h"
#include "tools/cli/options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace graphics_parcel {

// How --hex, --tag, --pid and --hex-words ask the reader to read, within
// kMaxInput; a UsageError for a --pid that is no process id, and for the
// options of hex text given without --hex.
hex_text::ReadOptions hexReadOptions(const InputOptions& input);

// The hex text of FILE (standard input for "" or "-"), with a note on
// standard error for each kind of text skipped; `source` ("b.hex: ") starts
// the notes. Throws UsageError naming the line and column of the first
// character that is not bytes, or when the bytes exceed kMaxInput. A warning
// goes to `warnings` when the text looks like words read as bytes.
hex_text::HexText readHexInput(const std::string& file, const hex_text::ReadOptions& options,
                               std::vector<std::string>& warnings, const std::string& source = "");

// For hex text of eight-digit items read as bytes whose first size header is
// absurd but would be right read as a 32-bit word: the warning that says so
// and names --hex-words; empty otherwise.
std::string wordsReadAsBytes(const hex_text::HexText& text);

// For binary input that is text (hex, JSON, a decode report, source code):
// the warning that says so and what to do instead; empty for bytes that may
// be a parcel. A parcel's size headers are small, so it always holds a 0.
std::string textInsteadOfBytes(const std::vector<uint8_t>& bytes);

}  // namespace graphics_parcel

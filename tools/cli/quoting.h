// How text that came from outside (file names, JSON values and keys, error
// text quoting them) is shown in what the inspector prints: always valid
// UTF-8 without control characters, so that it goes into a terminal, a JSON
// string or an SVG text node as it is, and cut to a readable length.
#pragma once

#include <cstddef>
#include <string>

namespace graphics_parcel {

// The text with every byte that is not part of a well-formed UTF-8 character,
// and every control character, written as \xNN.
std::string printable(const std::string& text);

// Longest quote of outside text that a message shows in full.
constexpr size_t kQuoteLimit = 80;

// printable(text), cut after `limit` characters with its full length added:
// "[1, 2, 3, 4, ... (60012 bytes)".
std::string excerpt(const std::string& text, size_t limit = kQuoteLimit);

}  // namespace graphics_parcel

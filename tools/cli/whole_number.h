// Whole numbers as the user types them on the command line.
#pragma once

#include <cstdint>
#include <string>

namespace graphics_parcel {

enum class Whole { Ok, NotANumber, TooLarge };

// Decimal digits only: no sign, no space, nothing after them.
Whole parseUnsigned(const std::string& text, uint64_t& value);

}  // namespace graphics_parcel

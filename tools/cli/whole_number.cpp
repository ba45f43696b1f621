/*
 * Reads a string of decimal digits into a 64-bit unsigned number, refusing what would not fit.
 */
#include "tools/cli/whole_number.h"

#include <limits>

namespace graphics_parcel {

Whole parseUnsigned(const std::string& text, uint64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return Whole::NotANumber;
    value = 0;
    for (char c : text) {
        const auto digit = static_cast<unsigned>(c - '0');
        // Tested before multiplying, so value cannot wrap: after 1844674407370955161 a 5 fits, a 6
        // does not.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return Whole::TooLarge;
        value = value * 10 + digit;
    }
    return Whole::Ok;
}

}  // namespace graphics_parcel

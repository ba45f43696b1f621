// "Did you mean ...?" for names people type: record types and commands.
#pragma once

#include <string>
#include <vector>

namespace graphics_parcel {

// The names nearest to `typed`, nearest first, at most three: the same name
// in another case, one a few letters off (missing, extra, wrong or two
// swapped), or one that begins with `typed`. Empty when none is near.
std::vector<std::string> nearestNames(const std::string& typed, const std::vector<std::string>& names);

// "; did you mean CropRect?" or "; did you mean A, B or C?"; empty for none.
std::string didYouMean(const std::vector<std::string>& names);

}  // namespace graphics_parcel

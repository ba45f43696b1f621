#include "suggestions.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace graphics_parcel {

namespace {

constexpr size_t kShown = 3;

std::string lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Edits that turn a into b, a swap of neighbours counting as one.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::vector<std::string> nearestNames(const std::string& typed, const std::vector<std::string>& names) {
    // Names people type are short; a long argument is no misspelt name.
    if (typed.empty() || typed.size() > 64) return {};
    const std::string wanted = lower(typed);
    // A third of the letters may be off, at least one and at most three.
    const size_t allowed = std::max<size_t>(1, std::min<size_t>(3, wanted.size() / 3));
    std::vector<std::pair<size_t, std::string>> near;
    for (const std::string& name : names) {
        const std::string candidate = lower(name);
        const bool begun = wanted.size() >= 4 && candidate.compare(0, wanted.size(), wanted) == 0;
        // A name the typed text begins counts as one edit away, unless it is nearer still.
        const size_t distance = std::min<size_t>(begun ? 1 : allowed + 1, editDistance(wanted, candidate));
        if (distance <= allowed) near.emplace_back(distance, name);
    }
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> shown;
    for (size_t i = 0; i < near.size() && i < kShown; ++i) shown.push_back(near[i].second);
    return shown;
}

std::string didYouMean(const std::vector<std::string>& names) {
    if (names.empty()) return std::string();
    std::string out = "; did you mean ";
    for (size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    }
    return out + "?";
}

}  // namespace graphics_parcel

/*
 * Condenses an integer array into its statistics and a one-line bar chart. arrayStats and
 * sparkline scan the values independently and keep no state, and summaryLine joins their results
 * into one text. localeIsUtf8 reads the environment, so that a caller can choose the charset to
 * pass in.
 */
#include "tools/render/sparkline.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace graphics_parcel {

namespace {

constexpr const char* kBlocks[] = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
constexpr char kAscii[] = "_.-:=+*#";
constexpr size_t kLevels = 8;

}  // namespace

ArrayStats arrayStats(const std::vector<int64_t>& values) {
    ArrayStats stats;
    stats.count = values.size();
    // For an empty array min_element returns end(), which must not be dereferenced.
    if (values.empty()) return stats;
    stats.min = *std::min_element(values.begin(), values.end());
    stats.max = *std::max_element(values.begin(), values.end());
    int64_t sum = 0;
    long double approximate = 0;
    bool overflowed = false;
    for (int64_t value : values) {
        // Once the sum overflows, the flag stays set and stops further additions, even if later
        // values would bring the total back into range. Two values of INT64_MAX then print as
        // ~1.84e+19.
        overflowed = overflowed || __builtin_add_overflow(sum, value, &sum);
        approximate += static_cast<long double>(value);
        if (value != 0) ++stats.nonZero;
    }
    if (overflowed) {
        char text[32];
        std::snprintf(text, sizeof text, "~%.3Lg", approximate);
        stats.sum = text;
    } else {
        stats.sum = std::to_string(sum);
    }
    return stats;
}

std::string sparkline(const std::vector<int64_t>& values, Charset charset, size_t width) {
    if (values.empty() || width == 0) return std::string();
    const size_t columns = std::min(width, values.size());
    // Bars start at zero, as in the plots, unless every value lies above or below it.
    const long double low = std::min<long double>(0, *std::min_element(values.begin(), values.end()));
    const long double high = std::max<long double>(0, *std::max_element(values.begin(), values.end()));
    std::string out;
    for (size_t column = 0; column < columns; ++column) {
        // Columns never outnumber values, so no slice is empty: 8 values in 3 columns split into
        // indexes 0-1, 2-4 and 5-7.
        const size_t first = column * values.size() / columns;
        const size_t last = (column + 1) * values.size() / columns;
        const int64_t peak = *std::max_element(values.begin() + static_cast<std::ptrdiff_t>(first),
                                                values.begin() + static_cast<std::ptrdiff_t>(last));
        // Adding 0.5 rounds to the nearest level: with low 0 and high 10, a peak of 5 gives 3.5 +
        // 0.5, level 4. Only an all-zero array has high equal to low, and it stays at level 0.
        const size_t level =
                high > low ? static_cast<size_t>((peak - low) / (high - low) * (kLevels - 1) + 0.5L) : 0;
        out += charset == Charset::Utf8 ? kBlocks[level] : std::string(1, kAscii[level]);
    }
    return out;
}

std::string summaryLine(const std::vector<int64_t>& values, Charset charset) {
    const ArrayStats stats = arrayStats(values);
    return "count " + std::to_string(stats.count) + ", min " + std::to_string(stats.min) + ", max " +
           std::to_string(stats.max) + ", sum " + stats.sum + ", non-zero " + std::to_string(stats.nonZero) + "  " +
           sparkline(values, charset);
}

bool localeIsUtf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides alone: LC_ALL=C gives false even
        // when LANG is en_US.UTF-8.
        if (value == nullptr || value[0] == '\0') continue;
        std::string lower;
        for (const char* c = value; *c != '\0'; ++c) {
            if (*c != '-') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        return lower.find("utf8") != std::string::npos;
    }
    return false;
}

}  // namespace graphics_parcel

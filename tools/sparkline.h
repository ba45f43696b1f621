// A long integer array at a glance: its count, range, sum and non-zero
// count, and a sparkline of its shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace graphics_parcel {

// Block characters need a UTF-8 terminal; elsewhere the sparkline is ASCII.
enum class Charset { Ascii, Utf8 };

struct ArrayStats {
    size_t count = 0;
    int64_t min = 0;
    int64_t max = 0;
    std::string sum;  // exact, or approximate when it leaves the int64 range
    size_t nonZero = 0;
};

ArrayStats arrayStats(const std::vector<int64_t>& values);

// The sparkline's width under a long array.
constexpr size_t kSparklineWidth = 64;

// At most `width` characters; each stands for the largest value of its share
// of the array, so that a lone spike in a histogram stays visible.
std::string sparkline(const std::vector<int64_t>& values, Charset charset, size_t width = kSparklineWidth);

// "count 20, min 1, max 20, sum 210, non-zero 20  ▁▂▃..."
std::string summaryLine(const std::vector<int64_t>& values, Charset charset);

// UTF-8 when the first of LC_ALL, LC_CTYPE and LANG that is set names a UTF-8 locale.
bool localeIsUtf8();

}  // namespace graphics_parcel

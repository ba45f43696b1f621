// One field over the records of a stream, drawn in SVG: a scalar as a line
// over the records, an array as a heatmap of records by elements with a
// colour scale. However many records there are, the picture stays small:
// beyond kMaxLinePoints records, or kMaxHeatmapRows, neighbouring records
// are aggregated, and the picture says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace graphics_parcel {

constexpr size_t kMaxLinePoints = 2000;
constexpr size_t kMaxHeatmapRows = 300;
constexpr size_t kMaxHeatmapColumns = 128;
// Failed records marked, at most: the first of them.
constexpr size_t kMaxFailureMarks = 500;

struct RecordSeries {
    std::string title;
    std::string field;   // the path, as `decode` names it
    bool array = false;  // values hold an array's elements, else one scalar
    // The first record's log time when the records stand at their log
    // times; empty when they stand at their index.
    std::string firstTime;
    // One entry a record that holds the field: where it stands on x (its
    // index, or its log time in seconds from the first), what to call it on
    // an axis (its index or its log time), and its values.
    std::vector<double> x;
    std::vector<std::string> xTexts;
    std::vector<std::vector<int64_t>> values;
    // Records whose read failed, which are never drawn: where each would
    // stand on x, and how many drawn records came before it; and what the
    // picture says of them, a line each.
    struct Failed {
        double x;
        size_t drawnBefore;
    };
    std::vector<Failed> failed;
    std::vector<std::string> failures;
};

// `series` holds at least one record.
std::string seriesSvg(const RecordSeries& series);

}  // namespace graphics_parcel

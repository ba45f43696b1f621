// Integer arrays drawn as bar charts in SVG: one panel per array, small
// multiples in a grid, each with its label, axis ticks and its minimum and
// maximum marked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace graphics_parcel {

struct PlotSeries {
    std::string label;  // the array's path
    std::vector<int64_t> values;
};

struct PlotSize {
    int width;
    int height;
};

// The canvas for `panels` panels; what the SVG's width and height say.
PlotSize plotSize(size_t panels);

// Every series must hold at least one value.
std::string barChartsSvg(const std::string& title, const std::vector<PlotSeries>& series);

}  // namespace graphics_parcel

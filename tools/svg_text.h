// The pieces every SVG picture of the inspector is written with: numbers,
// text nodes, lines, the document around them, and axis steps.
#pragma once

#include <string>

namespace graphics_parcel {

// Two decimals: enough for a pixel, the same on every run.
std::string number(double value);

// Text for an XML text node or attribute: printable() leaves no byte XML refuses.
std::string escaped(const std::string& text);

std::string textAt(double x, double y, const std::string& anchor, const std::string& attributes, const std::string& text);
std::string line(double x1, double y1, double x2, double y2, const std::string& attributes);

// The document's opening, with a white background; the caller closes it with "</svg>\n".
std::string svgStart(int width, int height);

// 1, 2 or 5 times a power of ten, at least `rough`.
double niceStep(double rough);

// A tick's value: whole below a million, three digits beyond.
std::string tickLabel(double value);

}  // namespace graphics_parcel

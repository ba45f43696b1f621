/*
 * Builds SVG elements as strings. Coordinates pass through number() and the content of text nodes
 * through escaped(), but the anchor and attributes are inserted as given, so callers pass finished
 * markup that begins with a space. niceStep() and tickLabel() serve the axes.
 */
#include "svg_text.h"

#include "quoting.h"

#include <cmath>
#include <cstdio>

namespace graphics_parcel {

std::string number(double value) {
    char text[32];
    // snprintf keeps within the buffer and cuts a longer result at 31 characters.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string escaped(const std::string& text) {
    std::string out;
    // printable() runs before the replacements, so it never sees the entities added here.
    for (char c : printable(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string textAt(double x, double y, const std::string& anchor, const std::string& attributes, const std::string& text) {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\"" + attributes + ">" +
           escaped(text) + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& attributes) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) +
           "\"" + attributes + "/>\n";
}

std::string svgStart(int width, int height) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
           " " + h + "\" font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
}

// `rough` must be above zero for its logarithm. 30 has the power 10 and gives 50; 70 exceeds 50
// and falls through to 100.
double niceStep(double rough) {
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    return 10 * power;
}

std::string tickLabel(double value) {
    char text[32];
    // 999999 is written in full, 1500000 as 1.5e+06, which keeps labels narrow enough for the left
    // margin.
    if (std::fabs(value) < 1e6) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.3g", value);
    }
    return text;
}

}  // namespace graphics_parcel

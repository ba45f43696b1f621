/*
 * Narrows the lines of hex text to those from logcat, finds the one for a byte offset, and gives
 * its time in seconds.
 */
#include "tools/model/log_line.h"

#include <algorithm>

namespace graphics_parcel {

std::vector<LogLine> logLinesOf(std::vector<hex_text::SourceLine> lines) {
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const hex_text::SourceLine& line) { return !line.logcat; }),
                lines.end());
    return lines;
}

const LogLine* logLineAt(const std::vector<LogLine>& lines, size_t offset) { return hex_text::lineAt(lines, offset); }

std::optional<double> logSeconds(const LogLine& line) {
    if (!line.millis) return std::nullopt;
    // The cast keeps the fraction: 1500 milliseconds give 1.5, not 1.
    return static_cast<double>(*line.millis) / 1000;
}

}  // namespace graphics_parcel
